#pragma once
// A test game with a calendar clock the test sets, fresh settings and a fresh run flag of the
// daily reward check. `newRun()` is what starting the game again means for the economy: the
// store is kept, the once-per-run flag is not.
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "economy/daily_rewards_handler.h"
#include "economy/zelk_gameplay_settings.h"
#include "platform/core/clock.h"
#include "test_game.h"

namespace zelk::test {

struct EconomyGame {
  TestGame game;
  std::shared_ptr<LocalClock> clock;

  explicit EconomyGame(uint64_t seed = 1) : game(seed) {
    clock = std::make_shared<LocalClock>(&game.engine().time());
    game.engine().setService<LocalClock>(clock);
    ZELKGameplaySettings::ResetInstance();
    DailyRewardsHandler::DailyRewardCheck = false;
  }
  ~EconomyGame() {
    ZELKGameplaySettings::ResetInstance();
    DailyRewardsHandler::DailyRewardCheck = false;
  }
  // Local time of the process's time zone, "YYYY-MM-DD HH:MM:SS".
  void setClock(const std::string& local) { clock->set(*parseLocalTime(local)); }
  void newRun() { DailyRewardsHandler::DailyRewardCheck = false; }
  Preferences& store() { return game.store(); }
};

// Runs the rest of a scope in another time zone (TZ rules of the C library).
class TimeZone {
 public:
  explicit TimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) previous_ = old, had_ = true;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~TimeZone() {
    if (had_) setenv("TZ", previous_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string previous_;
  bool had_ = false;
};

}  // namespace zelk::test
