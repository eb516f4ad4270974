#pragma once
// Preference-store keys of the economy, exactly as stored.
#include <string>

namespace zelk::economy_keys {

inline constexpr const char* TotalCoins = "TotalCoins";                                  // int, coin balance
inline constexpr const char* TotalDiamonds = "TotalDiamonds";                            // int, diamond balance
inline constexpr const char* ProductBackScene = "ProductBackScene";                      // text, scene after the shop
inline constexpr const char* LastSavedTime = "LastSavedTime";                            // text, last daily claim
inline constexpr const char* NextDailyRewardToShowIndex = "NextDailyRewardToShowIndex";  // int, next in the cycle
inline constexpr const char* DailyRewardToShowNow = "DailyRewardToShowNow";              // int, claimable, -1 none
inline constexpr const char* SelectedLevel = "SelectedLevel";
inline constexpr const char* TotalLevels = "TotalLevels";

// "Product" + product id: owned count of that product.
inline std::string product(int id) { return "Product" + std::to_string(id); }

}  // namespace zelk::economy_keys
