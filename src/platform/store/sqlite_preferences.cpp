#include "platform/store/sqlite_preferences.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"

namespace zelk {
namespace {

constexpr int kSchemaVersion = 1;
// Marks the file as this game's store ("ZLKP") so a stray SQLite file is not mistaken for one.
constexpr int kApplicationId = 0x5A4C4B50;
// The one table of a store, as created and as an existing file's schema must read.
constexpr const char* kCreateTable =
    "CREATE TABLE preferences (key TEXT NOT NULL PRIMARY KEY COLLATE BINARY,"
    " type INTEGER NOT NULL CHECK (type IN (0, 1, 2)), value) WITHOUT ROWID";
// Value type codes of the `type` column.
enum TypeCode { kInt = 0, kFloat = 1, kText = 2 };

using Kind = SqlitePreferences::Failure::Kind;

// Only SQLite's own verdict on the contents makes a file damaged. A lock, a permission, a
// read-only file or folder, a missing folder, a full disk or an I/O error says nothing against
// the file, which must then be left exactly as it is.
Kind kindOf(sqlite3* db, int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    // The statements are this store's own and run on an existing file: one SQLite rejects
    // (an unknown collation, a column of the wrong kind, a value too big) found the file's schema
    // or contents damaged.
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
    case SQLITE_CONSTRAINT:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
    case SQLITE_FORMAT:
      return Kind::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Kind::Busy;
    case SQLITE_READONLY:
      return Kind::ReadOnly;
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return Kind::Denied;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR: {
      const int err = db ? sqlite3_system_errno(db) : 0;
      if (err == EACCES || err == EPERM) return Kind::Denied;
      if (err == EROFS) return Kind::ReadOnly;
      return Kind::Other;
    }
    default:
      return Kind::Other;
  }
}

const char* kindText(Kind k) {
  switch (k) {
    case Kind::Damaged:
      return "damaged";
    case Kind::Busy:
      return "held by another process";
    case Kind::ReadOnly:
      return "read-only";
    case Kind::Denied:
      return "permission denied";
    case Kind::Other:
      break;
  }
  return "unusable";
}

bool fail(sqlite3* db, int rc, const char* what, SqlitePreferences::Failure& why) {
  why.kind = kindOf(db, rc);
  const int err = db ? sqlite3_system_errno(db) : 0;
  why.reason = std::string(kindText(why.kind)) + ": " + what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  if (err && why.kind != Kind::Damaged) why.reason += std::string(" (") + std::strerror(err) + ")";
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
  why = {Kind::Damaged, "damaged: integrity check failed: " + first};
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
  // The schema exactly as this store writes it: a table whose constraints were changed (a check
  // that refuses a value type, a collation) or anything beside it (a trigger, an index) would make
  // writes fail or do something else, run after run.
  std::string schema;
  int objects = 0;
  if (!run(db, "SELECT type, name, sql FROM sqlite_schema", why, [&](sqlite3_stmt* s) {
        ++objects;
        schema = columnText(s, 0) + " " + columnText(s, 1) + ": " + columnText(s, 2);
      }))
    return false;
  const bool sameSchema = objects == 1 && schema == std::string("table preferences: ") + kCreateTable;
  if (app != kApplicationId || version != kSchemaVersion || !sameSchema) {
    why = {Kind::Damaged, "not a preference store of this game (application id " + std::to_string(app) + ", version " +
                              std::to_string(version) + ", " + std::to_string(objects) + " schema object(s)" +
                              (objects == 1 ? ": \"" + excerpt(schema, 160) + "\"" : "") + ")"};
    return false;
  }
  return true;
}

bool createSchema(sqlite3* db, SqlitePreferences::Failure& why) {
  const std::string create =
      std::string("BEGIN;") + kCreateTable + ";"
      "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
      "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
      "COMMIT;";
  char* err = nullptr;
  int rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, &err);
  if (rc == SQLITE_OK) return true;
  fail(db, rc, "create", why);
  if (err) why.reason += std::string(" (") + err + ")";
  sqlite3_free(err);
  return false;
}

// Every entry of the table; entries of a type the game does not write are skipped (logged).
bool readEntries(sqlite3* db, const std::string& path, const SqlitePreferences::EntrySink& into,
                 SqlitePreferences::Failure& why) {
  int skipped = 0;
  if (!run(db, "SELECT key, type, value FROM preferences", why, [&](sqlite3_stmt* s) {
        std::string key = columnText(s, 0);
        int type = sqlite3_column_int(s, 1);
        int storage = sqlite3_column_type(s, 2);
        if (type == kInt && storage == SQLITE_INTEGER) {
          int64_t v = sqlite3_column_int64(s, 2);
          if (v >= INT_MIN && v <= INT_MAX) return into(key, int(v));
        } else if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
          return into(key, float(sqlite3_column_double(s, 2)));
        } else if (type == kFloat && storage == SQLITE_NULL) {
          return into(key, std::nanf(""));  // SQLite stores NaN as NULL
        } else if (type == kText && storage == SQLITE_TEXT) {
          return into(key, columnText(s, 2));
        }
        ++skipped;
      }))
    return false;
  if (skipped) logWarning("Preference store \"", path, "\": ignored ", skipped, " malformed entries");

  return true;
}

// SQLite opens a file whose header asks for a newer write format (bytes 18 and 19: 1 for a
// rollback journal, 2 for a write-ahead log) as if it were read-only, although nothing keeps the
// file from being written; every run would then save nothing, for good. Such a header is damage.
bool headerAllowsWriting(const std::string& path, SqlitePreferences::Failure& why) {
  std::ifstream in(path, std::ios::binary);
  char header[100] = {};
  if (!in.read(header, sizeof header)) return true;  // shorter: SQLite judges it
  if (std::memcmp(header, "SQLite format 3", 16) != 0) return true;
  const int write = static_cast<unsigned char>(header[18]), read = static_cast<unsigned char>(header[19]);
  if ((write == 1 || write == 2) && (read == 1 || read == 2)) return true;
  why = {Kind::Damaged, "damaged: the file's header gives file format versions " + std::to_string(write) + " and " +
                            std::to_string(read) + ", not 1 or 2"};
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
  if (!headerAllowsWriting(path, why) || !store->prepare(why)) return nullptr;
  return store;
}

bool SqlitePreferences::prepare(Failure& why) {
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kOpenWaitMs);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    why = {Kind::ReadOnly, "read-only: the file or its folder cannot be written"};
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

  if (!readEntries(
          db_, path_, [this](const std::string& k, Value v) { load(k, std::move(v)); }, why))
    return false;
  sqlite3_busy_timeout(db_, kPlayWaitMs);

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

bool SqlitePreferences::finishSaving() {
  if (unsaved_.empty()) return true;
  sqlite3_busy_timeout(db_, kCloseWaitMs);
  bool saved = saveUnsaved();
  sqlite3_busy_timeout(db_, kPlayWaitMs);
  return saved;
}

SqlitePreferences::~SqlitePreferences() {
  if (!unsaved_.empty()) {
    // The last chance for values a held store refused during play: wait longer for it.
    if (!finishSaving()) {
      std::string keys;
      for (auto& k : unsaved_) keys += (keys.empty() ? "\"" : ", \"") + k + "\"";
      logError("Preference store \"", path_, "\" closed with ", unsaved_.size(), " value(s) not saved (", lastError_,
               "): ", keys);
    }
  }
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_close_v2(db_);
}

std::string SqlitePreferences::problem() const {
  return unsaved_.empty() ? "" : std::to_string(unsaved_.size()) + " value(s) not saved yet: " + lastError_;
}

void SqlitePreferences::persist(const std::string& key, const Value&) {
  unsaved_.insert(key);
  saveUnsaved();
}

bool SqlitePreferences::saveUnsaved() {
  sqlite3_stmt* s = upsert_;
  for (auto it = unsaved_.begin(); it != unsaved_.end();) {
    const std::string& key = *it;
    const Value* value = cached(key);
    if (!value) {  // nothing to save: cannot happen for a key that was set
      it = unsaved_.erase(it);
      continue;
    }
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, int(value->index()));
    if (auto* i = std::get_if<int>(value)) {
      sqlite3_bind_int(s, 3, *i);
    } else if (auto* f = std::get_if<float>(value)) {
      sqlite3_bind_double(s, 3, double(*f));
    } else {
      const std::string& t = std::get<std::string>(*value);
      sqlite3_bind_text(s, 3, t.data(), int(t.size()), SQLITE_STATIC);
    }
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);  // the bound texts belong to the cache
    if (rc != SQLITE_DONE) {
      Failure why;
      fail(db_, rc, "write", why);
      if (lastError_ != why.reason)
        logError("Preference store \"", path_, "\" could not save \"", key, "\" (", why.reason,
                 "); it is kept and saved with the next change or when the store closes");
      lastError_ = why.reason;
      return false;
    }
    it = unsaved_.erase(it);
  }
  if (!lastError_.empty()) logInfo("Preference store \"", path_, "\" saves again");
  lastError_.clear();
  return true;
}

namespace {
// A file name as an SQLite URI path: the characters a URI gives a meaning to are escaped.
std::string uriPath(const std::string& path) {
  std::string out = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7F) {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out;
}

// Opens without writing: read-only, or, where SQLite would need to create the shared-memory file
// of the write-ahead log beside it and cannot, as an unchanging file.
bool readStore(const std::string& path, bool immutable, const SqlitePreferences::EntrySink& into,
               SqlitePreferences::Failure& why) {
  sqlite3* db = nullptr;
  std::string uri = uriPath(path) + (immutable ? "?immutable=1" : "?mode=ro");
  int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  bool ok = rc == SQLITE_OK;
  if (!ok) fail(db, rc, "open", why);
  if (ok) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, SqlitePreferences::kOpenWaitMs);
    bool fresh = false;
    ok = run(db, "PRAGMA quick_check", why, [&](sqlite3_stmt* s) {
      std::string r = columnText(s, 0);
      if (r != "ok" && why.reason.empty()) why = {Kind::Damaged, "damaged: integrity check failed: " + r};
    });
    ok = ok && why.reason.empty() && checkSchema(db, fresh, why) && (fresh || readEntries(db, path, into, why));
  }
  sqlite3_close_v2(db);
  return ok;
}
}  // namespace

bool SqlitePreferences::readAll(const std::string& path, const EntrySink& into, Failure& why) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    why = {Kind::Other, "no store file"};
    return false;
  }
  std::vector<std::pair<std::string, Value>> entries;
  auto collect = [&](const std::string& k, Value v) { entries.emplace_back(k, std::move(v)); };
  if (!readStore(path, false, collect, why)) {
    if (why.kind != Kind::ReadOnly && why.kind != Kind::Other) return false;
    // Read as unchanging, the file's write-ahead log would be ignored: only when it holds nothing.
    if (std::filesystem::file_size(path + "-wal", ec) > 0 && !ec) return false;
    Failure second;
    entries.clear();
    if (!readStore(path, true, collect, second)) {
      if (second.fileIsBad()) why = second;
      return false;
    }
  }
  for (auto& [k, v] : entries) into(k, std::move(v));
  return true;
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
