/*
 * Keeps one gameplay settings record in memory, filled from a JSON asset on first use or from text
 * handed in. Both routes start from a record holding its defaults, read the fields through the
 * table made by `bind`, then run the same range check before a caller gets the result. The product
 * helpers work on that live record, and their changes stay in memory.
 */
#include "economy/zelk_gameplay_settings.h"

#include "economy/settings_file.h"
#include "platform/core/log.h"

namespace zelk {

void ZELKGameplaySettings::bind(RecordBuilder<ZELKGameplaySettings>& b) {
  using S = ZELKGameplaySettings;
  // The defaults given here repeat the member initialisers in the header, so a change to one
  // belongs in both.
  b.field("Products", &S::Products)
      .field("vSync", &S::vSync, vSyncType::DontvSync)
      .field("TargetFrameRate", &S::TargetFrameRate, 60)
      .field("TotalLevels", &S::TotalLevels, 15)
      .field("ButtonsTypeInLevelSelection", &S::ButtonsTypeInLevelSelection, LevelSelectionButtonsType::SimpleButtons)
      .field("ButtonsTypeInLevelSelectionIndex", &S::ButtonsTypeInLevelSelectionIndex, 0)
      .field("AlwaysShowDailyRewardOnStart", &S::AlwaysShowDailyRewardOnStart, false)
      .field("HoursToCheckBeforeNextReward", &S::HoursToCheckBeforeNextReward, 24.0f)
      .field("DailyRewards", &S::DailyRewards, true)
      .field("MAIN_MENU_NAME", &S::MAIN_MENU_NAME, std::string("MainMenu"));
}

// A function-local static is built on the first call, so the slot is ready whichever code asks
// first.
std::unique_ptr<ZELKGameplaySettings>& ZELKGameplaySettings::slot() {
  static std::unique_ptr<ZELKGameplaySettings> instance;
  return instance;
}

namespace {
// Takes the record as an argument instead of calling `Instance()`, because `LoadFromText` checks a
// record that is not in the slot yet. One entry can add several messages: at index 2 with id 5 and
// a price of -1 it gives two.
std::vector<std::string> productProblemsOf(const ZELKGameplaySettings& s) {
  const std::string file = settingsResourcePath(ZELKGameplaySettings::kResourceName);
  std::vector<std::string> out;
  for (size_t i = 0; i < s.Products.size(); ++i) {
    const ProductInfo& p = s.Products[i];
    const std::string entry = file + ": Products[" + std::to_string(i) + "] (\"" + p.ProductName + "\")";
    if (p.ProductId != int(i))
      out.push_back(entry + ": ProductId " + std::to_string(p.ProductId) + " must be its position " + std::to_string(i));
    if (p.AmmountToAddWhenPurchased < 1)
      out.push_back(entry + ": AmmountToAddWhenPurchased must be 1 or more");
    if (p.PriceInCoins < 0 || p.PriceInDiamonds < 0) out.push_back(entry + ": a price is negative");
  }
  return out;
}

// Values that would break the game if taken as they stand go back to their defaults.
void checkRanges(ZELKGameplaySettings& s) {
  const std::string file = settingsResourcePath(ZELKGameplaySettings::kResourceName);
  if (s.TotalLevels < 0) {
    logError(file, ": TotalLevels ", s.TotalLevels, " is negative; the default 15 is used");
    s.TotalLevels = 15;
  }
  // Written as a negated comparison so that NaN, which fails every comparison, also falls back to
  // 24.
  if (!(s.HoursToCheckBeforeNextReward >= 0)) {
    logError(file, ": HoursToCheckBeforeNextReward must be 0 or more; the default 24 is used");
    s.HoursToCheckBeforeNextReward = 24;
  }
  // Product faults are only logged; the entries keep their values.
  for (const std::string& p : productProblemsOf(s)) logError(p);
}
}  // namespace

ZELKGameplaySettings& ZELKGameplaySettings::Instance() {
  auto& s = slot();
  if (!s) {
    // The slot is filled before loading, and the load result is ignored because a missing or
    // faulty asset still leaves a usable record.
    s = std::make_unique<ZELKGameplaySettings>();
    loadSettingsAsset(kResourceName, recordTypeOf<ZELKGameplaySettings>(), s.get());
    checkRanges(*s);
  }
  return *s;
}

// Destroys the record, so references and product pointers taken from it earlier dangle.
void ZELKGameplaySettings::ResetInstance() { slot().reset(); }

ZELKGameplaySettings& ZELKGameplaySettings::LoadFromText(const std::string& text) {
  auto s = std::make_unique<ZELKGameplaySettings>();
  readSettingsText(kResourceName, text, recordTypeOf<ZELKGameplaySettings>(), s.get());
  checkRanges(*s);
  // The old record is replaced only after the new one has been read and checked; references into
  // the old one end here.
  slot() = std::move(s);
  return *slot();
}

std::vector<ProductInfo>& ZELKGameplaySettings::getProducts() {
  auto& list = Instance().Products;
  for (ProductInfo& p : list) p.RefreshPurchasedCount();
  return list;
}

// With duplicate ids the first in list order wins. The pointer aims into the vector, so it lasts
// only until the list reallocates or the instance is replaced.
ProductInfo* ZELKGameplaySettings::findProduct(int id) {
  for (ProductInfo& p : Instance().Products)
    if (p.ProductId == id) return &p;
  return nullptr;
}

// Worked out afresh on each call, so it reflects edits such as `RefreshProductIds`.
std::vector<std::string> ZELKGameplaySettings::productListProblems() { return productProblemsOf(Instance()); }

void ZELKGameplaySettings::RefreshProductIds() {
  auto& list = Instance().Products;
  for (size_t i = 0; i < list.size(); ++i) list[i].ProductId = int(i);
}

}  // namespace zelk
