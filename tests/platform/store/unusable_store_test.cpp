// A store the game cannot write, cannot open or finds held by another process is never moved
// aside and never loses a coin it had: each kind is run 20 times. Permissions are exercised for
// real: when the tests run as root (which ignores file modes), the run under test happens in a
// child process switched to the unprivileged user "nobody".
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/store/preferences.h"
#include "store_test_dir.h"

namespace zelk {
namespace {

namespace fs = std::filesystem;
using test::StoreDir;

constexpr uid_t kNobody = 65534;

// Runs `body` in a child process, as "nobody" when this process is root; its exit status.
int inChild(const std::function<int()>& body) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                             ::setresuid(kNobody, kNobody, kNobody) != 0))
      ::_exit(90);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int asideCount(const StoreDir& dir) {
  int n = 0;
  for (auto& e : fs::directory_iterator(dir.dir()))
    n += e.path().filename().string().find(".corrupt-") != std::string::npos;
  return n;
}

struct Unusable {
  const char* name;
  mode_t fileMode, folderMode;
  bool readable;       // the run sees the stored coins
  const char* logged;  // what the run's log says
};

class UnusableStore : public ::testing::TestWithParam<Unusable> {};

TEST_P(UnusableStore, IsLeftAsItIsAndEveryWriteIsRefusedLoudly) {
  const Unusable& u = GetParam();
  for (int run = 0; run < 20; ++run) {
    StoreDir dir;
    const int coins = 100 + run;
    Preferences::open(dir.file())->setInt("TotalCoins", coins);
    ::chown(dir.file().c_str(), kNobody, kNobody);  // the player's own file, as root sets it up
    const std::string before = bytesOf(dir.file());
    ::chmod(dir.file().c_str(), u.fileMode);
    ::chmod(dir.dir().c_str(), u.folderMode);

    int status = inChild([&] {
      LogCapture log;
      auto p = Preferences::open(dir.file());
      const int seen = p->getInt("TotalCoins");
      if (seen != (u.readable ? coins : 0)) return 1;
      p->setInt("TotalCoins", seen + 10);                  // a coin credit this run cannot save
      if (p->getInt("TotalCoins") != seen + 10) return 2;  // the run itself goes on with it
      if (p->allSaved() || p->problem().empty()) return 3;
      if (!log.contains(u.logged) || !log.contains("\"TotalCoins\" not saved")) return 4;
      return 0;
    });

    ::chmod(dir.dir().c_str(), 0700);
    ::chmod(dir.file().c_str(), 0600);
    ASSERT_EQ(status, 0) << u.name << ", run " << run;
    EXPECT_EQ(asideCount(dir), 0) << u.name;
    EXPECT_EQ(bytesOf(dir.file()), before) << u.name << ": the file is as it was";
    EXPECT_EQ(Preferences::open(dir.file())->getInt("TotalCoins"), coins) << u.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Store, UnusableStore,
    ::testing::Values(Unusable{"ReadOnlyFile", 0444, 0777, true, "this run reads it but saves nothing"},
                      Unusable{"ReadOnlyFolder", 0644, 0555, true, "this run reads it but saves nothing"},
                      Unusable{"PermissionDenied", 0000, 0777, false, "permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another process holds the store's write lock for a while; the run's writes meanwhile wait,
// are kept, and are saved once it lets go.
TEST(HeldStore, EveryCoinCreditedWhileAnotherProcessHoldsItIsSaved) {
  for (int run = 0; run < 20; ++run) {
    StoreDir dir;
    Preferences::open(dir.file())->setInt("TotalCoins", 500);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const int holdMs = 100 + 40 * run;  // 0.1 to 0.9 s
    pid_t holder = ::fork();
    if (holder == 0) {
      sqlite3* db = nullptr;
      sqlite3_open(dir.file().c_str(), &db);
      // Writers only are kept out by the first two; the third keeps readers out as well, so the
      // run's open itself waits.
      const char* take[] = {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE",
                            "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM preferences"};
      int rc = sqlite3_exec(db, take[run % 3], nullptr, nullptr, nullptr);
      char c = rc == SQLITE_OK ? 'y' : 'n';
      (void)::write(ready[1], &c, 1);
      std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close(db);  // lets go of an exclusive locking mode too
      ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y') << "the holder took the lock";
    {
      LogCapture log;
      auto p = Preferences::open(dir.file());
      EXPECT_EQ(p->getInt("TotalCoins"), 500);
      for (int coin = 0; coin < 10; ++coin) {
        p->setInt("TotalCoins", p->getInt("TotalCoins") + 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      EXPECT_TRUE(log.contains("held by another process") || p->allSaved()) << "run " << run;
    }  // closing waits for the holder if it still holds the store
    int status = 0;
    ::waitpid(holder, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(asideCount(dir), 0);
    EXPECT_EQ(Preferences::open(dir.file())->getInt("TotalCoins"), 600)
        << "run " << run << ", held " << holdMs << " ms";
  }
}

}  // namespace
}  // namespace zelk
