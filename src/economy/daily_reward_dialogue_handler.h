#pragma once
// The daily reward dialog: a row of cells, one per entry of the reward cycle, with past days
// marked claimed and today's reward highlighted. While nothing is due it counts down to the next
// reward on game time and turns the claim button on when the count reaches zero.
//
// A Product entry whose index is not in the product list fails the scene load (file and entry
// named), as does a product list with errors.
#include <vector>

#include "economy/daily_reward.h"
#include "platform/core/component.h"

namespace zelk {

class DailyRewardDialogueHandler : public Component {
  ZELK_COMPONENT(DailyRewardDialogueHandler)
 public:
  std::vector<DailyReward> Rewards;  // the cycle, in day order
  int CurrentDailyRewardToShowIndex = -100;  // claimable now, -1 none
  float SecondsSinceLastLaunch = 0, SecondsElapsed = 0;  // seconds since the last claim
  float HoursToCheckBeforeNextReward = 24;
  Ref<Text> TimeDisplay;  // countdown, "HH:MM:SS"
  ObjectRef Claim, NoClaim;  // claim button; panel shown while nothing is due
  ObjectRef ClaimObjectGlow;
  ObjectRef RewardCellTemplate;
  ObjectRef RewardCellsParent;  // the row holding the cells

  void start() override;
  void lateUpdate() override;
  void RefreshClaim();
  void ClaimDailyReward();
  void CloseButtonPressed();

  // "HH:MM:SS" of a remaining time in seconds (whole hours, so a wait of more than a day reads
  // e.g. 30:00:00).
  static std::string countdownText(double seconds);

  static void bind(TypeBuilder<DailyRewardDialogueHandler>& b);

 private:
  ProductInfo* productOf(const DailyReward& r) const;
  void closeDialog();
};

}  // namespace zelk
