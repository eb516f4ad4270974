/*
 * Mirrors the state of the simulated SDKs as scene objects, one canvas for the full-screen advert
 * and one for the banners. Each sync call compares that state with the held references: it builds
 * a view when one is needed and gone, destroys it when nothing is shown, and otherwise only
 * updates its changing label. The buttons act on the advert state, not on the view, so their
 * effect appears at a later sync.
 */
#include "platform/sdk/test_advert_view.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/sdk/full_screen_advert.h"
#include "platform/sdk/simulated_network.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zelk {

namespace {
constexpr const char* kAdvertView = "TestAdvertView";
constexpr const char* kBannerView = "TestBannerView";
constexpr int kAdvertSortOrder = 30000;  // above every canvas of the game
constexpr int kBannerSortOrder = 29000;
constexpr float kBannerHeight = 50;      // canvas units of the 800 x 600 reference

SceneObject* canvasObject(Engine& e, const char* name, int sortOrder) {
  SceneObject* o = e.createObject(name);
  auto* c = o->addComponent<Canvas>();
  c->sortOrder = sortOrder;
  c->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  c->referenceResolution = {800, 600};
  c->matchWidthOrHeight = 0.5f;
  return o;
}

// Equal anchors pin the object to one point of its parent, so `size` is its whole size; anchors
// that differ stretch it, and a size of 0 on that axis adds nothing to the stretch.
RectTransform* place(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
  auto* r = o.addComponent<RectTransform>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return r;
}

// The box grows with the font: size 40 gives a height of 64 units, and the width of 760 stays
// within the 800 unit reference.
Text* label(Engine& e, SceneObject& parent, const char* name, Vec2 position, int size, const std::string& text) {
  SceneObject* o = e.createObject(name, &parent);
  place(*o, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {760, float(size) * 1.6f});
  auto* t = o->addComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = Color(1, 1, 1, 1);
  return t;
}

// `act` is a plain function pointer, so the listener holds no reference to the view or the advert.
// Its bool result is dropped.
void button(Engine& e, SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, const char* text, bool (*act)()) {
  SceneObject* o = e.createObject(name, &parent);
  place(*o, anchor, anchor, position, {140, 48});
  o->addComponent<Image>()->color = Color(0.9f, 0.9f, 0.92f, 1);
  o->addComponent<Button>()->onClick.addListener([act](const Variant&) { act(); });
  Text* t = label(e, *o, "Label", {0, 0}, 22, text);
  t->color = Color(0.1f, 0.1f, 0.12f, 1);
  // Narrows the label from its 760 unit default to the button's own size.
  t->object().getComponent<RectTransform>()->sizeDelta = {140, 48};
}

std::string countdownText(const ShownAdvert& a) {
  if (a.secondsLeft <= 0) return "Advert finished";
  // Rounding up keeps a running countdown from reading 0: 4.2 seconds left shows 5 s and 0.3 shows
  // 1 s.
  return (a.rewarded ? "Reward in " : "Closes in ") + std::to_string(int(std::ceil(a.secondsLeft))) + " s";
}

// The views and their changing label, held so that a frame never searches the scene for them.
ObjectRef advertView, bannerView;
Ref<Text> countdownLabel, bannerLabel;

// Network, kind, backdrop colour and the Skip button are set only when the view is built; after
// that, just the countdown follows the advert.
void syncAdvert(Engine& e) {
  SceneObject* view = advertView.get();
  const ShownAdvert* a = FullScreenAdvert::current();
  if (!a) {
    // The view may be gone already after a scene change, so only a live one is destroyed, while
    // the reference is cleared either way.
    if (view) e.destroy(view);
    advertView.reset();
    return;
  }
  if (!view) {
    view = canvasObject(e, kAdvertView, kAdvertSortOrder);
    SceneObject* back = e.createObject("Backdrop", view);
    place(*back, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    back->addComponent<Image>()->color = a->rewarded ? Color(0.35f, 0.15f, 0.45f, 1) : Color(0.1f, 0.25f, 0.45f, 1);
    label(e, *view, "Network", {0, 120}, 40, a->network);
    label(e, *view, "Kind", {0, 60}, 30, a->kind);
    label(e, *view, "TestAdvert", {0, 0}, 28, "Test advert");
    countdownLabel = label(e, *view, "Countdown", {0, -70}, 26, countdownText(*a));
    button(e, *view, "Close", {1, 1}, {-80, -34}, "Close", &FullScreenAdvert::close);
    if (a->rewarded) button(e, *view, "Skip", {0.5f, 0}, {0, 50}, "Skip", &FullScreenAdvert::skip);
    advertView = view;
  }
  if (Text* t = countdownLabel.get()) t->text = countdownText(*a);
}

// All visible banners share one strip: entries A and B read "Test banner: A B".
void syncBanners(Engine& e) {
  SceneObject* view = bannerView.get();
  std::vector<std::string> banners = SimulatedNetwork::visibleBanners();
  if (banners.empty()) {
    if (view) e.destroy(view);
    bannerView.reset();
    return;
  }
  std::string text = "Test banner:";
  for (const auto& b : banners) text += " " + b;
  if (!view) {
    view = canvasObject(e, kBannerView, kBannerSortOrder);
    SceneObject* strip = e.createObject("Strip", view);
    // Anchored along the top edge at full width, with its position half its height down (-25 for
    // 50 units).
    place(*strip, {0, 1}, {1, 1}, {0, -kBannerHeight / 2}, {0, kBannerHeight});
    strip->addComponent<Image>()->color = Color(0.95f, 0.8f, 0.2f, 1);
    Text* t = label(e, *strip, "Label", {0, 0}, 24, text);
    t->color = Color(0.1f, 0.1f, 0.1f, 1);
    bannerLabel = t;
    bannerView = view;
  }
  // Written only when the list of banners changed, so an unchanged strip is left untouched.
  if (Text* t = bannerLabel.get(); t && t->text != text) t->text = text;
}
}  // namespace

// Drops the references without destroying anything, so the next sync builds its views anew.
void resetTestAdvertView() {
  advertView.reset();
  bannerView.reset();
  countdownLabel.reset();
  bannerLabel.reset();
}

void syncTestAdvertView(Engine& e) {
  syncAdvert(e);
  syncBanners(e);
}

}  // namespace zelk
