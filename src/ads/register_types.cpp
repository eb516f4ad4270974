#include "ads/ad_initializer.h"
#include "ads/ads_test_scene.h"
#include "ads/banner_display_manager.h"
#include "ads/icon_ad_handler.h"
#include "ads/rating_system.h"
#include "ads/start_up_dialogs.h"
#include "platform/core/engine.h"

namespace zelk {

namespace {
constexpr int kAdRunStateOrder = 910;
}

void registerAdsTypes() {
  registerTypes<AdInitializer, BannerDisplayManager, PrivacyPolicyCheck, InformationDialogueCheck, UpdateDialogueShowTest,
                PrivacyPolicyHandler, InformationDialogueHandler, UpdateDialogueHandler, AdCallingTest, AdsTestSceneHandler,
                IconAdHandler, IconAdPosition, RatingSystem, RatingDialogueHandler>();
  // A new engine is a new run: the start-up happens again on the first main-menu entry.
  Engine::registerModuleFactory(kAdRunStateOrder, [](Engine&) {
    AdInitializer::ResetRunState();
    RatingSystem::ResetRunState();
  });
}

}  // namespace zelk
