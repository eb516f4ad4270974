#pragma once
// The rating prompt: opens the rating dialog after enough hours since a reference moment, after
// enough app starts, or when a counted game event reaches its limit. One instance lives for the
// whole run (its object survives scene changes); the advert points report their events to it.
// Its state is in the preference store; dates are read through RatingClock so that tests and
// runs can set the time.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace zelk {

// Local date and time for the rating prompt: seconds since 1970 UTC, read from the engine's
// calendar clock and stored in its format. `now` may be replaced (tests).
struct RatingClock {
  static inline std::function<int64_t()> now;
  static int64_t current();
  static std::string format(int64_t epochSeconds);
  // Text that cannot be read counts as the earliest representable date (year 1).
  static int64_t parse(const std::string& text);
  static constexpr int64_t kEarliest = -62135596800;  // 0001-01-01 00:00:00 UTC
};

enum class ConditionType { AND, OR };
enum class RatingDialogueType { None, DayBased, LaunchCountBased, EventBaseds };

struct RateEvent {
  std::string RateEventName;
  int RateEventLimit = 0;
  static void bind(RecordBuilder<RateEvent>& b);
};

class RatingSystem : public Component {
  ZELK_COMPONENT(RatingSystem)
 public:
  static RatingSystem* Instance();
  static void ResetRunState();  // a new engine is a new run

  int OnLaunchDayLimit = 4;       // hours
  int OnLaunchDayReminder = 6;    // hours
  int OnLaunchLaunchLimit = 6;    // starts
  int OnLaunchLaunchReminder = 12;
  ConditionType LaunchConditionType = ConditionType::OR;
  std::vector<RateEvent> RatingEvents;
  float HoursSinceLastLaunch = 0;
  float HoursSinceDayBasedRatingStarted = 0;
  int LaunchCount = 0;
  ObjectRef RatingDialogueTemplate;
  ObjectRef RatingDialogueInstance;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void EventDidOccur(std::string name);
  RatingDialogueType TestLaunchConditions();
  void ShowRatingUnconditionaly();
  void ShowPending();  // a prompt that came due where no dialog template was
  static void ResetDayBasedRatingTimeStart();
  static void ResetLaunchCount();
  static void StartDayBasedRatingRemindMeLatter();
  static void StartLaunchCountRemindMeLatter();
  static void StopDayBasedRatingRemindMeLatter();
  static void StopLaunchCountRemindMeLatter();
  static void StopDayBasedRatingRemindMeLatterAndReset();
  static void StopLaunchCountRemindMeLatterAndReset();
  static void ResetEventWithEventName(const std::string& name);

  static void bind(TypeBuilder<RatingSystem>& b);

 private:
  void setDialogType(RatingDialogueType t);
  bool isInstance_ = false;
  RatingDialogueType pending_ = RatingDialogueType::None;
};

class RatingDialogueHandler : public Component {
  ZELK_COMPONENT(RatingDialogueHandler)
 public:
  RatingDialogueType Type = RatingDialogueType::None;

  void start() override;
  void onDestroy() override;
  void RateButtonPressed();
  void NotNowButtonPressed();
  void RemindMeLatterButtonPressed();
  void DoneRating();
  static void bind(TypeBuilder<RatingDialogueHandler>& b);

 private:
  void stopByType();
  bool done_ = false;
};

ZELK_ENUM_NAMES(ConditionType, "AND", "OR");
ZELK_ENUM_NAMES(RatingDialogueType, "None", "DayBased", "LaunchCountBased", "EventBaseds");

}  // namespace zelk
