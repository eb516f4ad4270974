// Preference store writes against a raw SQLite UPSERT with the same settings, and against the
// obvious alternative of rewriting a whole preferences file on every change.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/preferences.h"
#include "platform/store/sqlite_preferences.h"
#include "ratio_report.h"

namespace {

namespace fs = std::filesystem;
// Times changing one integer in a set of existing keys, through the preference store, a prepared
// SQLite statement and a full text file rewrite. Each benchmark works in its own TempDir, fills
// the same keys with 0 before the timed loop, then cycles through them with a rising counter. The
// registered names at the end are what main uses to pair the timings into ratios.
constexpr int kKeys = 300;  // about the number of keys a played-through game holds

struct TempDir {
  TempDir() {
    std::string t = (fs::temp_directory_path() / "zelk-store-bench-XXXXXX").string();
    path = ::mkdtemp(t.data()) ? t : "/tmp";
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string path;
};

std::vector<std::string> keyNames() {
  std::vector<std::string> k;
  for (int i = 0; i < kKeys; ++i) k.push_back("Product" + std::to_string(i));
  return k;
}

void storeSet(benchmark::State& state) {
  // Declared before the store, so it is destroyed after it: the store handle goes first, then the
  // directory with the database.
  TempDir dir;
  auto keys = keyNames();
  auto store = zelk::Preferences::open(dir.path + "/prefs.db");
  // Every key exists before timing starts, so the loop measures updates, not first inserts.
  for (auto& k : keys) store->setInt(k, 0);
  int n = 0;
  for (auto _ : state) {
    // From the second pass on, each write changes the stored value: write 301 puts 301 into
    // Product1, which held 1.
    store->setInt(keys[size_t(n % kKeys)], n);
    ++n;
  }
}

void check(sqlite3* db, int rc, benchmark::State& state) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) state.SkipWithError(sqlite3_errmsg(db));
}

void rawUpsert(benchmark::State& state) {
  TempDir dir;
  auto keys = keyNames();
  sqlite3* db = nullptr;
  sqlite3_open_v2((dir.path + "/raw.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                  nullptr);
  // The synchronous level comes from the store's own constant, so both sides keep the same setting
  // if it changes.
  std::string setup = std::string("PRAGMA journal_mode = WAL; PRAGMA synchronous = ") +
                      zelk::SqlitePreferences::kSynchronous +
                      "; CREATE TABLE preferences (key TEXT NOT NULL PRIMARY KEY COLLATE BINARY,"
                      " type INTEGER NOT NULL CHECK (type IN (0, 1, 2)), value) WITHOUT ROWID;";
  check(db, sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr), state);
  sqlite3_stmt* s = nullptr;
  check(db,
        sqlite3_prepare_v2(db,
                           "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"
                           " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &s, nullptr),
        state);
  auto upsert = [&](const std::string& key, int value) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the key must outlive the
    // step; the strings in keys do.
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, 0);
    sqlite3_bind_int(s, 3, value);
    // The step's result is kept before the reset, which readies the statement for the next
    // bindings.
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc;
  };
  for (auto& k : keys) upsert(k, 0);
  int n = 0;
  for (auto _ : state) {
    if (upsert(keys[size_t(n % kKeys)], n) != SQLITE_DONE) state.SkipWithError("upsert failed");
    ++n;
  }
  // The statement goes first, because sqlite3_close refuses to close a connection that still has
  // unfinalized statements.
  sqlite3_finalize(s);
  sqlite3_close(db);
}

// The whole map as text, written to a temporary file and renamed over the old one. `flushToDisk`
// adds an fsync before the rename; without it the rewrite has the store's own durability level
// (survives the process being killed, see preferences.h), which makes it the fair baseline.
void fileRewrite(benchmark::State& state, bool flushToDisk) {
  TempDir dir;
  const std::string path = dir.path + "/prefs.txt", tmp = path + ".tmp";
  std::map<std::string, int> values;
  for (auto& k : keyNames()) values[k] = 0;
  auto keys = keyNames();
  int n = 0;
  for (auto _ : state) {
    values[keys[size_t(n % kKeys)]] = n;
    ++n;
    // Building the text is timed too: one changed value costs formatting all 300 lines.
    std::string text;
    for (auto& [k, v] : values) text += k + "\tint\t" + std::to_string(v) + "\n";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A short write counts as failure, and fsync runs only after a complete write.
    bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size()) &&
              (!flushToDisk || ::fsync(fd) == 0);
    if (fd >= 0) ::close(fd);
    // The temporary file lies in the same directory, so the rename stays on one file system and
    // replaces the old file in one step.
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) state.SkipWithError("rewrite failed");
  }
}

}  // namespace

BENCHMARK(storeSet)->Name("store_set");
BENCHMARK(rawUpsert)->Name("raw_upsert");
BENCHMARK_CAPTURE(fileRewrite, same_durability, false)->Name("file_rewrite");
BENCHMARK_CAPTURE(fileRewrite, flushed, true)->Name("file_rewrite_fsync");

int main(int argc, char** argv) {
  using zelk::bench::Target;
  // With raw_upsert at 10 us, store_set may take up to 15 us; at 15 us, file_rewrite must take at
  // least 75 us. The fsync variant has no limit.
  return zelk::bench::runWithTargets(argc, argv,
                                     {{Target::AtMost, "store_set", "raw_upsert", 1.5},
                                      {Target::AtLeast, "file_rewrite", "store_set", 5},
                                      {Target::Info, "file_rewrite_fsync", "store_set"}});
}
