/*
 * Draws a prize from a tier, pays it into the preference store and shows the resulting message.
 * The tier comes either from the caller or from the selected level's share of all levels. Within a
 * tier a kind of prize is drawn first, then an entry of that kind, and draws that cannot be paid
 * are repeated. Payment happens inside the draw, so the card text, the hidden buttons and the done
 * button follow a prize that is already stored. GiftMessage is a separate later step that calls a
 * named method on a receiver object.
 */
#include "economy/random_card_gift_generator.h"

#include <cmath>

#include "economy/balance.h"
#include "economy/economy_keys.h"
#include "economy/zelk_gameplay_settings.h"
#include "platform/core/engine.h"
#include "platform/core/event_list.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"

namespace zelk {

namespace {
constexpr const char* kReceived = "Congratulations You Have Recieved ";

// The list must not be empty, and the index is valid because the upper bound of the range is
// excluded: three entries give 0, 1 or 2.
int pick(const std::vector<int>& list) { return list[size_t(Random::range(0, int(list.size())))]; }

// A product the gift may hand out now: in the list, and a consumable or not yet owned.
ProductInfo* obtainable(int id) {
  ProductInfo* p = ZELKGameplaySettings::findProduct(id);
  if (!p) return nullptr;
  // Refreshing here also prepares the record for UpdatePurchase, which adds to the mirrored count.
  p->RefreshPurchasedCount();
  return p->Consumeable || p->PurchasedCount == 0 ? p : nullptr;
}
}  // namespace

void RandomCardTier::bind(RecordBuilder<RandomCardTier>& b) {
  b.field("ProductIds", &RandomCardTier::ProductIds)
      .field("Diamonds", &RandomCardTier::Diamonds)
      .field("Coins", &RandomCardTier::Coins)
      .field("TierId", &RandomCardTier::TierId, 0)
      .field("GiveProduct", &RandomCardTier::GiveProduct, true)
      .field("GiveCoins", &RandomCardTier::GiveCoins, true)
      .field("GiveDiamonds", &RandomCardTier::GiveDiamonds, true);
}

std::string RandomCardTier::GiveRandomGift() const {
  // A kind allowed with nothing to give is a fault the scene load reports; at run time it is
  // simply never drawn.
  const bool products = GiveProduct && !ProductIds.empty();
  const bool coins = GiveCoins && !Coins.empty();
  const bool diamonds = GiveDiamonds && !Diamonds.empty();
  // Without this exit the loop below would never end, since each kind it drew would be skipped.
  if (!products && !coins && !diamonds) return "No Gift";
  Preferences& store = prefs();
  std::string message;
  // A kind with nothing to give is drawn again, so its chance passes to the others: in a tier
  // without products a 0 is discarded and only coins or diamonds can end the loop.
  while (message.empty()) {
    const int kind = Random::range(0, 3);
    if (kind == 2) {
      if (!diamonds) continue;
      const int amount = pick(Diamonds);
      // The new balance is stored before the message is set, so a prize that is announced has
      // already been paid.
      store.setInt(economy_keys::TotalDiamonds, addToBalance(store.getInt(economy_keys::TotalDiamonds), amount));
      message = kReceived + std::to_string(amount) + " Diamonds";
    } else if (kind == 1) {
      if (!coins) continue;
      const int amount = pick(Coins);
      store.setInt(economy_keys::TotalCoins, addToBalance(store.getInt(economy_keys::TotalCoins), amount));
      message = kReceived + std::to_string(amount) + " Coins";
    } else {
      if (!products) continue;
      // The entry may be a non-consumable that is already owned. Nothing is paid then, and the
      // loop draws a new kind as well as a new entry.
      if (ProductInfo* p = obtainable(pick(ProductIds))) {
        p->UpdatePurchase();
        message = kReceived + p->ProductName;
        break;
      }
      // With products as the only kind, the loop could run forever once all are owned, so the
      // whole list is checked after a failed pick. For ids 3 and 4 with just 3 owned, drawing 3
      // leads to another round; with both owned the method returns. When coins or diamonds are
      // available no check is needed, as a later draw can pay those.
      if (!coins && !diamonds) {
        bool anyLeft = false;
        for (int id : ProductIds) anyLeft = anyLeft || obtainable(id);
        if (!anyLeft) return "No Gift Left";
      }
    }
  }
  logInfo(message);
  return message;
}

void RandomCardGiftGenerator::bind(TypeBuilder<RandomCardGiftGenerator>& b) {
  using G = RandomCardGiftGenerator;
  b.field("CardResultShowText", &G::CardResultShowText)
      .field("Buttons", &G::Buttons)
      .field("HideButtonsOnGiftGive", &G::HideButtonsOnGiftGive, true)
      .field("Tiers", &G::Tiers)
      .field("ObjectToRecieveMessageAfterGiftRecieve", &G::ObjectToRecieveMessageAfterGiftRecieve)
      .field("Message", &G::Message, std::string())
      .field("DoneButton", &G::DoneButton)
      .method("GiveRandomGiftFromTier", &G::GiveRandomGiftFromTier)
      .method("GiveRandomGiftWithSelectedLevel", &G::GiveRandomGiftWithSelectedLevel)
      .method("GiftMessage", &G::GiftMessage)
      .check([](const G& g, const std::vector<const TypeInfo*>&, std::vector<FieldProblem>& problems) {
        for (const std::string& p : ZELKGameplaySettings::productListProblems()) problems.push_back({"Tiers", p});
        if (g.Tiers.empty()) problems.push_back({"Tiers", "no tier to draw from"});
        const size_t count = ZELKGameplaySettings::Instance().Products.size();
        for (size_t i = 0; i < g.Tiers.size(); ++i) {
          const RandomCardTier& t = g.Tiers[i];
          const std::string at = "Tiers[" + std::to_string(i) + "]";
          if (t.GiveProduct && t.ProductIds.empty())
            problems.push_back({at + ".ProductIds", "products are allowed but the list is empty"});
          if (t.GiveCoins && t.Coins.empty())
            problems.push_back({at + ".Coins", "coins are allowed but the list is empty"});
          if (t.GiveDiamonds && t.Diamonds.empty())
            problems.push_back({at + ".Diamonds", "diamonds are allowed but the list is empty"});
          // Reports each unknown id by tier and position, so a bad first id in the second tier
          // appears as "Tiers[1].ProductIds[0]".
          for (size_t k = 0; k < t.ProductIds.size(); ++k)
            if (!ZELKGameplaySettings::findProduct(t.ProductIds[k]))
              problems.push_back({at + ".ProductIds[" + std::to_string(k) + "]",
                                  "product " + std::to_string(t.ProductIds[k]) +
                                      " is not in the product list of settings/GameplaySettings.json (" +
                                      std::to_string(count) + " products)"});
          for (int v : t.Coins)
            if (v < 0) problems.push_back({at + ".Coins", "a negative amount"});
          for (int v : t.Diamonds)
            if (v < 0) problems.push_back({at + ".Diamonds", "a negative amount"});
        }
      });
}

void RandomCardGiftGenerator::start() {
  if (SceneObject* d = DoneButton.get()) d->setActive(false);
  // A text linked in the scene wins; the search by object name is made only when the link is
  // empty.
  if (!CardResultShowText)
    if (SceneObject* result = engine().find("RandomCardResult")) CardResultShowText = result->getComponent<Text>();
}

int RandomCardGiftGenerator::tierFor(int level, int totalLevels, int tiers) {
  // The -1 is outside any tier list, so GiveRandomGiftFromTier logs it and shows "No Gift".
  if (tiers <= 0) return -1;
  if (totalLevels <= 0) return 0;  // no level count stored yet: the first tier
  // Divides as doubles because whole-number division would give 0 for each level below the total.
  // Level 5 of 10 with 4 tiers gives 0.5 × 4 = 2, while level 10 of 10 gives 4 and is clamped to
  // 3, the last index.
  const int t = int(std::floor(double(level) / double(totalLevels) * double(tiers)));
  return std::clamp(t, 0, tiers - 1);
}

void RandomCardGiftGenerator::GiveRandomGiftWithSelectedLevel() {
  const int level = prefs().getInt(economy_keys::SelectedLevel);
  const int total = prefs().getInt(economy_keys::TotalLevels);
  logInfo("Selected Tier is ", level, "  Tier ", total);
  GiveRandomGiftFromTier(tierFor(level, total, GetTotalTiersCount()));
}

void RandomCardGiftGenerator::GiveRandomGiftFromTier(int tier) {
  logInfo("Tier ", tier);
  std::string message;
  // The tier can come straight from a caller, so it is checked before indexing. A bad one still
  // runs the steps below, so the message and the done button appear either way.
  if (tier < 0 || tier >= int(Tiers.size())) {
    logError("RandomCardGiftGenerator: no tier ", tier, " among ", Tiers.size());
    message = "No Gift";
  } else {
    message = Tiers[size_t(tier)].GiveRandomGift();
  }
  if (Text* t = CardResultShowText.get()) t->text = message;
  // Hiding the card buttons after the draw keeps the player from picking a second card, as nothing
  // in this method itself refuses another call.
  if (HideButtonsOnGiftGive)
    for (const ObjectRef& b : Buttons)
      if (SceneObject* o = b.get()) o->setActive(false);
  logInfo("Gift Message 1");
  if (SceneObject* d = DoneButton.get()) d->setActive(true);
}

void RandomCardGiftGenerator::GiftMessage() {
  logInfo("Gift Message 2");
  SceneObject* receiver = ObjectToRecieveMessageAfterGiftRecieve.get();
  if (!receiver || Message.empty()) return;
  // The method is looked up by name on each component, so several may receive the call and those
  // without it are passed over.
  for (Component* c : receiver->components())
    if (c->type().method(Message)) c->call(Message);
}

}  // namespace zelk
