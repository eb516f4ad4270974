// The calendar clock: the one stored time format, read back exactly, refusing what is not it;
// offsets follow the time zone's daylight saving rules; a set clock runs on with real time.
#include <gtest/gtest.h>

#include "economy_game.h"
#include "platform/app/app.h"
#include "platform/core/clock.h"
#include "platform/core/input_script.h"

using namespace zelk;
using namespace zelk::test;

TEST(Clock, StoredTimesReadBackToTheSameMoment) {
  // This must come before the first parse: a text without an offset is read in the process's time
  // zone.
  TimeZone berlin("Europe/Berlin");
  const int64_t winter = *parseLocalTime("2027-01-15 10:00:00");
  const int64_t summer = *parseLocalTime("2027-07-15 10:00:00");
  EXPECT_EQ(formatLocalTime(winter), "2027-01-15 10:00:00 +01:00");
  EXPECT_EQ(formatLocalTime(summer), "2027-07-15 10:00:00 +02:00");
  EXPECT_EQ(parseLocalTime(formatLocalTime(winter)), winter);
  EXPECT_EQ(parseLocalTime(formatLocalTime(summer)), summer);
  // The offset decides, not the zone the text is read in.
  EXPECT_EQ(*parseLocalTime("2027-01-15 09:00:00 +00:00"), winter);
  // 04:30 at four and a half hours behind UTC is 09:00 UTC, the same moment as 10:00 in Berlin in
  // winter.
  EXPECT_EQ(*parseLocalTime("2027-01-15 04:30:00 -04:30"), winter);
}

TEST(Clock, TextsThatAreNotTheFormatDoNotRead) {
  // Besides wrong layouts, the list holds dates the calendar lacks: April has 30 days, and 2026 is
  // no leap year, while 2028 below is.
  for (const char* bad : {"", "garbage", "2026-12-24", "2026-12-24 10:00", "2026-13-01 10:00:00",
                          "2026-04-31 10:00:00", "2026-02-29 10:00:00", "2026-12-24 24:00:00",
                          "2026-12-24 10:60:00", "2026-12-24 10:00:00 +1", "2026-12-24 10:00:00 +01:00x",
                          "2026-12-24T10:00:00", " 2026-12-24 10:00:00", "2026-1-24 10:00:00",
                          "12/24/2026 10:00:00", "2026-12-24 10:00:00 +25:00"})
    EXPECT_FALSE(parseLocalTime(bad).has_value()) << '"' << bad << '"';
  EXPECT_TRUE(parseLocalTime("2028-02-29 23:59:59").has_value());
}

TEST(Clock, ASetClockRunsOnWithRealTimeAndMoves) {
  EconomyGame g;
  g.setClock("2026-12-24 10:00:00");
  const int64_t start = g.clock->now();
  g.game.stepSeconds(2.0);
  EXPECT_EQ(g.clock->now() - start, 2);
  // advance takes seconds and adds to the time already run, so the difference is 2 - 3600 = -3598.
  g.clock->advance(-3600);
  EXPECT_EQ(g.clock->now() - start, 2 - 3600);
  // The game code finds its clock through localClock(), so it must return the very object the test
  // sets and moves.
  EXPECT_EQ(&localClock(), g.clock.get());
}

TEST(Clock, TheCommandLineAndInputScriptsSetAndMoveIt) {
  std::vector<ScriptEvent> events;
  std::vector<std::string> errors;
  EXPECT_TRUE(parseInputScript("1.0 clock_advance 86340\n2.0 clock_advance -60\n", events, errors));
  ASSERT_EQ(events.size(), 2u);
  // One error per bad line shows that parsing goes on after the first fault, here a fraction and
  // then a word.
  EXPECT_FALSE(parseInputScript("1.0 clock_advance 1.5\n2.0 clock_advance tomorrow\n", events, errors));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("line 1: clock_advance takes whole seconds"), std::string::npos) << errors[0];

  AppOptions o;
  std::string error;
  // The third argument of parseRunOptions is the index to start from: 1 skips the program name.
  const char* good[] = {"game", "--clock", "2026-12-24 10:00:00"};
  EXPECT_TRUE(parseRunOptions(3, const_cast<char**>(good), 1, o, error)) << error;
  EXPECT_EQ(o.clock, "2026-12-24 10:00:00");
  const char* bad[] = {"game", "--clock", "Christmas Eve"};
  EXPECT_FALSE(parseRunOptions(3, const_cast<char**>(bad), 1, o, error));
  EXPECT_NE(error.find("--clock is \"YYYY-MM-DD HH:MM:SS\""), std::string::npos) << error;
}
