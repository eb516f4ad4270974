// A set must be on disk when it returns: a process killed right afterwards loses nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/store/preferences.h"
#include "store_test_dir.h"

namespace zelk {
namespace {

using test::StoreDir;

// Runs `body` in a child process that reports over a pipe when its last set returned and is
// then killed by SIGKILL, with no chance to close the store or flush anything.
void killAfter(const std::function<void()>& body) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(fds[0]);
    body();
    char done = 1;
    if (::write(fds[1], &done, 1) != 1) ::_exit(3);
    ::pause();  // the parent kills us here
    ::_exit(4);
  }
  ::close(fds[1]);
  char done = 0;
  ssize_t n = ::read(fds[0], &done, 1);
  ::close(fds[0]);
  ::kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_EQ(n, 1) << "the child did not finish its sets";
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(StoreDurability, SetSurvivesSigkillRightAfterItReturns) {
  StoreDir dir;
  killAfter([&] { Preferences::open(dir.file())->setInt("TotalCoins", 10); });
  // The shared_ptr above was released, which closed the store; this time it stays open.
  killAfter([&] {
    static std::shared_ptr<Preferences> p = Preferences::open(dir.file());
    p->setInt("TotalCoins", p->getInt("TotalCoins") + 10);
    p->setString("LastSavedTime", "2026-12-23 10:45");
  });
  auto p = Preferences::open(dir.file());
  EXPECT_EQ(p->getInt("TotalCoins"), 20);
  EXPECT_EQ(p->getString("LastSavedTime"), "2026-12-23 10:45");
}

TEST(StoreDurability, EveryOneOfManySetsSurvivesSigkill) {
  StoreDir dir;
  killAfter([&] {
    static std::shared_ptr<Preferences> p = Preferences::open(dir.file());
    for (int i = 0; i < 2000; ++i) p->setInt("Star" + std::to_string(i % 200), i);  // passes WAL checkpoints
    p->setFloat("EffectsVolume", -6.0f);
  });
  auto p = Preferences::open(dir.file());
  for (int k = 0; k < 200; ++k) ASSERT_EQ(p->getInt("Star" + std::to_string(k)), 1800 + k) << k;
  EXPECT_EQ(p->getFloat("EffectsVolume"), -6.0f);
}

}  // namespace
}  // namespace zelk
