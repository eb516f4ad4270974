// The request side of AdInitializer: advert points, interstitial pipeline with failover, icon
// requests and banners.
#include "ads/ad_initializer.h"

#include "ads/ad_adapters.h"
#include "ads/advertisement_handler.h"
#include "ads/ad_reporting.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/promo_sdk.h"
#include "platform/store/preferences.h"

namespace zelk {

// Turns moments of the game's flow into advert requests and looks for a network that can serve
// them. An advert point asks AdvertisementHandler for a kind, passes the minimum-delay test once,
// and then reaches that network's method. A network with nothing ready counts a failure and hands
// over to the next one, so the methods call each other recursively until an advert is shown or the
// failure counter stops them. Banners follow the same pattern with their own counter and order,
// and without the delay test. The counters and the time of the last request are static, so all
// callers share them.
const char* advertisementEventName(AdvertisementEventType e) {
  static constexpr auto names = zelkEnumNames(static_cast<AdvertisementEventType*>(nullptr));
  size_t i = size_t(e);
  return i < names.size() ? names[i] : "Default";
}

// A value outside the table gives "NONE" instead of reading past its end.
const char* advertisementTypeName(AdvertisementType t) {
  static constexpr auto names = zelkEnumNames(static_cast<AdvertisementType*>(nullptr));
  size_t i = size_t(t);
  return i < names.size() ? names[i] : "NONE";
}

namespace {
using E = AdvertisementEventType;
using T = AdvertisementType;

// Game time, not wall-clock time; without an engine it is 0.
double gameSeconds() {
  Engine* e = Engine::current();
  return e ? e->time().time() : 0;
}
// Closes the session that ShowGamePlayStartAdd opens, so both must use the same name. Completing,
// failing and leaving for the main menu end it; pausing does not.
void endSession() {
  AnalyticsSession::end("GameplayStart Session");
}
}  // namespace

// ----- Advert points -----

void AdInitializer::ShowGameStartedAdd() {
  logInfo("Game start");
  ShowAdWithEventType(E::GameStart);
  ShowIconAdWithEventType(E::GameStart);
}
void AdInitializer::ShowStartButtonPressAdd() {
  ShowAdWithEventType(E::PlayButtonPress);
  RatingEvents::report("StartButtonPress");
  ShowIconAdWithEventType(E::PlayButtonPress);
}
void AdInitializer::ShowSelectionScreenEntredAd() {
  ShowAdWithEventType(E::SelectionScene);
  ShowIconAdWithEventType(E::SelectionScene);
}
// The level in the analytics event is read from the stored SelectedLevel, so that preference must
// be written before this call.
void AdInitializer::ShowGamePlayStartAdd() {
  RatingEvents::report("GameStart");
  LogAnalyticsEvent("GamePlay Start " + std::to_string(prefs().getInt("SelectedLevel")));
  ShowAdWithEventType(E::GameplayStart);
  AnalyticsSession::start("GameplayStart Session");
  ShowIconAdWithEventType(E::GameplayStart);
}
void AdInitializer::ShowGamePausedAdd() {
  ShowAdWithEventType(E::GamePause);
  ShowIconAdWithEventType(E::GamePause);
}
void AdInitializer::ShowGameCompleteScreenAdd() {
  RatingEvents::report("GameComplete");
  ShowAdWithEventType(E::GameComplete);
  ShowIconAdWithEventType(E::GameComplete);
  endSession();
}
void AdInitializer::ShowGameFaillScreenAdd() {
  RatingEvents::report("GameFail");
  ShowAdWithEventType(E::GameFail);
  ShowIconAdWithEventType(E::GameFail);
  endSession();
}
void AdInitializer::ShowBackToMainMenuScreenAdd() {
  ShowAdWithEventType(E::GameplayHome);
  ShowIconAdWithEventType(E::GameplayHome);
  endSession();
}
void AdInitializer::ShowMainMenuExitDialogueAdd() {
  ShowAdWithEventType(E::MainMenuExitDialogue);
  RatingEvents::report("MainMenuExit");
  ShowIconAdWithEventType(E::MainMenuExitDialogue);
}
void AdInitializer::ShowGameplayExitDialogueAdd() {
  ShowAdWithEventType(E::GameplayExitDialogue);
  RatingEvents::report("GameplayExit");
  ShowIconAdWithEventType(E::GameplayExitDialogue);
}

// ----- Interstitial pipeline -----

void AdInitializer::ShowAdWithEventType(AdvertisementEventType event) {
  // No space between the two parts: the line reads "Trying To Show AdGamePause".
  logInfo("Trying To Show Ad", advertisementEventName(event));
  // Each advert point starts with a full set of attempts; otherwise failures left over from an
  // earlier point would shorten this search.
  CurrentFailureIndex = 0;
  LogAdvertPointEvent(event);
  ShowAdWithAdEvent(AdvertisementHandler::GetInstance().GetAdTypeToShowAtAdEvent(event));
}

void AdInitializer::ShowAdWithAdEvent(AdvertisementType kind) {
  logInfo("Trying To Show Ad", advertisementTypeName(kind));
  // NONE leaves before the delay test, so a point that has no advert does not use up the interval
  // for the next one.
  if (kind == T::NONE) {
    ShowAdWithAdEventUnconditionally(kind);
    return;
  }
  logInfo("showing any add");
  double now = gameSeconds();
  // A negative LastTime means nothing has been requested yet, and the wait then counts from game
  // time 0. With a delay of 30, a first request at 20 s is refused with 10 s to go; one at 40 s
  // passes, and the next must come after 70 s.
  double elapsed = LastTime < 0 ? now : now - LastTime;
  if (elapsed > AD_SHOW_DELAY) {
    // Stamped before any network is tried, so a request that ends without an advert still starts a
    // new interval.
    LastTime = now;
    logInfo("Time Difference Between Last Ad Call is ", elapsed, " AD_SHOW_DELAY ", AD_SHOW_DELAY);
    ShowAdWithAdEventUnconditionally(kind);
  } else {
    logInfo("Cannot Show Ad This Time. Please Wait ", AD_SHOW_DELAY - elapsed, " (s)");
  }
}

// Failover re-enters here rather than in ShowAdWithAdEvent: LastTime has just been set, so the
// delay test would refuse the second network. Kinds without a case, such as NONE and IconAd, show
// nothing.
void AdInitializer::ShowAdWithAdEventUnconditionally(AdvertisementType kind) {
  logInfo("Trying To Show Ad", advertisementTypeName(kind));
  switch (kind) {
    case T::AdUnitNetwork: ShowAdUnitNetworkInterstitial(); break;
    case T::PromoNetwork: ShowPromoInterstitial(); break;
    case T::DirectAds: ShowDirectAdsInterstitial(); break;
    case T::Mediation: ShowMediationInterstitial(); break;
    case T::ZoneNetwork: ShowZoneNetworkInterstitial(); break;
    case T::VideoAds: ShowVideoAdsInterstitial(); break;
    default: break;
  }
}

// Treats FailureStack as a ring: with DirectAds, Mediation, VideoAds, a failed Mediation leads to
// VideoAds and a failed VideoAds back to DirectAds. A repeated kind matches at its first place. A
// kind that is not listed, or an empty list, gives VideoAds, and the modulo is never reached with
// size 0.
AdvertisementType AdInitializer::FindNextAdEventToShowOnAdEventFailure(AdvertisementType kind) {
  const auto& order = AdvertisementHandler::GetInstance().FailureStack;
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == kind) return order[(i + 1) % order.size()];
  return T::VideoAds;
}

void AdInitializer::ShowAdOnAdFailure(AdvertisementType kind) {
  AdvertisementType next = FindNextAdEventToShowOnAdEventFailure(kind);
  logInfo("Next Ad To Show After Failure of ", advertisementTypeName(kind), " is ", advertisementTypeName(next));
  ShowAdWithAdEventUnconditionally(next);
}

// Counts as well as tests, so call it exactly once per failed network. With a limit of 10,
// failures 1 to 9 return true and the tenth returns false, so at most ten attempts are made, the
// first included.
bool AdInitializer::IncrementAndTestFailure() {
  ++CurrentFailureIndex;
  logInfo("Ads Failed Till Now ", CurrentFailureIndex);
  return CurrentFailureIndex < TotalFailuresToTest;
}

namespace {
// Counts the failure and moves on. Any load for the failed network must be requested by the
// caller.
void failOver(AdvertisementType kind) {
  if (AdInitializer::IncrementAndTestFailure()) AdInitializer::ShowAdOnAdFailure(kind);
  else logInfo("Reached Failure Limit, NO AD SHOWN");
}
}  // namespace

void AdInitializer::ShowDirectAdsInterstitial() {
  logInfo("Trying Direct Ads Interstitial");
  DirectAdsHandler& h = DirectAdsHandler::Instance();
  if (h.isAdLoaded) {
    logInfo("Showing Direct Ads Interstitial");
    h.ShowAd();
    return;
  }
  // Requested before failing over, so the load is asked for even when the failure limit has been
  // reached.
  h.LoadAd();
  failOver(T::DirectAds);
}

void AdInitializer::ShowMediationInterstitial() {
  logInfo("Trying Mediation Interstitial");
  MediationAdHandler& h = MediationAdHandler::Instance();
  if (h.IsInterstitialReady()) {
    logInfo("Has Interstitial");
    h.ShowInterstitial();
    // Showing uses up the loaded advert, so the next one is requested at once.
    h.LoadInterstitial();
    return;
  }
  // ShowAdOnAdFailure returns only after the rest of the search has run, so this load request
  // comes after the other networks' attempts. At the limit no load is requested.
  if (IncrementAndTestFailure()) {
    ShowAdOnAdFailure(T::Mediation);
    h.LoadInterstitial();
  } else {
    logInfo("Reached Failure Limit, NO AD SHOWN");
  }
}

void AdInitializer::ShowVideoAdsInterstitial() {
  logInfo("Trying Video Ads Interstitial");
  if (VideoAdHandler::HasCachedVideoAd()) {
    VideoAdHandler::ShowVideoAd();
    return;
  }
  // Here the load is requested before moving on, but only while attempts remain.
  if (IncrementAndTestFailure()) {
    VideoAdHandler::LoadVideoAd();
    ShowAdOnAdFailure(T::VideoAds);
  } else {
    logInfo("Reached Failure Limit, NO AD SHOWN");
  }
}

void AdInitializer::ShowPromoInterstitial() {
  PromoSdk& p = PromoSdk::instance();
  if (p.HasInterstitial(PromoSdk::kDefaultLocation)) {
    p.ShowInterstitial(PromoSdk::kDefaultLocation);
    return;
  }
  // Cached before the failure is counted, so a later request may find an advert even if this
  // search stops here.
  p.CacheInterstitial(PromoSdk::kDefaultLocation);
  if (IncrementAndTestFailure()) {
    logInfo("Caching Promo Interstitial");
    ShowAdOnAdFailure(T::PromoNetwork);
  } else {
    logInfo("Reached Failure Limit, NO AD SHOWN");
  }
}

// These two kinds have nothing to show: choosing one costs an attempt and passes straight to the
// next network.
void AdInitializer::ShowAdUnitNetworkInterstitial() { failOver(T::AdUnitNetwork); }
void AdInitializer::ShowZoneNetworkInterstitial() { failOver(T::ZoneNetwork); }

// ----- Icon adverts -----

void AdInitializer::ShowIconAdWithEventType(AdvertisementEventType event) {
  // Icons are decided separately from interstitials, so neither the delay nor the failure counter
  // holds them back.
  if (AdvertisementHandler::GetInstance().TestExistanceIconAdAtAdEvent(event)) ShowIconAd();
}

void AdInitializer::ShowIconAd() {
  // Without icons there is nothing to show or to open.
  if (Icons.empty()) return;
  // The template belongs to the main menu's component, so a scene without that component shows no
  // icon.
  SceneObject* tmpl = intance ? intance->IconAdGO.get() : nullptr;
  Engine* e = Engine::current();
  if (!tmpl || !e) return;
  // Beside its template: the template's canvas draws it.
  SceneObject* copy = e->instantiate(*tmpl, tmpl->parent());
  // Activated explicitly, so the template itself can stay inactive.
  copy->setActive(true);
  logInfo("Showing Icon Ads");
}

// ----- Banner -----

void AdInitializer::ShowBannerView() {
  logInfo("-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=");
  logInfo("Show Banner View");
  // Separate from CurrentFailureIndex, so banner and interstitial searches don't use up each
  // other's attempts.
  CurrentBannerFailureIndex = 0;
  ShowBannerAdWithAdEventUnconditionally(T::DirectAds);
}

void AdInitializer::ShowBannerAdWithAdEventUnconditionally(AdvertisementType kind) {
  logInfo("Trying To Show Ad", advertisementTypeName(kind));
  switch (kind) {
    case T::DirectAds: ShowDirectAdsBannerView(); break;
    case T::Mediation: ShowMediationBannerView(); break;
    case T::VideoAds: ShowVideoAdsBannerView(); break;
    default: break;
  }
}

// The banner order is fixed here and ignores FailureStack. Kinds without a successor give NONE,
// which shows nothing.
AdvertisementType AdInitializer::FindNextBannerAdEventToShowOnAdEventFailure(AdvertisementType kind) {
  switch (kind) {
    case T::AdUnitNetwork: return T::ZoneNetwork;
    case T::PromoNetwork: return T::VideoAds;
    case T::DirectAds: return T::Mediation;
    case T::Mediation: return T::AdUnitNetwork;
    case T::ZoneNetwork: return T::PromoNetwork;
    case T::VideoAds: return T::DirectAds;
    default: return T::NONE;
  }
}

bool AdInitializer::IncrementAndTestBannerFailure() {
  ++CurrentBannerFailureIndex;
  logInfo("Banner Ads Failed Till Now ", CurrentBannerFailureIndex);
  return CurrentBannerFailureIndex < TotalBannerFailuresToTest;
}

// Unlike ShowAdOnAdFailure, this counts the failure itself; a caller that also called
// IncrementAndTestBannerFailure would count it twice.
void AdInitializer::ShowBannerAdOnAdFailure(AdvertisementType kind) {
  if (!IncrementAndTestBannerFailure()) {
    logInfo("Reached Failure Limit, NO AD SHOWN");
    return;
  }
  AdvertisementType next = FindNextBannerAdEventToShowOnAdEventFailure(kind);
  logInfo("Next Banner Ad To Show After Failure of ", advertisementTypeName(kind), " is ", advertisementTypeName(next));
  ShowBannerAdWithAdEventUnconditionally(next);
}

void AdInitializer::ShowDirectAdsBannerView() {
  DirectAdsHandler& h = DirectAdsHandler::Instance();
  logInfo("Direct Ads Banner Loaded ", h.isBannerAdLoaded ? "True" : "False");
  if (h.isBannerAdLoaded) {
    h.ShowBannerAd();
    return;
  }
  // Withdrawn before the next network is tried, so that two networks are not asked for a banner at
  // once.
  h.HideBannerAd();
  h.LoadBanner();
  ShowBannerAdOnAdFailure(T::DirectAds);
}

void AdInitializer::ShowMediationBannerView() {
  MediationAdHandler& h = MediationAdHandler::Instance();
  logInfo("Mediation Banner Loaded ", h.isBannerAdLoaded ? "True" : "False");
  if (h.isBannerAdLoaded) {
    h.ShowBanner();
    return;
  }
  // The mediation adapter offers no banner load to call, so a miss only withdraws the request and
  // moves on.
  h.HideBanner();
  ShowBannerAdOnAdFailure(T::Mediation);
}

void AdInitializer::ShowVideoAdsBannerView() {
  // Read once, so the log line and the branch agree.
  bool loaded = VideoAdHandler::HasCachedBannerAd();
  logInfo("Video Ads Banner Loaded ", loaded ? "True" : "False");
  if (loaded) {
    VideoAdHandler::ShowBannerAd();
    return;
  }
  VideoAdHandler::HideBannerAd();
  VideoAdHandler::LoadBannerAd();
  ShowBannerAdOnAdFailure(T::VideoAds);
}

// No record is kept of which network's banner is showing, so all three adapters are told to hide
// theirs.
void AdInitializer::HideBannerView() {
  MediationAdHandler::Instance().HideBanner();
  DirectAdsHandler::Instance().HideBannerAd();
  VideoAdHandler::HideBannerAd();
}

void AdInitializer::bind(TypeBuilder<AdInitializer>& b) {
  // The strings are the names that scenes and delayed calls bind to, so they must keep their
  // spelling even if a method is renamed. The two exit dialogue points have no button twin and are
  // not bound.
  b.field("IconAdGO", &AdInitializer::IconAdGO)
      .method("FinishStartUp", &AdInitializer::FinishStartUp)
      .method("ShowGameStartedAddNonStatic", &AdInitializer::ShowGameStartedAddNonStatic)
      .method("ShowStartButtonPressAddNonStatic", &AdInitializer::ShowStartButtonPressAddNonStatic)
      .method("ShowSelectionScreenEntredAdNonStatic", &AdInitializer::ShowSelectionScreenEntredAdNonStatic)
      .method("ShowGamePlayStartAddNonStatic", &AdInitializer::ShowGamePlayStartAddNonStatic)
      .method("ShowGamePausedAddNonStatic", &AdInitializer::ShowGamePausedAddNonStatic)
      .method("ShowGameCompleteScreenAddNonStatic", &AdInitializer::ShowGameCompleteScreenAddNonStatic)
      .method("ShowGameFaillScreenAddNonStatic", &AdInitializer::ShowGameFaillScreenAddNonStatic)
      .method("ShowBackToMainMenuScreenAddNonStatic", &AdInitializer::ShowBackToMainMenuScreenAddNonStatic)
      .method("HideBannerViewNonStatic", &AdInitializer::HideBannerViewNonStatic);
}

}  // namespace zelk
