/*
 * Turns one entry of the daily reward cycle into a dialog cell and pays the entry out when it is
 * claimed. Init comes first: it copies the cell template, keeps the copy's DailyRewardUI in UI and
 * writes the texts and the tint. MarkAsClaim later dresses that cell as today's, replacing the
 * heading Init wrote. GiveReward needs no cell: it changes a balance in the preference store, or
 * records a purchase through ProductInfo. Reward decides which of the id and amount fields is
 * used; the other two are ignored.
 */
#include "economy/daily_reward.h"

#include "economy/balance.h"
#include "economy/economy_keys.h"
#include "economy/product_info.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"
#include "platform/ui/rect_transform.h"
#include "ui_anim/scale_up_down.h"

namespace zelk {

namespace {
// Icon tints by reward kind, matching the balance bar's coin and diamond.
constexpr Color kCoinColor{0.98f, 0.78f, 0.2f, 1}, kDiamondColor{0.35f, 0.85f, 1, 1},
    kProductColor{0.95f, 0.45f, 0.3f, 1};
}  // namespace

void DailyRewardUI::bind(TypeBuilder<DailyRewardUI>& b) {
  using U = DailyRewardUI;
  b.field("Heading", &U::Heading)
      .field("Name", &U::Name)
      .field("Ammount", &U::Ammount)
      .field("Icon", &U::Icon)
      .field("Claimed", &U::Claimed);
}

void DailyRewardUI::MarkAsClaim(SceneObject* glow) {
  if (Text* h = Heading.get()) {
    h->color = Color{1, 0.85f, 0.1f, 1};
    h->text = "Today";
  }
  if (glow) {
    glow->setActive(true);
    // The glow is a single object that is moved, not copied, so its offset is zeroed after the
    // move, both as a local position and as a RectTransform's anchored position. Otherwise it
    // could sit off the cell by an offset meant for its old parent.
    glow->setParent(&object(), false);
    glow->setLocalPosition(Vec3{});
    if (auto* rt = glow->getComponent<RectTransform>()) rt->anchoredPosition = Vec2{};
    glow->setSiblingIndex(0);  // behind the cell's parts
  }
  // One breathing animation per part: a second one on the same label would only fight the first.
  for (Component* part : {static_cast<Component*>(Icon.get()), static_cast<Component*>(Name.get()),
                          static_cast<Component*>(Ammount.get())})
    if (part && !part->object().getComponent<ScaleUpDown>()) part->object().addComponent<ScaleUpDown>();
}

void DailyReward::bind(RecordBuilder<DailyReward>& b) {
  // The third arguments repeat the member initialisers in the header, so change both together. UI
  // is not bound because Init fills it.
  b.field("ProductIdToGive", &DailyReward::ProductIdToGive, 0)
      .field("CoinsToGive", &DailyReward::CoinsToGive, 0)
      .field("DiamondsToGive", &DailyReward::DiamondsToGive, 0)
      .field("Reward", &DailyReward::Reward, RewardType::Coins)
      .field("Icon", &DailyReward::Icon);
}

// `product` may be null: coin and diamond entries do not use it, and a product entry then shows
// "?" for name and amount. `index` counts from 0, so index 0 gives the object "Day1" and the
// heading "Day 1".
void DailyReward::Init(const ProductInfo* product, int index, SceneObject* parent, SceneObject* cellTemplate) {
  if (!cellTemplate) return;
  SceneObject* o = Engine::get().instantiate(*cellTemplate, parent);
  o->setName("Day" + std::to_string(index + 1));
  o->setActive(true);
  DailyRewardUI* cell = o->getComponent<DailyRewardUI>();
  // Stored before the null test, so a template without the component leaves UI empty and
  // RefreshClaim skips the entry.
  UI = cell;
  if (!cell) {
    logError("DailyReward: the cell template has no DailyRewardUI");
    return;
  }
  std::string amount, name;
  switch (Reward) {
    case RewardType::Coins:
      amount = std::to_string(CoinsToGive), name = "Coins";
      break;
    case RewardType::Diamonds:
      amount = std::to_string(DiamondsToGive), name = "Diamonds";
      break;
    case RewardType::Product:
      amount = product ? std::to_string(product->AmmountToAddWhenPurchased) : "?";
      name = product ? product->ProductName : "?";
      break;
  }
  if (Text* t = cell->Ammount.get()) t->text = amount;
  if (Text* t = cell->Name.get()) t->text = name;
  if (Text* t = cell->Heading.get()) t->text = "Day " + std::to_string(index + 1);
  if (Image* i = cell->Icon.get()) {
    // An entry with no sprite of its own keeps the template's picture, but the tint is set either
    // way.
    if (Icon) i->sprite = Icon;
    i->color = Reward == RewardType::Coins      ? kCoinColor
               : Reward == RewardType::Diamonds ? kDiamondColor
                                                : kProductColor;
  }
  if (SceneObject* c = cell->Claimed.get()) c->setActive(false);
}

std::string DailyReward::GiveReward(ProductInfo* product) const {
  logInfo("Giving Reward 2");
  Preferences& store = prefs();
  std::string message;
  switch (Reward) {
    case RewardType::Product:
      // Only a product entry can fail here. It returns an empty message before anything is stored.
      if (!product) {
        logError("DailyReward: product ", ProductIdToGive, " is not in the product list; nothing given");
        return {};
      }
      product->RefreshPurchasedCount();
      product->UpdatePurchase();
      message = "Congratulations You Have Recieved " + product->ProductName;
      break;
    case RewardType::Coins:
      store.setInt(economy_keys::TotalCoins, addToBalance(store.getInt(economy_keys::TotalCoins), CoinsToGive));
      message = "Congratulations You Have Recieved " + std::to_string(CoinsToGive) + " Coins";
      break;
    case RewardType::Diamonds:
      store.setInt(economy_keys::TotalDiamonds, addToBalance(store.getInt(economy_keys::TotalDiamonds), DiamondsToGive));
      logInfo("Giving Reward 3 ", store.getInt(economy_keys::TotalDiamonds));
      message = "Congratulations You Have Recieved " + std::to_string(DiamondsToGive) + " Diamonds";
      break;
  }
  logInfo(message);
  return message;
}

}  // namespace zelk
