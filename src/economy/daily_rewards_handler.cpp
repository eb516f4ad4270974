/*
 * Decides whether a daily reward is due and opens the dialog. start only sets a flag, and update
 * runs the check once no blocking screen is shown. The evaluation compares the time since the last
 * claim with the waiting period and stores the claimable index, or -1, in the preference store.
 * The dialog reads its state from there, so the evaluation has to come before
 * ShowDailyRewardScreen. The static DailyRewardCheck is shared by all instances and outlives them,
 * which keeps a later instance from repeating the automatic check.
 */
#include "economy/daily_rewards_handler.h"

#include "economy/daily_reward_dialogue_handler.h"
#include "economy/economy_keys.h"
#include "economy/zelk_gameplay_settings.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"

namespace zelk {

namespace {
// What an unreadable stored time counts as: far longer ago than any waiting period.
constexpr double kLongAgoHours = 1e6;
}  // namespace

void DailyRewardsHandler::bind(TypeBuilder<DailyRewardsHandler>& b) {
  using H = DailyRewardsHandler;
  b.field("DailyRewardDialogueTemplate", &H::DailyRewardDialogueTemplate)
      .required()
      .field("DailyRewardDialogueInstance", &H::DailyRewardDialogueInstance)
      .field("WaitWhileShown", &H::WaitWhileShown)
      .field("NextDailyRewardToShowIndex", &H::NextDailyRewardToShowIndex, -1)
      .field("HoursToCheckBeforeNextReward", &H::HoursToCheckBeforeNextReward, 24.0f)
      .method("ShowDailyRewardScreen", &H::ShowDailyRewardScreen)
      .method("ShowDailyRewardScreenButtonPressed", &H::ShowDailyRewardScreenButtonPressed)
      .method("CloseDailyRewardScreen", &H::CloseDailyRewardScreen);
}

double DailyRewardsHandler::hoursSinceLastClaim() {
  Preferences& store = prefs();
  const std::string stored = store.getString(economy_keys::LastSavedTime);
  const int64_t now = localClock().now();
  const auto then = parseLocalTime(stored);
  if (!then) {
    logWarning("LastSavedTime \"", stored, "\" cannot be read; the last claim counts as long ago");
    // A million hours is over a century, so the reward is due for any ordinary waiting period. The
    // unreadable text stays in the store until a claim overwrites it.
    return kLongAgoHours;
  }
  if (*then > now) {
    const std::string nowText = formatLocalTime(now);
    logWarning("LastSavedTime \"", stored, "\" is later than now (", nowText,
               "): the clock was moved back; the waiting period starts again now");
    // Storing the present time lets the wait run down from here. If only 0 were returned, every
    // call would give 0 until the clock passed the old time.
    store.setString(economy_keys::LastSavedTime, nowText);
    return 0;
  }
  // The times are in seconds: a difference of 90000 gives 25 hours.
  return double(now - *then) / 60.0 / 60.0;
}

void DailyRewardsHandler::start() {
  if (!ZELKGameplaySettings::getDailyRewardsAllowed()) {
    engine().destroy(&object());
    return;
  }
  // Run in the update phase of the same frame: by then every first-frame call has run, so a
  // screen another component opens on its first frame (the profile editor) is already shown.
  startCheckPending_ = true;
}

void DailyRewardsHandler::update() {
  if (!startCheckPending_) return;
  // The flag stays set while the other screen is shown, so the check is tried again on the next
  // frame.
  if (SceneObject* w = WaitWhileShown.get(); w && w->activeInHierarchy()) return;
  startCheckPending_ = false;
  if (RefreshDailyRewardScreen()) {
    logInfo("Showing Daily Reward");
    ShowDailyRewardScreen();
  }
}

bool DailyRewardsHandler::RefreshDailyRewardScreen() {
  if (DailyRewardCheck) return false;  // evaluated once per run
  return ForceRefreshDailyRewardScreen();
}

bool DailyRewardsHandler::ForceRefreshDailyRewardScreen() {
  Preferences& store = prefs();
  const double H = ZELKGameplaySettings::getHoursToCheckBeforeNextReward();
  HoursToCheckBeforeNextReward = float(H);
  bool result = false;
  // This setting opens the dialog but makes nothing claimable. If no reward is due, the player
  // sees the countdown.
  if (ZELKGameplaySettings::getAlwaysShowDailyRewardOnStart()) {
    logInfo("Show DailyReward Dialogue");
    result = true;
  }
  bool first = false;
  double elapsed = 0;
  // No stored time means no claim yet, so the cycle starts at its first entry and that reward is
  // due at once.
  if (store.getString(economy_keys::LastSavedTime).empty()) {
    logInfo("Show DailyReward Dialogue 2");
    store.setInt(economy_keys::NextDailyRewardToShowIndex, 0);
    result = true;
    first = true;
  } else {
    elapsed = hoursSinceLastClaim();
    // The limit itself is not enough: with a period of 24, exactly 24 hours is not yet due and
    // 24.01 is.
    if (H < elapsed) {
      logInfo("Show DailyReward Dialogue 3");
      result = true;
    }
  }
  // Cleared first, so a claimable index left from an earlier evaluation cannot survive when
  // nothing is due. The test below does not use `result`, because the always-show setting can make
  // that true without a reward.
  store.setInt(economy_keys::DailyRewardToShowNow, -1);
  if (first || elapsed > H)
    store.setInt(economy_keys::DailyRewardToShowNow, store.getInt(economy_keys::NextDailyRewardToShowIndex));
  // Set by the menu button's evaluation as well, so pressing the button before the start check has
  // run also stops the automatic opening.
  DailyRewardCheck = true;
  NextDailyRewardToShowIndex = store.getInt(economy_keys::NextDailyRewardToShowIndex);
  return result;
}

void DailyRewardsHandler::ShowDailyRewardScreen() {
  if (DailyRewardDialogueInstance) return;  // one dialog at a time
  SceneObject* t = DailyRewardDialogueTemplate.get();
  if (!t) {
    logError("DailyRewardsHandler on ", object().path(), ": no dialog template");
    return;
  }
  // The copy goes beside the template under the same parent and is switched on explicitly, because
  // the template is inactive.
  SceneObject* dialog = engine().instantiate(*t, t->parent());
  dialog->setName("DailyRewardDialogue");
  dialog->setActive(true);
  DailyRewardDialogueInstance = dialog;
}

void DailyRewardsHandler::ShowDailyRewardScreenButtonPressed() {
  // The result is ignored: the button opens the dialog even when nothing is due, and the dialog
  // then counts down.
  ForceRefreshDailyRewardScreen();
  ShowDailyRewardScreen();
}

void DailyRewardsHandler::CloseDailyRewardScreen() {
  SceneObject* dialog = DailyRewardDialogueInstance.get();
  // Closing goes through the dialog's own handler so that the time scale is reset too. With no
  // open dialog nothing happens.
  if (auto* h = dialog ? dialog->getComponent<DailyRewardDialogueHandler>() : nullptr) h->CloseButtonPressed();
}

}  // namespace zelk
