/*
 * Plays the part of an ad network for the SDK fronts: starts, loads, shows and banners whose
 * outcomes are drawn from a seeded generator and a fill model. Results are posted to a queue that
 * an engine module empties once a frame, so callers get them after their call has returned. The
 * same module drives the full-screen advert, whose end is reported straight from its advance. A
 * new run clears the shared state and drops the SDK instances, so the next use builds them with
 * fresh settings.
 */
#include "platform/sdk/simulated_network.h"

#include <algorithm>
#include <set>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/direct_ads_sdk.h"
#include "platform/sdk/full_screen_advert.h"
#include "platform/sdk/mediation_sdk.h"
#include "platform/sdk/promo_sdk.h"
#include "platform/sdk/test_advert_view.h"
#include "platform/sdk/video_ads_sdk.h"

namespace zelk {

namespace {
constexpr int kSdkModuleOrder = 160;

// Names of the networks with a banner on screen, shared by all of them; a network has at most one
// entry.
std::set<std::string>& shownBanners() {
  static std::set<std::string> s;
  return s;
}
// Bumped by resetAll: notifications of an earlier run are dropped.
uint64_t& runGeneration() {
  static uint64_t g = 1;
  return g;
}

// The name goes into the seed so that networks draw different sequences in the same run, while the
// same seeds repeat a run exactly.
uint64_t networkSeed(const std::string& name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a over the name
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h ^ (FillModels::seed() * 0x9e3779b97f4a7c15ull) ^ Random::currentSeed();
}
}  // namespace

const char* advertEndName(AdvertEnd e) {
  switch (e) {
    case AdvertEnd::Completed: return "completed";
    case AdvertEnd::Skipped: return "skipped";
    case AdvertEnd::ClosedEarly: return "closed early";
  }
  return "completed";
}

void SdkNotifications::post(double delaySeconds, std::function<void()> fn) {
  // Times count from the last frame's clock. A negative delay is taken as 0, and the running order
  // number settles ties.
  queue_.push_back({now_ + std::max(0.0, delaySeconds), nextOrder_++, std::move(fn)});
}

// The order matters: buttons are read before the advert advances, so a press ends it in the same
// frame, and notifications go last, so they see the advert's state after that.
void SdkNotifications::afterInput(Engine& e) {
  now_ = e.time().unscaledTime();
  // The advert's buttons as virtual buttons, so input scripts and headless runs act on it.
  if (e.input().getButtonDown("AdvertClose")) FullScreenAdvert::close();
  if (e.input().getButtonDown("AdvertSkip")) FullScreenAdvert::skip();
  if (e.input().getButtonDown("AdvertComplete")) FullScreenAdvert::complete();
  FullScreenAdvert::advance(e.time().unscaledDeltaTime());
  syncTestAdvertView(e);
  if (AnalyticsSdk::exists()) AnalyticsSdk::instance().movePendingIfDue();
  // Only what is due now; notifications posted while delivering wait for a later frame.
  std::vector<Item> due;
  // Items not yet due move to the front and the due ones to the end, from where they are taken out
  // before any is called. A callback can thus post to the queue without disturbing the loop.
  auto split = std::stable_partition(queue_.begin(), queue_.end(), [&](const Item& i) { return i.due > now_; });
  std::move(split, queue_.end(), std::back_inserter(due));
  queue_.erase(split, queue_.end());
  std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (auto& i : due) i.fn();
}

SdkNotifications& SdkNotifications::of(Engine& e) {
  if (auto* m = e.module<SdkNotifications>()) return *m;
  auto m = std::make_shared<SdkNotifications>();
  e.addModule(m);
  return *m;
}

// The model and the generator are made from name_, so name_ must be declared before them in the
// class. Settings are read once, here; a reload reaches only networks built after it.
SimulatedNetwork::SimulatedNetwork(std::string name)
    : name_(std::move(name)), model_(FillModels::of(name_)), random_(networkSeed(name_)), alive_(std::make_shared<bool>(true)) {}

double SimulatedNetwork::draw() { return random_.uniform(); }

// Without a current engine the callback is dropped.
void SimulatedNetwork::post(double delay, std::function<void()> fn) {
  Engine* e = Engine::current();
  if (!e) return;
  std::weak_ptr<bool> alive = alive_;
  uint64_t generation = runGeneration();
  SdkNotifications::of(*e).post(delay, [alive, generation, fn = std::move(fn)] {
    // Callbacks hold a plain this, so they run only while the network exists. The generation check
    // also drops those posted before a new run.
    if (!alive.expired() && generation == runGeneration()) fn();
  });
}

void SimulatedNetwork::initialize(const std::string& id, std::function<void(bool, const std::string&)> done) {
  bool ok = !isPlaceholderId(id);
  post(model_.initSeconds, [this, ok, done = std::move(done)] {
    // Set on delivery, not at the call, so loads made before the result arrives fail as not
    // initialised.
    initialized_ = ok;
    if (done) done(ok, ok ? "" : "invalid or unconfigured id");
  });
}

void SimulatedNetwork::load(const std::string& unit, std::function<void(bool, const std::string&)> done) {
  if (!initialized_) {
    post(0, [done = std::move(done)] { if (done) done(false, "not initialised"); });
    return;
  }
  // Drawn at the request, so results depend on the order of the calls and not on delivery times. A
  // placeholder unit takes no draw. With a fill rate of 0.25 a draw of 0.1 fills and 0.3 does not.
  bool filled = !isPlaceholderId(unit) && draw() < model_.fillRate;
  post(model_.loadSeconds, [this, unit, filled, done = std::move(done)] {
    // A count, not a flag: two filled loads allow two shows.
    if (filled) ++loaded_[unit];
    if (done) done(filled, filled ? "" : (isPlaceholderId(unit) ? "unknown ad unit" : "no fill"));
  });
}

bool SimulatedNetwork::isReady(const std::string& unit) const {
  auto it = loaded_.find(unit);
  return it != loaded_.end() && it->second > 0;
}

void SimulatedNetwork::show(const std::string& unit, const std::string& kind, bool rewarded, ShowListener listener) {
  std::string error;
  if (!isReady(unit)) error = "nothing loaded";
  else if (FullScreenAdvert::up()) error = "another advert is showing";
  else if (draw() < model_.showFailRate) error = "show failed";
  if (!error.empty()) {
    // A show that fails by chance uses up the advert; one refused because another is up keeps it
    // for later.
    if (isReady(unit) && error == "show failed") --loaded_[unit];
    post(0, [failed = std::move(listener.failed), error] { if (failed) failed(error); });
    return;
  }
  --loaded_[unit];
  ShownAdvert a;
  a.network = name_;
  a.kind = kind;
  a.rewarded = rewarded;
  a.secondsLeft = model_.advertSeconds;
  a.plannedAt = model_.advertSeconds;
  if (rewarded) {
    double total = model_.rewardedComplete + model_.rewardedSkip + model_.rewardedCloseEarly;
    // With weights 3, 1, 1 the total is 5: a draw of 0.5 gives 2.5 and completes, 0.7 gives 3.5
    // and skips, 0.9 gives 4.5 and closes early. For a 5 second advert the skip comes at 2.5
    // seconds and the early close at 1.25.
    double r = draw() * total;
    if (r >= model_.rewardedComplete + model_.rewardedSkip) {
      a.plannedEnd = AdvertEnd::ClosedEarly;
      a.plannedAt = model_.advertSeconds * 0.25;
    } else if (r >= model_.rewardedComplete) {
      a.plannedEnd = AdvertEnd::Skipped;
      a.plannedAt = model_.advertSeconds * 0.5;
    }
  }
  logInfo("Showing test advert: ", name_, " ", kind);
  FullScreenAdvert::begin(a, [alive = std::weak_ptr<bool>(alive_), ended = std::move(listener.ended)](AdvertEnd end) {
    if (!alive.expired() && ended) ended(end);
  });
  post(0, [started = std::move(listener.started)] { if (started) started(); });
}

void SimulatedNetwork::loadBanner(const std::string& unit, std::function<void(bool, const std::string&)> done) {
  // Cleared at once, so showBanner does nothing until the new result is in.
  bannerLoaded_ = false;
  load(unit, [this, done = std::move(done)](bool ok, const std::string& error) {
    bannerLoaded_ = ok;
    if (done) done(ok, error);
  });
}

void SimulatedNetwork::showBanner() {
  if (!bannerLoaded_) return;
  if (shownBanners().insert(name_).second) logInfo("Showing test banner: ", name_);
}

void SimulatedNetwork::hideBanner() { shownBanners().erase(name_); }
bool SimulatedNetwork::bannerShown() const { return shownBanners().count(name_) > 0; }

// Unlike loadBanner, this leaves the current banner in place while the request runs. No fill takes
// it off the screen, and a later fill only marks it loaded; showBanner has to bring it back.
void SimulatedNetwork::refreshBanner(std::function<void(bool, const std::string&)> done) {
  bool filled = draw() < model_.fillRate;
  post(model_.loadSeconds, [this, filled, done = std::move(done)] {
    bannerLoaded_ = filled;
    if (!filled) hideBanner();
    if (done) done(filled, filled ? "" : "no fill");
  });
}

std::vector<std::string> SimulatedNetwork::visibleBanners() { return {shownBanners().begin(), shownBanners().end()}; }

void SimulatedNetwork::resetAll() {
  shownBanners().clear();
  resetTestAdvertView();
  ++runGeneration();
  // Gives the game back its time scale and volume without calling the advert's end callback.
  FullScreenAdvert::reset();
}

void registerSdkModules() {
  // Runs for each new engine. Settings are forgotten and the SDK instances destroyed together,
  // because an instance that survived would go on with its old model and random sequence.
  Engine::registerModuleFactory(kSdkModuleOrder, [](Engine& e) {
    SimulatedNetwork::resetAll();
    FillModels::reload();
    DirectAdsSdk::reset();
    MediationSdk::reset();
    VideoAdsSdk::reset();
    PromoSdk::reset();
    AnalyticsSdk::reset();
    SdkNotifications::of(e);
  });
}

}  // namespace zelk
