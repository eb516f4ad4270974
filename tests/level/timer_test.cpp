// The level countdown: label format, ticks on game time, hurry label, time-out message.
#include <gtest/gtest.h>

#include "level/timer.h"
#include "platform/core/engine.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// Receives "TimesUp" like a mission controller.
class TimesUpReceiver : public Component {
  ZELK_COMPONENT(TimesUpReceiver)
 public:
  int count = 0;
  void TimesUp() { ++count; }
  // Registers the method under its name, so that the timer's "TimesUp" message can reach it.
  static void bind(TypeBuilder<TimesUpReceiver>& b) { b.method("TimesUp", &TimesUpReceiver::TimesUp); }
};

// Loads a clock wired to a label, a hurry object and a receiver. The pointers refer to objects
// that live in game, so they are valid only as long as this struct.
struct TimerScene {
  TestGame game;
  Timer* timer = nullptr;
  Text* label = nullptr;
  SceneObject* hurry = nullptr;
  TimesUpReceiver* receiver = nullptr;
  TimerScene() {
    // The type has to be registered before loading, because the scene text names it.
    registerTypes<TimesUpReceiver>();
    std::string errors;
    bool ok = game.loadText(R"({ "format": 1, "objects": [
      { "name": "Controller", "components": [ { "type": "TimesUpReceiver" } ] },
      { "name": "Label", "components": [ { "type": "Text" } ] },
      { "name": "Hurry" },
      { "name": "Clock", "components": [ { "type": "Timer", "TimerText": "Label", "g_Controller": "Controller",
                                           "HurryText": "Hurry" } ] } ] })", &errors);
    EXPECT_TRUE(ok) << errors;
    timer = game.find("Clock")->getComponent<Timer>();
    label = game.find("Label")->getComponent<Text>();
    hurry = game.find("Hurry");
    receiver = game.find("Controller")->getComponent<TimesUpReceiver>();
    game.step();  // first frame: hurry label hidden and blocked for 5 s
  }
};
}  // namespace

TEST(TimerFormat, UnitsReadAsMinutesAndSeconds) {
  struct Case {
    float units;
    // Selects three fields instead of two. Sixty units make one second, so 7200 units are 120 s,
    // or 02:00. The third field is the remainder below 60, and each field keeps the sign: -61
    // gives 0, -1 and -1.
    bool three;
    const char* text;
  } cases[] = {{7200, false, "02:00"}, {3599, false, "00:59"}, {7200, true, "02:00:00"}, {-1, false, "00:00"},
               {-61, true, "00:-01:-01"}, {18000, false, "05:00"}, {90.5f, true, "00:01:30"}};
  for (auto& c : cases) EXPECT_EQ(Timer::format(c.units, c.three), c.text) << c.units;
}

TEST(TimerRun, ShortCountdownTicksToTimeOutOnce) {
  TimerScene s;
  s.timer->StartTimer(20);
  // 20 units are a third of a second, which shows as zero whole seconds.
  EXPECT_EQ(s.label->text, "00:00");
  std::vector<float> seen;
  for (int i = 0; i < 60; ++i) {
    float before = s.timer->CurrentTime;
    s.game.step();
    if (s.timer->CurrentTime != before) seen.push_back(s.timer->CurrentTime);
  }
  // Each tick takes 7 units: 20, 13, 6, then -1, the first value below zero, where the countdown
  // ends and the message goes out once.
  EXPECT_EQ(seen, (std::vector<float>{13, 6, -1}));
  EXPECT_EQ(s.receiver->count, 1);
  EXPECT_EQ(s.game.log().count("Time's Up . . . . .. . . . .  ."), 1);
  EXPECT_TRUE(s.timer->isRunning);  // expired, not paused
  s.timer->ResumeTimer();           // does not restart the countdown
  s.game.stepSeconds(1);
  EXPECT_FLOAT_EQ(s.timer->CurrentTime, -1);
  EXPECT_EQ(s.label->text, "00:00");
}

TEST(TimerRun, FallsSixtyUnitsPerGameSecondAndStopsWithTimeScale) {
  TimerScene s;
  s.timer->StartTimer(7200);
  s.game.stepSeconds(10);
  EXPECT_NEAR(s.timer->CurrentTime, 7200 - 600, 7.0f);
  // 6600 units divided by 60 are 110 s. One tick of 7 units is about 0.12 s, so 0.2 covers it.
  EXPECT_NEAR(s.timer->CurrentTimeSeconds, 110.0f, 0.2f);
  s.game.engine().time().setTimeScale(0);
  float frozen = s.timer->CurrentTime;
  s.game.stepSeconds(3);
  EXPECT_EQ(s.timer->CurrentTime, frozen);
  // Paused while time is frozen, so that once the time scale is back at 1 the pause alone has to
  // hold the clock.
  s.timer->PauseTimer();
  s.game.engine().time().setTimeScale(1);
  s.game.stepSeconds(2);
  EXPECT_EQ(s.timer->CurrentTime, frozen);
  s.timer->ResumeTimer();
  s.game.stepSeconds(1);
  EXPECT_NEAR(s.timer->CurrentTime, frozen - 60, 7.0f);
}

TEST(TimerRun, HurryLabelShowsOnceForFiveSecondsNearTheEnd) {
  TimerScene s;
  s.game.stepSeconds(5.5);  // the first-frame block is over
  // Ten seconds take the clock from 760 down to about 160 units, so the label has time to appear,
  // run out its five seconds and wrongly appear again if it could.
  s.timer->StartTimer(760);
  int shows = 0;
  bool wasShown = false;
  double shownFor = 0;
  for (int i = 0; i < 60 * 10; ++i) {
    s.game.step();
    bool shown = s.hurry->activeSelf();
    // Only the change from hidden to shown counts as a showing; the frames in between add to
    // shownFor.
    if (shown && !wasShown) ++shows;
    if (shown) shownFor += s.game.dt;
    wasShown = shown;
  }
  EXPECT_EQ(shows, 1);
  EXPECT_NEAR(shownFor, 5.0, 0.1);
}

TEST(TimerRun, RestartAboveTheWindowHidesTheHurryLabel) {
  TimerScene s;
  // Waits out the five-second block from the first frame, which would otherwise keep the label
  // hidden at 690 units.
  s.game.stepSeconds(5.5);
  s.timer->StartTimer(690);
  s.game.step(2);
  ASSERT_TRUE(s.hurry->activeSelf());
  // The restart comes well before the label's five seconds are over, so the label must be hidden
  // by the new time, not by running out.
  s.timer->StartTimer(18000);
  s.game.step();
  EXPECT_FALSE(s.hurry->activeSelf());
  EXPECT_FALSE(s.timer->isHurry);
}
