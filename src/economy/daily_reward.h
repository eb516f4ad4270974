#pragma once
// One entry of the daily reward cycle (configured in the dialog) and the dialog cell that shows it.
#include <string>

#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace zelk {

struct ProductInfo;

enum class RewardType { Product, Coins, Diamonds };
ZELK_ENUM_NAMES(RewardType, "Product", "Coins", "Diamonds");

class DailyRewardUI : public Component {
  ZELK_COMPONENT(DailyRewardUI)
 public:
  Ref<Text> Heading, Name, Ammount;
  Ref<Image> Icon;
  ObjectRef Claimed;  // shown on claimed days

  // Today's cell: the heading turns yellow and reads "Today", the glow moves onto the cell and
  // the icon and labels breathe with the looping scale animation.
  void MarkAsClaim(SceneObject* glow);

  static void bind(TypeBuilder<DailyRewardUI>& b);
};

struct DailyReward {
  int ProductIdToGive = 0;  // index into the product list, kind Product
  int CoinsToGive = 0;
  int DiamondsToGive = 0;
  RewardType Reward = RewardType::Coins;
  Sprite Icon;
  Ref<DailyRewardUI> UI;  // the cell made for this entry (run time only)

  // Makes this entry's cell from `cellTemplate` under `parent` (cycle position `index`).
  void Init(const ProductInfo* product, int index, SceneObject* parent, SceneObject* cellTemplate);
  // Pays the reward into the store (a product: one purchase, owned or not) and returns the
  // message, also written to the log once everything is stored.
  std::string GiveReward(ProductInfo* product) const;

  static void bind(RecordBuilder<DailyReward>& b);
};

}  // namespace zelk
