#include "platform/store/sqlite_preferences.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <mutex>

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace zelk {
namespace {

constexpr int kSchemaVersion = 1;
// Marks the file as this game's store ("ZLKP") so a stray SQLite file is not mistaken for one.
constexpr int kApplicationId = 0x5A4C4B50;
// A second process (the `game prefs` command) may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 1000;
// Value type codes of the `type` column.
enum TypeCode { kInt = 0, kFloat = 1, kText = 2 };

// Files SQLite refuses or reports as damaged are unusable as they are; a busy lock or a lack of
// memory says nothing about the file.
bool fileIsBad(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
      return false;
    default:
      return true;
  }
}

bool fail(sqlite3* db, int rc, const char* what, SqlitePreferences::Failure& why) {
  why.fileIsBad = fileIsBad(rc);
  why.reason = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  return false;
}

// Runs a statement without parameters; `row` sees each result row.
template <class RowFn>
bool run(sqlite3* db, const char* sql, SqlitePreferences::Failure& why, RowFn row) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc != SQLITE_OK) return fail(db, rc, sql, why);
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) row(s);
  sqlite3_finalize(s);
  return rc == SQLITE_DONE || fail(db, rc, sql, why);
}
bool run(sqlite3* db, const char* sql, SqlitePreferences::Failure& why) {
  return run(db, sql, why, [](sqlite3_stmt*) {});
}

std::string columnText(sqlite3_stmt* s, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return p ? std::string(p, size_t(sqlite3_column_bytes(s, col))) : std::string();
}

int64_t pragmaInt(sqlite3* db, const char* sql, SqlitePreferences::Failure& why, bool& ok) {
  int64_t v = 0;
  ok = run(db, sql, why, [&](sqlite3_stmt* s) { v = sqlite3_column_int64(s, 0); });
  return v;
}

bool checkIntegrity(sqlite3* db, SqlitePreferences::Failure& why) {
  std::string first;
  if (!run(db, "PRAGMA integrity_check", why, [&](sqlite3_stmt* s) {
        if (first.empty()) first = columnText(s, 0);
      }))
    return false;
  if (first == "ok") return true;
  why = {true, "integrity check failed: " + first};
  return false;
}

// An existing file must be exactly a store of this version; `fresh` tells that it holds nothing
// yet. Only reads: a file that fails is moved aside exactly as it was found.
bool checkSchema(sqlite3* db, bool& fresh, SqlitePreferences::Failure& why) {
  bool ok = false;
  fresh = pragmaInt(db, "SELECT count(*) FROM sqlite_schema", why, ok) == 0;
  if (!ok || fresh) return ok;
  int64_t app = pragmaInt(db, "PRAGMA application_id", why, ok);
  if (!ok) return false;
  int64_t version = pragmaInt(db, "PRAGMA user_version", why, ok);
  if (!ok) return false;
  std::string columns;
  if (!run(db, "SELECT name FROM pragma_table_info('preferences') ORDER BY cid", why,
           [&](sqlite3_stmt* s) { columns += columnText(s, 0) + ","; }))
    return false;
  if (app != kApplicationId || version != kSchemaVersion || columns != "key,type,value,") {
    why = {true, "not a preference store of this game (application id " + std::to_string(app) +
                     ", version " + std::to_string(version) + ", columns \"" + columns + "\")"};
    return false;
  }
  return true;
}

bool createSchema(sqlite3* db, SqlitePreferences::Failure& why) {
  const std::string create =
      "BEGIN;"
      "CREATE TABLE preferences (key TEXT NOT NULL PRIMARY KEY COLLATE BINARY,"
      " type INTEGER NOT NULL CHECK (type IN (0, 1, 2)), value) WITHOUT ROWID;"
      "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
      "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
      "COMMIT;";
  char* err = nullptr;
  int rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, &err);
  if (rc == SQLITE_OK) return true;
  why = {fileIsBad(rc), std::string("create: ") + (err ? err : sqlite3_errstr(rc))};
  sqlite3_free(err);
  return false;
}

// SQLite frees and reallocates a large buffer on every commit. When that buffer sits at the top of
// glibc's heap, glibc hands the memory back to the kernel and faults it in again on the next
// commit, which doubles the cost of a set. Keeping 1 MiB of slack at the top of the heap stops it.
void keepHeapSlack() {
#ifdef __GLIBC__
  static std::once_flag once;
  std::call_once(once, [] { mallopt(M_TOP_PAD, 1 << 20); });
#endif
}

}  // namespace

std::shared_ptr<SqlitePreferences> SqlitePreferences::tryOpen(const std::string& path, Failure& why) {
  keepHeapSlack();
  namespace fs = std::filesystem;
  std::string dir = fs::path(path).parent_path().string();
  if (!dir.empty()) Files::makeDirs(dir);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    fail(db, rc, "open", why);
    sqlite3_close(db);
    return nullptr;
  }
  std::shared_ptr<SqlitePreferences> store(new SqlitePreferences(db, path));
  if (!store->prepare(why)) return nullptr;
  return store;
}

bool SqlitePreferences::prepare(Failure& why) {
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    why = {true, "the file cannot be written"};
    return false;
  }
  bool fresh = false;
  if (!checkIntegrity(db_, why) || !checkSchema(db_, fresh, why)) return false;
  std::string mode;
  if (!run(db_, "PRAGMA journal_mode = WAL", why, [&](sqlite3_stmt* s) { mode = columnText(s, 0); }))
    return false;
  if (mode != "wal") logWarning("Preference store \"", path_, "\" runs in journal mode \"", mode, "\", not WAL");
  // Durability level: see preferences.h.
  if (!run(db_, (std::string("PRAGMA synchronous = ") + kSynchronous).c_str(), why)) return false;
  if (fresh && !createSchema(db_, why)) return false;

  int skipped = 0;
  if (!run(db_, "SELECT key, type, value FROM preferences", why, [&](sqlite3_stmt* s) {
        std::string key = columnText(s, 0);
        int type = sqlite3_column_int(s, 1);
        int storage = sqlite3_column_type(s, 2);
        if (type == kInt && storage == SQLITE_INTEGER) {
          int64_t v = sqlite3_column_int64(s, 2);
          if (v >= INT_MIN && v <= INT_MAX) return load(key, int(v));
        } else if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
          return load(key, float(sqlite3_column_double(s, 2)));
        } else if (type == kFloat && storage == SQLITE_NULL) {
          return load(key, std::nanf(""));  // SQLite stores NaN as NULL
        } else if (type == kText && storage == SQLITE_TEXT) {
          return load(key, columnText(s, 2));
        }
        ++skipped;
      }))
    return false;
  if (skipped) logWarning("Preference store \"", path_, "\": ignored ", skipped, " malformed entries");

  static const char* kUpsert =
      "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"
      " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
  int rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if (rc != SQLITE_OK) return fail(db_, rc, "prepare", why);
  rc = sqlite3_prepare_v3(db_, "DELETE FROM preferences WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_,
                          nullptr);
  if (rc != SQLITE_OK) return fail(db_, rc, "prepare", why);
  return true;
}

SqlitePreferences::~SqlitePreferences() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_close_v2(db_);
}

void SqlitePreferences::persist(const std::string& key, const Value& value) {
  sqlite3_stmt* s = upsert_;
  sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(s, 2, int(value.index()));
  if (auto* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(s, 3, *i);
  } else if (auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(s, 3, double(*f));
  } else {
    const std::string& t = std::get<std::string>(value);
    sqlite3_bind_text(s, 3, t.data(), int(t.size()), SQLITE_STATIC);
  }
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);  // the bound texts belong to the caller
  if (rc == SQLITE_DONE) {
    if (failing_) logInfo("Preference store \"", path_, "\" saves again");
    failing_ = false;
  } else if (!failing_) {
    failing_ = true;
    logError("Preference store \"", path_, "\" could not save \"", key, "\" (", sqlite3_errmsg(db_),
             "); the value holds for this run only");
  }
}

}  // namespace zelk

namespace zelk {

void SqlitePreferences::persistRemoval(const std::string& key) {
  sqlite3_bind_text(remove_, 1, key.data(), int(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(remove_);
  sqlite3_reset(remove_);
  sqlite3_clear_bindings(remove_);
  if (rc != SQLITE_DONE)
    logError("Preference store \"", path_, "\" could not remove \"", key, "\" (", sqlite3_errmsg(db_),
             "); it comes back on the next start");
}

}  // namespace zelk
