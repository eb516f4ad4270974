/*
 * Decides when to ask the player for a rating and runs the dialog that asks. On start the
 * surviving instance compares elapsed hours and counted launches with its limits; game events
 * arrive through a receiver installed in awake(). Both paths open a copy of the dialog template
 * and then tag it with the reason, or remember the reason until a scene brings a template. The
 * dialog's buttons use that reason to choose which reminder flags to set or clear. Counters, dates
 * and flags live in the preference store, so the next launch continues from them.
 */
#include "ads/rating_system.h"

#include "ads/ad_initializer.h"
#include "ads/ad_reporting.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/preferences.h"

namespace zelk {

// ----- Clock -----

int64_t RatingClock::current() { return now ? now() : localClock().now(); }

// The calendar clock's one stored format, so every stored date of the game reads the same way.
std::string RatingClock::format(int64_t epochSeconds) { return formatLocalTime(epochSeconds); }

// The fallback lies at least 17,259,888 hours (62,135,596,800 s / 3600) before any time since
// 1970, so an unreadable date makes the elapsed hours pass any ordinary day limit.
int64_t RatingClock::parse(const std::string& text) { return parseLocalTime(text).value_or(kEarliest); }

// ----- Instance -----

namespace {
Ref<RatingSystem> instanceRef;
Engine* instanceEngine = nullptr;
// The difference is taken in whole seconds and divided as a double; only the result is narrowed to
// float. 5400 seconds give 1.5, and the result is negative if `to` is the earlier time.
float hoursBetween(int64_t from, int64_t to) { return float(double(to - from) / 3600.0); }
}  // namespace

RatingSystem* RatingSystem::Instance() {
  // The engine check rejects an instance left from an earlier engine. Callers must test for null,
  // as the receiver in awake() does.
  return instanceEngine && instanceEngine == Engine::current() ? instanceRef.get() : nullptr;
}

void RatingSystem::ResetRunState() {
  instanceRef.reset();
  instanceEngine = nullptr;
  // Before `::`, name lookup skips the class's own RatingEvents vector, so this reaches the event
  // hook of the same name.
  RatingEvents::setReceiver(nullptr);
}

void RateEvent::bind(RecordBuilder<RateEvent>& b) {
  b.field("RateEventName", &RateEvent::RateEventName, std::string())
      .field("RateEventLimit", &RateEvent::RateEventLimit, 0);
}

void RatingSystem::awake() {
  if (RatingSystem* existing = Instance(); existing && existing != this) {
    // The surviving prompt's template went with the scene that held it: it takes this scene's,
    // and a prompt that came due meanwhile (an event in a scene without the template) opens here.
    if (!existing->RatingDialogueTemplate) {
      existing->RatingDialogueTemplate = RatingDialogueTemplate;
      if (existing->pending_ != RatingDialogueType::None) existing->invoke("ShowPending", 0);
    }
    logInfo("Destroying", object().name());
    // isInstance_ is still false here, so this duplicate's onDestroy() returns early and leaves
    // the shared instance and the receiver alone. Nothing may touch the object after this call,
    // hence the immediate return.
    engine().destroyImmediate(&object());
    return;
  }
  logInfo("Assigning Gameobject");
  // Detached before it is kept, so that it does not hang under a parent belonging to the scene.
  object().setParent(nullptr);
  instanceRef = Ref<RatingSystem>(this);
  instanceEngine = &engine();
  isInstance_ = true;
  object().keepAcrossScenes();
  logInfo(object().name());
  // The advert points report their rating events here while this instance lives.
  RatingEvents::setReceiver([](const std::string& name) {
    // The instance is looked up on each event instead of captured, so an event arriving after it
    // is gone does nothing.
    if (RatingSystem* r = Instance()) r->EventDidOccur(name);
  });
  logInfo("Awake", object().name());
}

void RatingSystem::onDestroy() {
  if (!isInstance_) return;
  RatingEvents::setReceiver(nullptr);
  instanceRef.reset();
  instanceEngine = nullptr;
}

void RatingSystem::start() {
  if (!isInstance_) return;
  int64_t now = RatingClock::current();
  std::string last = prefs().getString("LastLaunchTime");
  logInfo("Last Saved Time", last);
  // The last launch date doubles as the first-run mark. On a first run both hour fields stay 0, so
  // the day condition is not met with the default limit of 4.
  if (last.empty()) {
    logInfo("Game Is Launching For The First Time");
    prefs().setString("DayBasedRatingTimeStart", RatingClock::format(now));
  } else {
    HoursSinceLastLaunch = hoursBetween(RatingClock::parse(last), now);
    HoursSinceDayBasedRatingStarted = hoursBetween(RatingClock::parse(prefs().getString("DayBasedRatingTimeStart")), now);
  }
  logInfo("Hours Since Last Launch", HoursSinceLastLaunch);
  logInfo("Hours Since HoursSinceDayBasedRatingStarted", HoursSinceDayBasedRatingStarted);
  prefs().setInt("LaunchedCount", prefs().getInt("LaunchedCount") + 1);
  LaunchCount = prefs().getInt("LaunchedCount");
  RatingDialogueType type = TestLaunchConditions();
  if (type != RatingDialogueType::None) {
    logInfo("Launch Conditions passed");
    // The dialog is opened first because setDialogType() writes to the open copy, or to pending_
    // when there was no template.
    ShowRatingUnconditionaly();
    setDialogType(type);
  }
  prefs().setString("LastLaunchTime", RatingClock::format(now));
}

// Tests both conditions and, when a prompt is due, restarts the counter of each one that was met.
// The stored reminder flag picks the limit: 0 the first limit, 1 the reminder limit; any other
// value makes that condition false. With the default limits, 5 hours and 3 launches give DayBased
// under OR (5 >= 4, but 3 < 6) and None under AND, where nothing is reset. If both are met, the
// launch count decides the type. The resets change the store only, not the fields tested here.
RatingDialogueType RatingSystem::TestLaunchConditions() {
  int dayRemind = prefs().getInt("DayBasedRatingRemindMeLatterStarted");
  int launchRemind = prefs().getInt("LaunchCountRemindMeLatterStarted");
  bool dayDue = (dayRemind == 0 && HoursSinceDayBasedRatingStarted >= float(OnLaunchDayLimit)) ||
                (dayRemind == 1 && HoursSinceDayBasedRatingStarted >= float(OnLaunchDayReminder));
  bool launchDue = (launchRemind == 0 && LaunchCount >= OnLaunchLaunchLimit) ||
                   (launchRemind == 1 && LaunchCount >= OnLaunchLaunchReminder);
  bool due = LaunchConditionType == ConditionType::AND ? dayDue && launchDue : dayDue || launchDue;
  RatingDialogueType result = RatingDialogueType::None;
  if (due) {
    if (dayDue) {
      result = RatingDialogueType::DayBased;
      ResetDayBasedRatingTimeStart();
    }
    if (launchDue) {
      result = RatingDialogueType::LaunchCountBased;
      ResetLaunchCount();
    }
  }
  static constexpr auto names = zelkEnumNames(static_cast<RatingDialogueType*>(nullptr));
  logInfo("");
  logInfo("Testing Launch Conditions", names[size_t(result)]);
  return result;
}

void RatingSystem::EventDidOccur(std::string name) {
  for (const RateEvent& rule : RatingEvents) {
    if (rule.RateEventName != name) continue;
    // The event's name is itself the preference key of its counter, so it must differ from the
    // other keys, such as "LaunchedCount".
    int count = prefs().getInt(name) + 1;
    prefs().setInt(name, count);
    logInfo("Events Occured ", count, " Total Events To Occor ", rule.RateEventLimit, " Event Name is ", name);
    // With a limit of 3, the first two events store 1 and 2, and the third stores 0 and opens the
    // dialog. The counter restarts even when the prompt is disabled.
    if (count >= rule.RateEventLimit) {
      prefs().setInt(name, 0);
      logInfo("Showing Event Based Rating Dialogue");
      if (prefs().getInt("RatingSystemDisabled") != 1) {
        logInfo("Showing Event Based Rating");
        ShowRatingUnconditionaly();
        setDialogType(RatingDialogueType::EventBaseds);
      }
      return;
    }
  }
}

void RatingSystem::ShowRatingUnconditionaly() {
  logInfo("Showing Rating ");
  SceneObject* templ = RatingDialogueTemplate.get();
  if (!templ) {
    // A scene without the dialog (a level): it opens in the next scene that has it.
    logInfo("RatingSystem: no rating dialog in this scene; it opens in the next one that has it");
    // A provisional kind: callers that know the reason replace it through setDialogType(), while a
    // direct call keeps this one.
    pending_ = RatingDialogueType::EventBaseds;
    return;
  }
  // Named apart from the inactive template so that a path reaches the open copy.
  SceneObject* copy = engine().instantiate(*templ, templ->parent());
  copy->setName(templ->name() + "Instance");
  copy->setActive(true);
  RatingDialogueInstance = copy;
}

void RatingSystem::ShowPending() {
  const RatingDialogueType type = pending_;
  if (type == RatingDialogueType::None || RatingDialogueInstance) return;
  // Cleared before opening, because ShowRatingUnconditionaly() sets it again if there is still no
  // template; setDialogType() then puts the saved kind back and the prompt keeps waiting.
  pending_ = RatingDialogueType::None;
  ShowRatingUnconditionaly();
  setDialogType(type);
}

// The handler reads Type only when a button is pressed, so setting it after the copy has become
// active is early enough.
void RatingSystem::setDialogType(RatingDialogueType t) {
  if (SceneObject* d = RatingDialogueInstance.get()) {
    if (auto* h = d->getComponent<RatingDialogueHandler>()) h->Type = t;
  } else if (pending_ != RatingDialogueType::None) {
    pending_ = t;  // the prompt waits for a scene with the dialog; it keeps its kind
  }
}

void RatingSystem::ResetDayBasedRatingTimeStart() { prefs().setString("DayBasedRatingTimeStart", RatingClock::format(RatingClock::current())); }
void RatingSystem::ResetLaunchCount() { prefs().setInt("LaunchedCount", 0); }
// Restarts the day clock and switches to the reminder limit: by default the next day-based prompt
// needs 6 hours from now instead of 4, and it is tested in start().
void RatingSystem::StartDayBasedRatingRemindMeLatter() {
  ResetDayBasedRatingTimeStart();
  prefs().setInt("DayBasedRatingRemindMeLatterStarted", 1);
}
void RatingSystem::StartLaunchCountRemindMeLatter() {
  ResetLaunchCount();
  prefs().setInt("LaunchCountRemindMeLatterStarted", 1);
}
// Goes back to the first limit but leaves the stored date alone, so hours already passed still
// count; the AndReset form starts again from now.
void RatingSystem::StopDayBasedRatingRemindMeLatter() { prefs().setInt("DayBasedRatingRemindMeLatterStarted", 0); }
void RatingSystem::StopLaunchCountRemindMeLatter() { prefs().setInt("LaunchCountRemindMeLatterStarted", 0); }
void RatingSystem::StopDayBasedRatingRemindMeLatterAndReset() {
  ResetDayBasedRatingTimeStart();
  StopDayBasedRatingRemindMeLatter();
}
void RatingSystem::StopLaunchCountRemindMeLatterAndReset() {
  ResetLaunchCount();
  StopLaunchCountRemindMeLatter();
}
void RatingSystem::ResetEventWithEventName(const std::string& name) { prefs().setInt(name, 0); }

void RatingSystem::bind(TypeBuilder<RatingSystem>& b) {
  // These defaults match the member initialisers in the class and should change together with
  // them.
  b.field("OnLaunchDayLimit", &RatingSystem::OnLaunchDayLimit, 4)
      .field("OnLaunchDayReminder", &RatingSystem::OnLaunchDayReminder, 6)
      .field("OnLaunchLaunchLimit", &RatingSystem::OnLaunchLaunchLimit, 6)
      .field("OnLaunchLaunchReminder", &RatingSystem::OnLaunchLaunchReminder, 12)
      .field("LaunchConditionType", &RatingSystem::LaunchConditionType, ConditionType::OR)
      .field("RatingEvents", &RatingSystem::RatingEvents)
      .field("RatingDialogueTemplate", &RatingSystem::RatingDialogueTemplate).required()
      .field("RatingDialogueInstance", &RatingSystem::RatingDialogueInstance)
      .method("EventDidOccur", &RatingSystem::EventDidOccur)
      .method("ShowRatingUnconditionaly", &RatingSystem::ShowRatingUnconditionaly)
      .method("ShowPending", &RatingSystem::ShowPending);
}

// ----- Dialog -----

namespace {
constexpr float kDialogTimeScale = 0.1f;
}

// At 0.1, ten real seconds advance the game by one while the dialog is open.
void RatingDialogueHandler::start() { engine().time().setTimeScale(kDialogTimeScale); }

void RatingDialogueHandler::stopByType() {
  if (Type == RatingDialogueType::DayBased) RatingSystem::StopDayBasedRatingRemindMeLatter();
  if (Type == RatingDialogueType::LaunchCountBased) RatingSystem::StopLaunchCountRemindMeLatter();
}

void RatingDialogueHandler::RateButtonPressed() {
  AdInitializer::RateUsButtonPress();
  // stopByType() still reads Type after this, so the order relies on destroy() leaving the
  // component alive until the handler returns.
  DoneRating();
  stopByType();
  // EventDidOccur() opens no dialog while this is 1.
  prefs().setInt("RatingSystemDisabled", 1);
}

void RatingDialogueHandler::NotNowButtonPressed() {
  DoneRating();
  stopByType();
}

void RatingDialogueHandler::RemindMeLatterButtonPressed() {
  // An event prompt matches both tests, so it restarts the launch count and the day clock and puts
  // both on their reminder limits.
  if (Type == RatingDialogueType::LaunchCountBased || Type == RatingDialogueType::EventBaseds)
    RatingSystem::StartLaunchCountRemindMeLatter();
  if (Type == RatingDialogueType::DayBased || Type == RatingDialogueType::EventBaseds)
    RatingSystem::StartDayBasedRatingRemindMeLatter();
  DoneRating();
}

void RatingDialogueHandler::DoneRating() {
  engine().time().setTimeScale(1);
  // Keeps a second call from asking for the same object's destruction again.
  if (!done_) {
    done_ = true;
    engine().destroy(&object());
  }
}

// Covers a dialog that goes away without a button press, which would otherwise leave the game at a
// tenth of its speed.
void RatingDialogueHandler::onDestroy() {
  logInfo("Script was destroyed");
  engine().time().setTimeScale(1);
}

void RatingDialogueHandler::bind(TypeBuilder<RatingDialogueHandler>& b) {
  b.field("Type", &RatingDialogueHandler::Type, RatingDialogueType::None)
      .method("RateButtonPressed", &RatingDialogueHandler::RateButtonPressed)
      .method("NotNowButtonPressed", &RatingDialogueHandler::NotNowButtonPressed)
      .method("RemindMeLatterButtonPressed", &RatingDialogueHandler::RemindMeLatterButtonPressed)
      .method("DoneRating", &RatingDialogueHandler::DoneRating);
}

}  // namespace zelk
