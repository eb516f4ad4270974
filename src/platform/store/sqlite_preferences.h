#pragma once
// The preference store kept in an SQLite file (see preferences.h for the durability it gives).
#include <memory>
#include <string>

#include "platform/store/cached_preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zelk {

class SqlitePreferences : public CachedPreferences {
 public:
  // The `PRAGMA synchronous` level of every connection (the durability choice in preferences.h).
  static constexpr const char* kSynchronous = "NORMAL";
  // Why a file could not be used as a store.
  struct Failure {
    bool fileIsBad = false;  // corrupt, not a store, unreadable: move it aside and start fresh
    std::string reason;
  };
  // The store in `path` (created when absent), or null with `why` filled in.
  static std::shared_ptr<SqlitePreferences> tryOpen(const std::string& path, Failure& why);

  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;
  ~SqlitePreferences() override;
  std::string path() const override { return path_; }

 protected:
  void persist(const std::string& key, const Value& value) override;
  void persistRemoval(const std::string& key) override;

 private:
  SqlitePreferences(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
  bool prepare(Failure& why);

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  std::string path_;
  bool failing_ = false;  // the last write failed: log again only once it works
};

}  // namespace zelk
