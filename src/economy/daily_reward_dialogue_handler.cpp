/*
 * Runs the open daily reward dialog, from building its cells to paying the claim and closing.
 * start makes the cells, then RefreshClaim reads two indexes from the preference store: the next
 * reward of the cycle and the one claimable now, -1 for none. They decide which cells look
 * claimed, which one glows and whether the claim button or the countdown is shown. During a
 * countdown lateUpdate adds up frame time, and at zero it stores the next index as claimable and
 * calls RefreshClaim again. ClaimDailyReward moves the stored index on, pays and destroys the
 * dialog.
 */
#include "economy/daily_reward_dialogue_handler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "economy/daily_rewards_handler.h"
#include "economy/economy_keys.h"
#include "economy/zelk_gameplay_settings.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace zelk {

namespace {
void show(const ObjectRef& o, bool on) {
  if (SceneObject* s = o.get()) s->setActive(on);
}
// Canvas units; the laid-out width, or the set size of an object not laid out yet (a hidden template).
float widthOf(SceneObject* o) {
  // A null object or one without a RectTransform measures 0, so the row layout in RefreshClaim
  // needs no tests of its own.
  RectTransform* rt = o ? o->getComponent<RectTransform>() : nullptr;
  if (!rt) return 0;
  return rt->rect().width > 0 ? rt->rect().width : rt->sizeDelta.x;
}
}  // namespace

void DailyRewardDialogueHandler::bind(TypeBuilder<DailyRewardDialogueHandler>& b) {
  using H = DailyRewardDialogueHandler;
  b.field("Rewards", &H::Rewards)
      .field("CurrentDailyRewardToShowIndex", &H::CurrentDailyRewardToShowIndex, -100)
      .field("SecondsSinceLastLaunch", &H::SecondsSinceLastLaunch, 0.0f)
      .field("SecondsElapsed", &H::SecondsElapsed, 0.0f)
      .field("HoursToCheckBeforeNextReward", &H::HoursToCheckBeforeNextReward, 24.0f)
      .field("TimeDisplay", &H::TimeDisplay)
      .field("Claim", &H::Claim)
      .field("NoClaim", &H::NoClaim)
      .field("ClaimObjectGlow", &H::ClaimObjectGlow)
      .field("RewardCellTemplate", &H::RewardCellTemplate)
      .required()
      .field("RewardCellsParent", &H::RewardCellsParent)
      .required()
      .method("RefreshClaim", &H::RefreshClaim)
      .method("ClaimDailyReward", &H::ClaimDailyReward)
      .method("CloseButtonPressed", &H::CloseButtonPressed)
      .check([](const H& h, const std::vector<const TypeInfo*>&, std::vector<FieldProblem>& problems) {
        // Errors of the product list are reported under "Rewards", since product entries depend on
        // that list. The check goes on after a problem, so one load reports them all.
        for (const std::string& p : ZELKGameplaySettings::productListProblems()) problems.push_back({"Rewards", p});
        if (h.Rewards.empty()) problems.push_back({"Rewards", "the reward cycle is empty"});
        const size_t count = ZELKGameplaySettings::Instance().Products.size();
        for (size_t i = 0; i < h.Rewards.size(); ++i) {
          const DailyReward& r = h.Rewards[i];
          const std::string at = "Rewards[" + std::to_string(i) + "]";
          // The product index matters only for entries of kind Product, while a negative amount is
          // reported for every kind, even if the entry would not pay it.
          if (r.Reward == RewardType::Product && !ZELKGameplaySettings::findProduct(r.ProductIdToGive))
            problems.push_back(
                {at + ".ProductIdToGive", "product " + std::to_string(r.ProductIdToGive) +
                                              " is past the product list of settings/GameplaySettings.json (" +
                                              std::to_string(count) + " products)"});
          if (r.CoinsToGive < 0 || r.DiamondsToGive < 0) problems.push_back({at, "a negative amount"});
        }
      });
}

// Null means either that the entry is not a product or that its index is not in the list. Init and
// GiveReward both accept null.
ProductInfo* DailyRewardDialogueHandler::productOf(const DailyReward& r) const {
  return r.Reward == RewardType::Product ? ZELKGameplaySettings::findProduct(r.ProductIdToGive) : nullptr;
}

void DailyRewardDialogueHandler::start() {
  // The order matters: the waiting period must be known before RefreshClaim computes the
  // countdown, and the cells must exist before it can mark them. The setting replaces any value
  // the scene gave this field.
  HoursToCheckBeforeNextReward = ZELKGameplaySettings::getHoursToCheckBeforeNextReward();
  ZELKGameplaySettings::getProducts();  // owned counts reloaded
  if (SceneObject* t = RewardCellTemplate.get()) t->setActive(false);
  show(ClaimObjectGlow, false);
  for (size_t i = 0; i < Rewards.size(); ++i)
    Rewards[i].Init(productOf(Rewards[i]), int(i), RewardCellsParent.get(), RewardCellTemplate.get());
  RefreshClaim();
}

void DailyRewardDialogueHandler::RefreshClaim() {
  Preferences& store = prefs();
  const int cycle = int(Rewards.size());
  int next = store.getInt(economy_keys::NextDailyRewardToShowIndex);
  CurrentDailyRewardToShowIndex = store.getInt(economy_keys::DailyRewardToShowNow);
  // Indexes stored by a longer cycle (or a damaged store) start the cycle again at day 1, so the
  // player is never left with a reward due that no cell can pay.
  if (cycle > 0 && (next < 0 || next >= cycle)) {
    logError("NextDailyRewardToShowIndex ", next, " is not in the cycle of ", cycle,
             "; the cycle starts again at day 1");
    next = 0;
    store.setInt(economy_keys::NextDailyRewardToShowIndex, next);
  }
  if (CurrentDailyRewardToShowIndex != -1 &&
      (CurrentDailyRewardToShowIndex < 0 || CurrentDailyRewardToShowIndex >= cycle)) {
    logError("DailyRewardToShowNow ", CurrentDailyRewardToShowIndex, " is not in the cycle of ", cycle,
             "; the next reward of the cycle is offered");
    // Offers the next reward when the stored value fits no cell: in a cycle of 7 with next at 2, a
    // stored 9 becomes 2. With an empty cycle nothing can be offered, so it becomes -1.
    CurrentDailyRewardToShowIndex = cycle > 0 ? next : -1;
    store.setInt(economy_keys::DailyRewardToShowNow, CurrentDailyRewardToShowIndex);
  }
  if (CurrentDailyRewardToShowIndex != -1) logInfo("Show Daily Reward On Day", CurrentDailyRewardToShowIndex);
  show(ClaimObjectGlow, false);
  int last = -1;
  for (size_t i = 0; i < Rewards.size(); ++i) {
    DailyRewardUI* cell = Rewards[i].UI.get();
    if (!cell) continue;
    // Everything before `next` counts as claimed: with next at 3, days 1 to 3 are marked. After
    // the last day `next` is 0 again, so a new cycle starts with no marks.
    const bool claimed = int(i) < next;
    if (SceneObject* c = cell->Claimed.get()) c->setActive(claimed);
    if (claimed) last = int(i);
    if (int(i) == CurrentDailyRewardToShowIndex) cell->MarkAsClaim(ClaimObjectGlow.get());
  }
  logInfo("All Rewards Before Day Are Claimed", next);
  if (CurrentDailyRewardToShowIndex != -1) {
    show(NoClaim, false);
    show(Claim, true);
  } else {
    // The countdown starts from calendar time, so time spent outside the game counts. With a
    // period of 24 hours and 23.5 hours gone, SecondsElapsed is 84600 and the text reads 00:30:00.
    SecondsSinceLastLaunch = float(DailyRewardsHandler::hoursSinceLastClaim() * 3600.0);
    SecondsElapsed = SecondsSinceLastLaunch;
    show(NoClaim, true);
    show(Claim, false);
    const std::string left = countdownText(HoursToCheckBeforeNextReward * 3600.0 - SecondsElapsed);
    if (Text* t = TimeDisplay.get()) t->text = left;
    logInfo("Next daily reward in ", left);
  }
  // Centre the cell after the last claimed one in the row's parent (x of a row whose left edge
  // is its anchor, canvas units).
  if (SceneObject* row = RewardCellsParent.get()) {
    auto* layout = row->getComponent<HorizontalLayoutGroup>();
    const float s = layout ? layout->spacing : 0;
    const float w = widthOf(RewardCellTemplate.get());
    const float W = widthOf(row->parent());
    // Each cell takes up w + s, its width and one gap. With W 500, w 100, s 10 and last 2, x is
    // 250 - 55 - 330 = -135, which puts the fourth cell with its gap in the middle.
    float x = W * 0.5f - (w + s) * 0.5f - (w + s) * float(last + 1);
    // Never scroll past either end of the row: a row that fits is shown whole and centred.
    const float rowWidth = float(Rewards.size()) * (w + s) - s;
    // Seven such cells make a row of 760, so x stays between -260 and 0. The clamp is reached only
    // when the row is wider than W, which keeps its lower bound below its upper one.
    x = rowWidth <= W ? (W - rowWidth) * 0.5f : std::clamp(x, W - rowWidth, 0.0f);
    if (auto* rt = row->getComponent<RectTransform>()) rt->anchoredPosition.x = x;
  }
}

std::string DailyRewardDialogueHandler::countdownText(double seconds) {
  // Part seconds are dropped and negative times become 0: 3725.9 gives 01:02:05.
  const long total = std::max(0L, long(std::floor(seconds)));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", total / 3600, (total / 60) % 60, total % 60);
  return buf;
}

void DailyRewardDialogueHandler::lateUpdate() {
  // The initial -100 also stops here, so no counting happens before RefreshClaim has read the
  // store. An empty cycle must stop too: RefreshClaim would set the index back to -1, and an
  // expired countdown would repeat that every frame.
  if (CurrentDailyRewardToShowIndex != -1 || Rewards.empty()) return;
  SecondsElapsed += engine().time().deltaTime();
  const double remaining = double(HoursToCheckBeforeNextReward) * 3600.0 - double(SecondsElapsed);
  if (remaining > 0) {
    if (Text* t = TimeDisplay.get()) t->text = countdownText(remaining);
    return;
  }
  prefs().setInt(economy_keys::DailyRewardToShowNow, prefs().getInt(economy_keys::NextDailyRewardToShowIndex));
  RefreshClaim();
}

void DailyRewardDialogueHandler::ClaimDailyReward() {
  // Copied because the field is set to -1 before the payout needs the index.
  const int index = CurrentDailyRewardToShowIndex;
  if (index < 0 || index >= int(Rewards.size())) {
    logWarning("ClaimDailyReward: nothing is due");
    return;
  }
  Preferences& store = prefs();
  // hoursSinceLastClaim reads this text back with parseLocalTime, so the two formats must match.
  store.setString(economy_keys::LastSavedTime, formatLocalTime(localClock().now()));
  int n = store.getInt(economy_keys::NextDailyRewardToShowIndex) + 1;
  // Wraps after the last day: in a cycle of 7, claiming index 6 gives 7, which is stored as 0.
  if (n >= int(Rewards.size()) || n < 0) n = 0;
  store.setInt(economy_keys::NextDailyRewardToShowIndex, n);
  CurrentDailyRewardToShowIndex = -1;  // a second press of the button claims nothing
  Rewards[size_t(index)].GiveReward(productOf(Rewards[size_t(index)]));
  closeDialog();
}

void DailyRewardDialogueHandler::CloseButtonPressed() { closeDialog(); }

void DailyRewardDialogueHandler::closeDialog() {
  // Normal game speed is set whatever it was before. Both callers close as their last step, since
  // this component goes with the object.
  engine().time().setTimeScale(1);
  engine().destroy(&object());
}

}  // namespace zelk
