/*
 * Counts level time down and turns the count into label text. StartTimer and ResumeTimer schedule
 * a repeating Tick, which subtracts Interval until the count is 0 or less and then sends TimesUp.
 * Separately, update reads the count through currentText, which formats the label and also
 * switches the hurry label, so merely reading the text can change isHurry.
 */
#include "level/timer.h"

#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

void Timer::bind(TypeBuilder<Timer>& b) {
  b.field("isHurry", &Timer::isHurry, false)
      .field("isRunning", &Timer::isRunning, false)
      .field("isCheckPointFormat", &Timer::isCheckPointFormat, false)
      .field("MaxTime", &Timer::MaxTime, 7200.0f)
      .field("CurrentTime", &Timer::CurrentTime, 0.0f)
      .field("CurrentTimeSeconds", &Timer::CurrentTimeSeconds, 0.0f)
      .field("Interval", &Timer::Interval, 7.0f)
      .field("formatedTime", &Timer::formatedTime)
      .field("TimerText", &Timer::TimerText)
      .field("g_Controller", &Timer::g_Controller)
      .field("HurryText", &Timer::HurryText)
      .method("StartTimer", &Timer::StartTimer)
      .method("PauseTimer", &Timer::PauseTimer)
      .method("ResumeTimer", &Timer::ResumeTimer)
      .method("ResetTimer", &Timer::ResetTimer)
      .method("Tick", &Timer::Tick)
      .method("UnblockHurry", &Timer::UnblockHurry)
      .method("EndHurry", &Timer::EndHurry);
}

void Timer::start() {
  showHurry(false);
  isHurry = true;  // no hurry label in the level's first 5 seconds
  invoke("UnblockHurry", 5.0f);
}

void Timer::update() {
  CurrentTimeSeconds = CurrentTime / 60.0f;
  const std::string& text = currentText();
  if (formatedTime != text) formatedTime = text;
  if (Text* t = TimerText.get(); t && t->text != text) t->text = text;
}

// Interval cancels out of the speed: 7 units every 7/60 s is 60 units a second, so 7200 units last
// about 120 s. Tick subtracts the current Interval while the period is fixed here, so changing
// Interval mid-run alters the speed.
void Timer::scheduleTick() { invokeRepeating("Tick", Interval / 60.0f, Interval / 60.0f); }

void Timer::StartTimer(float startTime) {
  // Keeps two repeats of Tick from running together and counting at double speed.
  if (isRunning) cancelInvoke("Tick");
  scheduleTick();
  CurrentTime = startTime;
  isRunning = true;
  if (Text* t = TimerText.get()) t->text = GetTImeValueFormated();
}

void Timer::PauseTimer() {
  if (!isRunning) return;
  isRunning = false;
  cancelInvoke("Tick");
}

void Timer::ResumeTimer() {
  if (isRunning) return;
  scheduleTick();
  isRunning = true;
}

void Timer::ResetTimer() { CurrentTime = MaxTime; }

void Timer::Tick() {
  // The repeat stays scheduled during a hold, so counting goes on at the first tick after release.
  if (held_) return;
  CurrentTime -= Interval;
  // The count can end below 0: from 7200 in steps of 7, tick 1028 leaves 4 and tick 1029 gives -3.
  if (CurrentTime > 0) return;
  logInfo("Time's Up . . . . .. . . . .  .");
  cancelInvoke("Tick");  // isRunning stays set: the countdown has expired, not paused
  if (SceneObject* c = g_Controller.get()) c->sendMessage("TimesUp", {}, true);
  else logError("SendMessage TimesUp has no receiver!");
}

void Timer::UnblockHurry() { isHurry = false; }

void Timer::EndHurry() {
  showHurry(false);
  isHurry = false;
}

void Timer::showHurry(bool on) {
  if (SceneObject* h = HurryText.get()) h->setActive(on);
}

std::string Timer::format(float units, bool threeFields) {
  // The units are read as seconds of a duration; its components truncate toward zero and carry
  // the sign of the whole.
  double total = units;
  double mag = std::fabs(total);
  int sign = total < 0 ? -1 : 1;
  long whole = long(mag);
  // The hours field carries what the player reads as minutes: 7193 gives 1 and 59, shown as
  // "01:59". It wraps at 24, so 86400 units read "00:00".
  int hours = int((whole / 3600) % 24) * sign;
  int minutes = int((whole / 60) % 60) * sign;
  int seconds = int(whole % 60) * sign;
  auto d2 = [](int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, v < 0 ? "-%02d" : "%02d", v < 0 ? -v : v);
    return std::string(buf);
  };
  if (threeFields) return d2(hours) + ":" + d2(minutes) + ":" + d2(seconds);
  return d2(hours) + ":" + d2(minutes);
}

std::string Timer::GetTImeValueFormated() { return currentText(); }

const std::string& Timer::currentText() {
  const double mag = std::fabs(double(CurrentTime));
  const long whole = mag < 1e15 ? long(mag) : -2;  // not a number or huge: formatted every time
  const bool negative = CurrentTime < 0;
  // The sign is compared apart from the magnitude, because 3 and -3 share the same whole value but
  // differ in the three-field text.
  if (whole != shownWhole_ || whole == -2 || negative != shownNegative_ || isCheckPointFormat != shownThreeFields_) {
    shownText_ = format(CurrentTime, isCheckPointFormat);
    shownWhole_ = whole;
    shownNegative_ = negative;
    shownThreeFields_ = isCheckPointFormat;
  }
  // At 60 units a second this window is about 11.7 to 10.8 s before the end. EndHurry comes 5 s
  // later, when a running count is some 300 units lower and past the window, so the label does not
  // return.
  if (CurrentTime > 650 && CurrentTime <= 700 && !isHurry) {
    isHurry = true;
    showHurry(true);
    invoke("EndHurry", 5.0f);
  } else if (CurrentTime > 700 && isHurry) {
    showHurry(false);
    isHurry = false;
  }
  return shownText_;
}

}  // namespace zelk
