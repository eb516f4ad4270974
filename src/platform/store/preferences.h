#pragma once
// The preference store: one flat, persistent map from case-sensitive text keys to 32-bit
// integers, 32-bit floats and texts, shared by every scene. Backed by SQLite in the persistent
// storage folder. Every set is durable when it returns (it survives the process being killed);
// reads come from memory. A key read with another type than it was stored with reads as absent.
//
// Durability level: each set is one SQLite transaction in WAL mode with `synchronous = NORMAL`.
// The transaction is in the operating system's hands before the set returns, so a crash or a
// killed game loses nothing; a power cut may roll back the last sets but never corrupts the
// store. `FULL` would add a flush to storage on every set (milliseconds on phone flash, and the
// game sets values in the middle of play, e.g. per coin picked up).
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace zelk {

class Preferences {
 public:
  using Value = std::variant<int, float, std::string>;
  struct Entry {
    std::string key;
    Value value;
  };

  // Opens (or creates) the store file. A corrupt or unreadable file is moved aside with a logged
  // error and a fresh store is used; if no file can be written at all the store lives in memory
  // for this run (logged). Never returns null.
  static std::shared_ptr<Preferences> open(const std::string& path);
  // A store that lives in memory only (tools, some tests).
  static std::shared_ptr<Preferences> inMemory();

  virtual ~Preferences() = default;
  virtual int getInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual void setInt(const std::string& key, int value) = 0;
  virtual float getFloat(const std::string& key, float defaultValue = 0) const = 0;
  virtual void setFloat(const std::string& key, float value) = 0;
  virtual std::string getString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual bool hasKey(const std::string& key) const = 0;
  // Forgets the key (a later read gives the reader's default). Absent keys are no error.
  virtual void removeKey(const std::string& key) = 0;
  virtual std::vector<Entry> list() const = 0;  // sorted by key
  virtual std::string path() const = 0;         // "" in memory
};

// The store of the running engine (an Engine service); static facades of the game use this.
Preferences& prefs();

}  // namespace zelk
