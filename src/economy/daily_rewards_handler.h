#pragma once
// The main menu's daily reward check: on its first frame in a run it decides whether a reward is
// due and opens the dialog (once per run); the menu's daily reward button opens it at any time.
// While a screen that must stay on top is shown (WaitWhileShown), the check waits for it to close.
//
// Timing: a reward is due when more than HoursToCheckBeforeNextReward hours of the calendar clock
// have passed since the last claim ("LastSavedTime"), counted in real elapsed time, so a change
// of daylight saving time moves the due moment by that hour on the wall clock. A stored time
// that cannot be read counts as long ago (the reward is due, logged). A stored time in the future
// (the clock was moved back) is taken back to now: the next reward is due one waiting period
// from now, never later.
#include "platform/core/component.h"

namespace zelk {

class DailyRewardsHandler : public Component {
  ZELK_COMPONENT(DailyRewardsHandler)
 public:
  // Set by the first evaluation of a run: the dialog opens by itself at most once per run.
  static inline bool DailyRewardCheck = false;

  ObjectRef DailyRewardDialogueTemplate;   // the dialog, an inactive object of the menu scene
  ObjectRef DailyRewardDialogueInstance;   // the open dialog
  // A screen the dialog must not open over (the main menu's profile editor on a first start):
  // while it is shown the start check waits, and runs once it has been closed.
  ObjectRef WaitWhileShown;
  int NextDailyRewardToShowIndex = -1;
  float HoursToCheckBeforeNextReward = 24;

  void start() override;
  // The start check, in the first frame in which WaitWhileShown is not shown.
  void update() override;
  // The evaluation, at most once per run (false once DailyRewardCheck is set); true when the
  // dialog should open.
  bool RefreshDailyRewardScreen();
  // The evaluation itself: stores what is claimable now ("DailyRewardToShowNow", -1 for nothing).
  bool ForceRefreshDailyRewardScreen();
  void ShowDailyRewardScreen();
  void ShowDailyRewardScreenButtonPressed();
  // Closes the open dialog as its close button does (the menu's back key).
  void CloseDailyRewardScreen();

  // Hours of the calendar clock since the stored claim time (see above for unreadable and future
  // times, which this also stores back).
  static double hoursSinceLastClaim();

  static void bind(TypeBuilder<DailyRewardsHandler>& b);

 private:
  bool startCheckPending_ = false;
};

}  // namespace zelk
