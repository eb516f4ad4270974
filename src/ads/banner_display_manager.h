#pragma once
// Re-asserts a scene's banner choice every few seconds, so a banner that failed to load is tried
// again and one that an SDK showed on its own is hidden again.
#include "platform/core/component.h"

namespace zelk {

class BannerDisplayManager : public Component {
  ZELK_COMPONENT(BannerDisplayManager)
 public:
  enum class BannerDisplay { Show, Hiden };
  BannerDisplay Display = BannerDisplay::Show;
  float RefreshRate = 5;  // seconds of game time between two refreshes

  void start() override;
  void RefreshBannerDisplay();
  static void bind(TypeBuilder<BannerDisplayManager>& b);
};
ZELK_ENUM_NAMES(BannerDisplayManager::BannerDisplay, "Show", "Hiden");

}  // namespace zelk
