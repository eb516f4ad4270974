// A store file that cannot be used is moved aside and replaced by a fresh store; the run goes on.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/store/preferences.h"
#include "store_test_dir.h"

namespace zelk {
namespace {

namespace fs = std::filesystem;
using test::StoreDir;

// Puts unusable files where the preferences store should be and checks that opening still gives a
// working store. Each BadFile writes one kind of damage to the path; the shared test keeps a copy
// of the bytes, opens the store, and looks for an error in the log, one file moved aside and an
// empty store that saves. Separate cases cover two bad files in quick succession, a folder that
// cannot exist, and a file of zero length.
void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Makes a sound SQLite file with tables of the caller's choosing, for cases where the database is
// intact but is not this store.
void rawSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A real store of several pages, closed cleanly.
std::string validStoreBytes(const std::string& path) {
  {
    // The inner block releases the store, which closes it, before the file is read back as bytes.
    auto p = Preferences::open(path);
    // 400 values of 40 characters are 16,000 bytes before keys and overhead, enough for the damage
    // cases to reach well past the first 4096 bytes.
    for (int i = 0; i < 400; ++i) p->setString("Key" + std::to_string(i), std::string(40, char('a' + i % 26)));
  }
  return *Files::readFile(path);
}

// Matches names that start with the prefix: rfind with position 0 can only find it at the very
// beginning. The directory order is unspecified, so callers should not rely on which file comes
// first.
std::vector<fs::path> asideFiles(const StoreDir& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir.dir()))
    if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) out.push_back(e.path());
  return out;
}

struct BadFile {
  const char* name;
  std::function<void(const std::string& path)> make;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

class CorruptStore : public ::testing::TestWithParam<BadFile> {};

TEST_P(CorruptStore, IsMovedAsideWithAnErrorAndAFreshStoreWorks) {
  StoreDir dir;
  const std::string path = dir.file();
  GetParam().make(path);
  // Read before the open, because opening moves the file away from this path.
  const std::string original = *Files::readFile(path);

  LogCapture log;
  auto p = Preferences::open(path);
  ASSERT_NE(p, nullptr);
  bool logged = false;
  // The error level and the text must belong to the same line; |= keeps a match found on an
  // earlier one.
  for (auto& l : log.lines()) logged |= l.level == LogLevel::Error && l.text.find("moved it to") != std::string::npos;
  EXPECT_TRUE(logged);

  auto aside = asideFiles(dir);
  ASSERT_EQ(aside.size(), 1u);
  // EXPECT_TRUE on a comparison keeps kilobytes of binary data out of the failure message.
  EXPECT_TRUE(*Files::readFile(aside[0].string()) == original);  // kept as it was, for inspection
  EXPECT_EQ(p->path(), path);
  EXPECT_TRUE(p->list().empty());

  p->setInt("TotalCoins", 42);
  EXPECT_EQ(p->getInt("TotalCoins"), 42);
  // Closes the store, so that the next open has to read the value from disk. The second capture
  // then shows that the replacement file opens without a complaint.
  p.reset();
  LogCapture again;
  EXPECT_EQ(Preferences::open(path)->getInt("TotalCoins"), 42);
  EXPECT_FALSE(again.contains("unreadable"));
}

INSTANTIATE_TEST_SUITE_P(
    Store, CorruptStore,
    ::testing::Values(
        BadFile{"Garbage",
                [](const std::string& path) {
                  // A fixed seed gives the same garbage on each run, so a failure can be repeated.
                  Random::seed(7);
                  std::string bytes(8192, 0);
                  for (auto& b : bytes) b = char(Random::range(0, 256));
                  writeBytes(path, bytes);
                }},
        BadFile{"PlainText", [](const std::string& path) { writeBytes(path, "TotalCoins=5\nSelectedLevel=2\n"); }},
        BadFile{"Truncated",
                [](const std::string& path) {
                  std::string bytes = validStoreBytes(path);
                  // The header at the front survives, but half of the content it describes is
                  // gone.
                  writeBytes(path, bytes.substr(0, bytes.size() / 2));
                }},
        BadFile{"DamagedPages",
                [](const std::string& path) {
                  std::string bytes = validStoreBytes(path);
                  // Damage starts at byte 4196 and hits every seventh byte from there, so the
                  // start of the file still looks like a proper store.
                  for (size_t i = 4096 + 100; i < bytes.size(); i += 7) bytes[i] = char(0xA5);
                  writeBytes(path, bytes);
                }},
        BadFile{"NewerWriteFormat",  // SQLite would open it read-only, and no run would ever save
                [](const std::string& path) {
                  std::string bytes = validStoreBytes(path);
                  // Byte 18 of the SQLite header is the write version, 1 for a rollback journal
                  // and 2 for WAL. 44 is above both, while the read version in byte 19 is
                  // untouched, so the file can still be read.
                  bytes[18] = char(44);
                  writeBytes(path, bytes);
                }},
        BadFile{"UnknownCollationInTheSchema",
                [](const std::string& path) {
                  std::string bytes = validStoreBytes(path);
                  auto at = bytes.find("COLLATE BINARY");
                  ASSERT_NE(at, std::string::npos);
                  // SQLite keeps the schema as SQL text inside the file. The replacement has the
                  // same 14 characters, so nothing after it moves and only the collation's name is
                  // wrong.
                  bytes.replace(at, 14, "COLLATE BINIRY");
                  writeBytes(path, bytes);
                }},
        BadFile{"ChangedCheckConstraint",  // every text write would fail, run after run
                [](const std::string& path) {
                  std::string bytes = validStoreBytes(path);
                  auto at = bytes.find("IN (0, 1, 2)");
                  ASSERT_NE(at, std::string::npos);
                  // Again the same length, 12 characters, so the file's layout stays valid and
                  // only the set of allowed values changes.
                  bytes.replace(at, 12, "IN (0, 1, 4)");
                  writeBytes(path, bytes);
                }},
        BadFile{"OtherDatabase",
                [](const std::string& path) { rawSql(path, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
        BadFile{"OtherPreferencesTable",
                [](const std::string& path) { rawSql(path, "CREATE TABLE preferences (key TEXT, value TEXT)"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CorruptStoreNames, TwoInTheSameSecondKeepBoth) {
  StoreDir dir;
  writeBytes(dir.file(), "first garbage, certainly not SQLite");
  // The returned store is released at the end of the statement, so it is closed before the next
  // bytes are written over the fresh file. If the second bad file took the first one's name, only
  // one would be left to count.
  Preferences::open(dir.file());
  writeBytes(dir.file(), "second garbage, certainly not SQLite");
  Preferences::open(dir.file());
  EXPECT_EQ(asideFiles(dir).size(), 2u);
}

TEST(UnusableStoreFolder, FallsBackToMemoryWithAnError) {
  StoreDir dir;
  // An ordinary file stands where the folder should be, so nothing can be created below it.
  writeBytes(dir.file("not-a-folder"), "x");
  LogCapture log;
  auto p = Preferences::open(dir.file("not-a-folder") + "/prefs.db");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(log.contains("kept in memory for this run only"));
  // A store held in memory reports an empty path, which is how a caller can tell it from one on
  // disk.
  EXPECT_EQ(p->path(), "");
  p->setInt("TotalCoins", 3);
  EXPECT_EQ(p->getInt("TotalCoins"), 3);
}

TEST(EmptyStoreFile, IsAFreshStoreNotAnError) {
  StoreDir dir;
  // A file of zero length holds nothing worth keeping, so it is used in place, with no error and
  // nothing moved aside.
  writeBytes(dir.file(), "");
  LogCapture log;
  auto p = Preferences::open(dir.file());
  EXPECT_FALSE(log.contains("unreadable"));
  EXPECT_TRUE(asideFiles(dir).empty());
  p->setInt("TotalCoins", 1);
  EXPECT_EQ(p->getInt("TotalCoins"), 1);
}

}  // namespace
}  // namespace zelk
