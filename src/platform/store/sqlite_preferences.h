#pragma once
// The preference store kept in an SQLite file (see preferences.h for the durability it gives).
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/store/cached_preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zelk {

class SqlitePreferences : public CachedPreferences {
 public:
  // The `PRAGMA synchronous` level of every connection (the durability choice in preferences.h).
  static constexpr const char* kSynchronous = "NORMAL";
  // Why a file could not be used as a store. Only `Damaged` says anything against the file itself.
  struct Failure {
    enum class Kind {
      Damaged,   // not a database, malformed, failing its integrity check, or not this game's store
      Busy,      // another process held it for longer than the wait
      ReadOnly,  // the file or its folder cannot be written
      Denied,    // no permission to open it
      Other,     // anything else (no such folder, out of memory, I/O error)
    };
    Kind kind = Kind::Other;
    std::string reason;
    bool fileIsBad() const { return kind == Kind::Damaged; }
  };
  // The store in `path` (created when absent), or null with `why` filled in.
  static std::shared_ptr<SqlitePreferences> tryOpen(const std::string& path, Failure& why);
  // Reads every entry of the store in `path` without writing to the file or creating anything
  // beside it (a folder that cannot be written is read as an unchanging file). A file that holds
  // no store yet reads as empty. False with `why` when it cannot be read.
  using EntrySink = std::function<void(const std::string& key, Value value)>;
  static bool readAll(const std::string& path, const EntrySink& into, Failure& why);

  // How long a write waits for another process that holds the store, in milliseconds: at open
  // (the start of a run, where a wait costs little) and during play (where it stalls a frame).
  // A write that still finds the store held is kept and saved with the next one, or when the
  // store closes, which waits longer.
  static constexpr int kOpenWaitMs = 10000;
  static constexpr int kPlayWaitMs = 250;
  static constexpr int kCloseWaitMs = 10000;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;
  ~SqlitePreferences() override;
  std::string path() const override { return path_; }
  bool allSaved() const override { return unsaved_.empty(); }
  bool finishSaving() override;
  std::string problem() const override;

 protected:
  void persist(const std::string& key, const Value& value) override;
  void persistRemoval(const std::string& key) override;

 private:
  SqlitePreferences(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
  bool prepare(Failure& why);
  // Writes every value not yet saved; false when one still fails (it stays for the next try).
  bool saveUnsaved();

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  std::string path_;
  std::set<std::string> unsaved_;  // keys whose latest value is in memory only
  std::string lastError_;          // why the last write failed; "" once writes work
};

}  // namespace zelk
