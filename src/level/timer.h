#pragma once
// The level countdown. Counts in 1/60 s of game time, ticking `Interval` units every
// `Interval` / 60 s on a repeating call, so it slows and stops with the time scale. The label
// shows the count through a duration formatter as if the units were seconds: 7200 reads "02:00"
// (minutes:seconds). When the count reaches 0 it sends "TimesUp" to `g_Controller`.
#include <string>

#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace zelk {

class Timer : public Component {
  ZELK_COMPONENT(Timer)
 public:
  bool isHurry = false;
  bool isRunning = false;
  bool isCheckPointFormat = false;
  float MaxTime = 0;
  float CurrentTime = 0;         // remaining, in 1/60 s
  float CurrentTimeSeconds = 0;  // remaining, in seconds
  float Interval = 7;            // units per tick
  std::string formatedTime;
  Ref<Text> TimerText;
  ObjectRef g_Controller;
  ObjectRef HurryText;

  void start() override;
  void update() override;

  void StartTimer(float startTime);
  void PauseTimer();
  void ResumeTimer();
  void ResetTimer();
  // Holds the count where it stands (a panel the player reads first) without pausing it:
  // PauseTimer and ResumeTimer of others stay in force beneath the hold.
  void HoldTimer(bool hold) { held_ = hold; }
  bool held() const { return held_; }
  std::string GetTImeValueFormated();

  // Scheduled by name.
  void Tick();
  void UnblockHurry();
  void EndHurry();

  // "{0:D2}" of a duration's components; exposed for the label tests.
  static std::string format(float units, bool threeFields);

  static void bind(TypeBuilder<Timer>& b);

 private:
  void scheduleTick();
  bool held_ = false;
  void showHurry(bool on);
  // The label text of the count now, with the hurry label's switching; formatted again only
  // when the shown whole units change (the count moves every frame, the label every second).
  const std::string& currentText();
  long shownWhole_ = -1;
  bool shownNegative_ = false, shownThreeFields_ = false;
  std::string shownText_;
};

}  // namespace zelk
