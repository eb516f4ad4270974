/*
 * Hands the platform the component types of the product, daily reward and gift screens and the
 * balance display, and ties the tool command "levels" to its function. A new component type of
 * this group belongs in the same template list.
 */
#include "economy/coins_diamonds_display_count.h"
#include "economy/daily_reward.h"
#include "economy/daily_reward_dialogue_handler.h"
#include "economy/daily_rewards_handler.h"
#include "economy/levels_command.h"
#include "economy/product_scene_handler.h"
#include "economy/product_ui.h"
#include "economy/products_purchase_handler.h"
#include "economy/random_card_gift_generator.h"
#include "platform/app/commands.h"
#include "platform/core/component.h"

namespace zelk {

void registerEconomyTypes() {
  registerTypes<CoinsDiamondsDisplayCount, ProductUI, ProductsPurchaseHandler, ProductSceneHandler, DailyRewardUI,
                DailyRewardDialogueHandler, DailyRewardsHandler, RandomCardGiftGenerator>();
  registerToolCommand("levels", runLevelsCommand);
}

}  // namespace zelk
