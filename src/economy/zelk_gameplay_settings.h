#pragma once
// The framework's gameplay settings, the asset "GameplaySettings": frame rate and sync, level
// count, level-selection layout, daily reward rules and the product list. One static instance,
// loaded by name on first use; without the asset the defaults hold (60 frames per second without
// sync, 15 levels, a daily reward every 24 hours).
#include <memory>
#include <string>
#include <vector>

#include "economy/product_info.h"
#include "platform/core/field_codec.h"

namespace zelk {

// Passed to the engine as its sync count: 0 no sync, 1 every display refresh, 2 every second one.
enum class vSyncType { DontvSync, EqualOfRefreshRate, HalfOfRefreshRate };
ZELK_ENUM_NAMES(vSyncType, "DontvSync", "EqualOfRefreshRate", "HalfOfRefreshRate");

enum class LevelSelectionButtonsType { SimpleButtons, ScrollableButtons, ExtraOption1, ExtraOption2, ExtraOption3, CustomIndex };
ZELK_ENUM_NAMES(LevelSelectionButtonsType, "SimpleButtons", "ScrollableButtons", "ExtraOption1", "ExtraOption2",
                "ExtraOption3", "CustomIndex");

class ZELKGameplaySettings {
 public:
  static constexpr const char* kResourceName = "GameplaySettings";

  std::vector<ProductInfo> Products;
  vSyncType vSync = vSyncType::DontvSync;
  int TargetFrameRate = 60;  // frames per second
  int TotalLevels = 15;
  LevelSelectionButtonsType ButtonsTypeInLevelSelection = LevelSelectionButtonsType::SimpleButtons;
  int ButtonsTypeInLevelSelectionIndex = 0;
  bool AlwaysShowDailyRewardOnStart = false;
  float HoursToCheckBeforeNextReward = 24.0f;  // hours between two daily rewards
  bool DailyRewards = true;
  std::string MAIN_MENU_NAME = "MainMenu";

  static ZELKGameplaySettings& Instance();
  static void ResetInstance();
  static ZELKGameplaySettings& LoadFromText(const std::string& text);

  static int getTargetFrameRate() { return Instance().TargetFrameRate; }
  static int getTotalNoOfLevels() { return Instance().TotalLevels; }
  static vSyncType getvSyncType() { return Instance().vSync; }
  static bool getAlwaysShowDailyRewardOnStart() { return Instance().AlwaysShowDailyRewardOnStart; }
  static float getHoursToCheckBeforeNextReward() { return Instance().HoursToCheckBeforeNextReward; }
  static bool getDailyRewardsAllowed() { return Instance().DailyRewards; }
  static int getButtonsTypeInLevelSelectionIndex() { return Instance().ButtonsTypeInLevelSelectionIndex; }
  static const std::string& getMAIN_MENU_NAME() { return Instance().MAIN_MENU_NAME; }
  static void SetMAIN_MENU_NAME(const std::string& name) { Instance().MAIN_MENU_NAME = name; }
  static void SetSelectionScreenButtonsType(LevelSelectionButtonsType kind) {
    Instance().ButtonsTypeInLevelSelection = kind;
  }
  // The product list with every owned count reloaded from the preference store, in list order.
  static std::vector<ProductInfo>& getProducts();
  // Gives each product its position in the list as its id.
  static void RefreshProductIds();
  // The product with id `id`, or null (the list is not reloaded from the store).
  static ProductInfo* findProduct(int id);
  // What is wrong with the product list, each naming the settings file and the entry ("" when
  // nothing): an id that is not the entry's position, a negative price or amount. Scenes whose
  // components give products fail to load while this is not empty.
  static std::vector<std::string> productListProblems();

  static void bind(RecordBuilder<ZELKGameplaySettings>& b);

 private:
  static std::unique_ptr<ZELKGameplaySettings>& slot();
};

}  // namespace zelk
