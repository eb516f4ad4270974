// A process killed (SIGKILL) right after the rewarded payout's log line keeps the coins, and the
// analytics events sent before it are in the outbox: both are on disk before the line is written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "ads/ad_initializer.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/store/preferences.h"

using namespace zelk;

TEST(RewardKill, CoinsAndEventsLoggedBeforeAKillAreKept) {
  char tmpl[] = "/tmp/zelk-reward-kill-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  constexpr int kRuns = 20;
  for (int run = 0; run < kRuns; ++run) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      Log::setEcho(false);
      Log::addSink([fd = fds[1]](const LogLine& l) {
        std::string s = l.text + "\n";
        (void)!write(fd, s.data(), s.size());
      });
      Files::setDataDir(dir);
      Engine e;
      e.setService<Preferences>(Preferences::open(Files::dataPath("prefs.db")));
      AnalyticsSdk::instance().LogEvent("Run " + std::to_string(run));
      AdInitializer::AdRewardGetCoins();
      for (;;) pause();  // killed here, never exits by itself
    }
    close(fds[1]);
    std::string seen;
    char buf[256];
    while (seen.find("Rewarded video paid") == std::string::npos) {
      ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      seen.append(buf, size_t(n));
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    ASSERT_NE(seen.find("Rewarded video paid"), std::string::npos) << "run " << run;
    auto store = Preferences::open(dir + "/prefs.db");
    EXPECT_EQ(store->getInt("TotalCoins"), 1000 * (run + 1)) << "run " << run;
  }
  auto events = AnalyticsSdk::list(dir);
  ASSERT_EQ(events.size(), size_t(kRuns));
  EXPECT_EQ(events.back().name, "Run " + std::to_string(kRuns - 1));
  std::filesystem::remove_all(dir);
}
