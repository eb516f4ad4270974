#pragma once
// The advert test scene: one button per advert point, per network interstitial, banner and
// rewarded video, banner show and hide, a manual start of the video ads adapter, the mediation
// and direct ads banners without the orchestration, and the mediation debugger.
#include "platform/core/component.h"

namespace zelk {

class AdCallingTest : public Component {
  ZELK_COMPONENT(AdCallingTest)
 public:
  void InitVideoAds();
  void ShowMediationBannerDirectly();
  void ShowDirectAdsBannerDirectly();
  void ShowMediationDebugger();
  // A static operation of the orchestration as a button operation.
  template <void (*F)()>
  void call() { F(); }
  static void bind(TypeBuilder<AdCallingTest>& b);
};

class AdsTestSceneHandler : public Component {
  ZELK_COMPONENT(AdsTestSceneHandler)
 public:
  void BackButtonPressed();
  static void bind(TypeBuilder<AdsTestSceneHandler>& b);
};

}  // namespace zelk
