#pragma once
// The card gift after a level: the player picks one of the card buttons, a prize is drawn from
// the tier that follows the player's progress, paid into the store at once and shown on the
// card; the done button then tells the result screens (GiftDidGivenNonStatic).
//
// Each tier must give every kind it allows at least one entry, and its products must be in the
// product list; otherwise the scene load fails naming the file and the tier.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace zelk {

struct RandomCardTier {
  std::vector<int> ProductIds;  // positions in the product list
  std::vector<int> Diamonds;
  std::vector<int> Coins;
  int TierId = 0;
  bool GiveProduct = true, GiveCoins = true, GiveDiamonds = true;

  void Init() {}
  // Draws and pays one prize; returns the message ("No Gift" when every kind is disallowed,
  // "No Gift Left" when only products are allowed and none of them can still be obtained).
  std::string GiveRandomGift() const;

  static void bind(RecordBuilder<RandomCardTier>& b);
};

class RandomCardGiftGenerator : public Component {
  ZELK_COMPONENT(RandomCardGiftGenerator)
 public:
  Ref<Text> CardResultShowText;
  std::vector<ObjectRef> Buttons;
  bool HideButtonsOnGiftGive = true;
  std::vector<RandomCardTier> Tiers;  // ascending
  ObjectRef ObjectToRecieveMessageAfterGiftRecieve;
  std::string Message;
  ObjectRef DoneButton;

  void start() override;
  void GiveRandomGiftFromTier(int tier);
  void GiveRandomGiftWithSelectedLevel();
  void GiftMessage();
  int GetTotalTiersCount() const { return int(Tiers.size()); }
  // The tier for a level: whole part of level / total × tiers, kept inside the list.
  static int tierFor(int level, int totalLevels, int tiers);

  static void bind(TypeBuilder<RandomCardGiftGenerator>& b);
};

}  // namespace zelk
