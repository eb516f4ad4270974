// Keyboard and gamepad navigation of the UI, part of the UI module's phase 1.
//
// When a screen is a menu: the top-most panel that takes pointers and covers the whole screen
// (a dimmer behind a dialog, a pause or result screen, a menu background) has usable controls
// drawn above it. Only then do the arrows / WASD, the d-pad and the left stick ("UIHorizontal",
// "UIVertical") move the focus, Space submits and gamepad B ("Cancel") acts as the back key. While
// driving no such panel is shown, so the HUD never takes the arrows or Space from the car.
//
// Focus: when a menu shows and the focus is not on one of its controls, the control marked
// `selectOnOpen` (else the top-most, then left-most) is focused. A `selectOnOpen` control on a
// panel that is not a menu (a tip over the driving view) is focused too, for Return and gamepad A
// ("Submit") only. A step moves to the nearest control whose centre lies in that direction.
// Submit does what a pointer click does (the same event list, so the same sounds). A button
// with a `shortcut` virtual button is pressed by it while no menu panel covers the button.
#include <cmath>
#include <limits>

#include "platform/core/scene_object.h"
#include "platform/core/screen.h"
#include "platform/input/default_bindings.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_module.h"

namespace zelk {

namespace {

struct Candidate {
  Selectable* control;
  Vec2 center;
};

// Whether the node's rectangle covers the whole screen (a pixel of slack for rounding).
bool coversScreen(const UiNode& n) {
  Rect b = n.rect->screenBounds();
  float w = float(Screen::width()), h = float(Screen::height());
  return b.x <= 1 && b.y <= 1 && b.xMax() >= w - 1 && b.yMax() >= h - 1;
}

// The node's control if a pointer could use it now: shown, enabled, interactable, not under a
// group that lets pointers through or fades it out. `wanted` is checked before the walk up the
// panel groups, which only a few controls need.
template <class Wanted>
Selectable* usableControl(const UiNode& n, Wanted wanted) {
  Selectable* s = n.selectable;
  if (!s || !n.blocksRaycasts || n.alpha <= 0 || !wanted(*s)) return nullptr;
  if (!s->isActiveAndEnabled() || !s->isInteractable()) return nullptr;
  return s;
}

// The held direction: one unit axis or zero; the larger of the horizontal and vertical wins.
Vec2 heldDirection(const Input& in, bool& fromKeys) {
  float kx = float(in.getKey(Key::Right) || in.getKey(Key::D)) - float(in.getKey(Key::Left) || in.getKey(Key::A));
  float ky = float(in.getKey(Key::Up) || in.getKey(Key::W)) - float(in.getKey(Key::Down) || in.getKey(Key::S));
  float px = in.getAxis(input_names::kUiHorizontal), py = in.getAxis(input_names::kUiVertical);
  fromKeys = kx != 0 || ky != 0;
  float x = fromKeys ? kx : px, y = fromKeys ? ky : py;
  constexpr float kPressed = 0.5f;  // stick travel that counts as a press
  if (std::fabs(x) >= std::fabs(y) && std::fabs(x) >= kPressed) return {x > 0 ? 1.0f : -1.0f, 0};
  if (std::fabs(y) >= kPressed) return {0, y > 0 ? 1.0f : -1.0f};
  return {};
}

// The control to focus first: the one marked selectOnOpen, else the top-most, then left-most.
Selectable* firstControl(const std::vector<Candidate>& cs) {
  const Candidate* best = nullptr;
  for (const Candidate& c : cs)
    if (c.control->selectOnOpen) best = &c;
  if (best) return best->control;
  constexpr float kSameRow = 2;  // pixels
  for (const Candidate& c : cs) {
    if (!best || c.center.y > best->center.y + kSameRow ||
        (std::fabs(c.center.y - best->center.y) <= kSameRow && c.center.x < best->center.x))
      best = &c;
  }
  return best ? best->control : nullptr;
}

// The nearest control in `dir` from `from`: distance along the direction plus twice the
// distance across it, so a control in the same row or column wins over a closer diagonal one.
Selectable* neighbour(const std::vector<Candidate>& cs, const Selectable* from, Vec2 origin, Vec2 dir) {
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Candidate& c : cs) {
    if (c.control == from) continue;
    Vec2 d = c.center - origin;
    float along = d.x * dir.x + d.y * dir.y;
    if (along <= 1) continue;
    float score = along + 2 * std::fabs(d.x * dir.y - d.y * dir.x);
    if (score < bestScore) bestScore = score, best = c.control;
  }
  return best;
}

const Candidate* find(const std::vector<Candidate>& cs, const UiBehaviour* b) {
  for (const Candidate& c : cs)
    if (c.control == b) return &c;
  return nullptr;
}

}  // namespace

bool UiModule::navigate(Engine& e, bool pointerPressed) {
  Input& in = e.input();
  if (pointerPressed) nav_.navigating = false;

  // The menu panel, if any: the top-most full-screen node that takes pointers.
  size_t firstAbove = 0;
  bool menuPanel = false;
  for (size_t i = nodes_.size(); i-- > 0;) {
    const UiNode& n = nodes_[i];
    if (n.hittable && n.alpha > 0 && n.graphic->enabled() && coversScreen(n)) {
      firstAbove = i + 1, menuPanel = true;
      break;
    }
  }
  static thread_local std::vector<Candidate> candidates;  // kept with its capacity between frames
  candidates.clear();
  auto focusable = [&](const Selectable& s) { return menuPanel || s.selectOnOpen; };
  for (size_t i = firstAbove; i < nodes_.size(); ++i)
    if (Selectable* s = usableControl(nodes_[i], focusable))
      candidates.push_back({s, nodes_[i].rect->screenCenter()});
  // Shortcuts first, from the frame's layout; pressing may open or close screens.
  static thread_local std::vector<Ref<Button>> shortcuts;
  shortcuts.clear();
  auto shortcutDown = [&](const Selectable& s) {
    const auto& b = static_cast<const Button&>(s);
    return !b.shortcut.empty() && in.getButtonDown(b.shortcut);
  };
  for (size_t i = firstAbove; i < nodes_.size(); ++i)
    if (nodes_[i].button)
      if (Selectable* s = usableControl(nodes_[i], shortcutDown)) shortcuts.push_back(Ref<Button>(static_cast<Button*>(s)));
  for (Ref<Button>& b : shortcuts)
    if (Button* button = b.get()) button->Press();
  bool wasMenu = nav_.menuOpen;
  nav_.menuOpen = menuPanel && !candidates.empty();
  // A menu that came up in a frame whose layout was put off (a panel faded in) opened then, with
  // the direction held as it was: this frame's new press steps, as it would have. One that came
  // with a change of the scenes' structure (a screen shown) opens now.
  bool openedUnseen = deferredSince_ && nav_.menuOpen && !wasMenu && walkedStructure_ == navStructure_;
  deferredSince_ = false;
  navStructure_ = walkedStructure_;
  navWidth_ = Screen::width(), navHeight_ = Screen::height();
  if (openedUnseen) {
    wasMenu = true;
    if (nav_.heldDir.x != 0 || nav_.heldDir.y != 0) nav_.nextRepeat = std::numeric_limits<double>::infinity();
  }

  auto focus = [&](Selectable* s) {
    nav_.focusing = true;
    setSelected(s);
    nav_.focusing = false;
    nav_.autoSelected = s != nullptr;
  };
  UiBehaviour* current = selected_.get();
  if (current && !current->isActiveAndEnabled()) current = nullptr;
  if (nav_.menuOpen) {
    if (!find(candidates, current)) focus(firstControl(candidates));
  } else if (!find(candidates, current)) {
    // Outside menus only selectOnOpen controls are focused by the UI itself. They take the focus
    // from a HUD button a pointer pressed earlier (Return must reach the tip that just showed),
    // never from a field being typed into; without them a pointer's focus stays as it always has.
    bool typing = current && current->capturesKeys();
    if ((!candidates.empty() && !typing) || (candidates.empty() && nav_.autoSelected)) focus(firstControl(candidates));
  }
  current = selected_.get();
  // A field being typed into keeps every key; the gamepad can still move on or cancel.
  bool keysCaptured = current && current->capturesKeys();

  bool fromKeys = false;
  Vec2 dir = heldDirection(in, fromKeys);
  // While a key or button is being captured for rebinding, sticks do not move the focus away
  // from the control that waits for it (keys and buttons are swallowed by the capture).
  if (in.capturing()) dir = {};
  double now = e.time().unscaledTime();
  bool step = false;
  if (nav_.menuOpen && !wasMenu) {
    // A direction still held from driving when a screen opens does not move the new focus; it
    // must be let go first.
    nav_.nextRepeat = dir.x != 0 || dir.y != 0 ? std::numeric_limits<double>::infinity() : now;
  } else if (dir.x != nav_.heldDir.x || dir.y != nav_.heldDir.y) {
    step = dir.x != 0 || dir.y != 0;
    nav_.nextRepeat = now + kRepeatDelay;
  } else if ((dir.x != 0 || dir.y != 0) && now >= nav_.nextRepeat) {
    step = true;
    nav_.nextRepeat = now + kRepeatInterval;
  }
  nav_.heldDir = dir;
  if (keysCaptured && fromKeys) step = false;

  if (nav_.menuOpen && step) {
    nav_.navigating = true;
    const Candidate* from = find(candidates, current);
    if (!from) focus(firstControl(candidates));
    else if (!current->onMove(dir, fromKeys))
      if (Selectable* next = neighbour(candidates, from->control, from->center, dir)) {
        focus(next);
        // Every scroll view around the new focus brings it into view (the innermost first).
        if (RectTransform* rt = next->rectTransform())
          for (SceneObject* o = next->object().parent(); o; o = o->parent())
            if (auto* view = o->getComponent<ScrollRect>(); view && view->isActiveAndEnabled()) view->ScrollToShow(*rt);
      }
  }

  // Return always submits the focused control (as it did before navigation); Space and gamepad
  // A only where they cannot be driving controls: in a menu, or A on a control focused for it.
  bool submit = !keysCaptured && (in.getKeyDown(Key::Return) || (nav_.menuOpen && in.getKeyDown(Key::Space)) ||
                                  (in.getButtonDown(input_names::kSubmit) && (nav_.menuOpen || nav_.autoSelected)));
  bool submitted = false;
  if (submit) {
    if (UiBehaviour* s = selected_.get(); s && s->isActiveAndEnabled()) {
      if (nav_.autoSelected) nav_.navigating = true;
      s->onSubmit();
      submitted = true;
    }
  }
  navIdle_ = !nav_.menuOpen && candidates.empty() && !selected_.get() && !nav_.autoSelected;
  // Gamepad B in a menu is the back key, next frame, for the back handlers that already exist.
  if (nav_.menuOpen && in.getButtonDown(input_names::kCancel)) {
    nav_.navigating = true;
    for (Key k : {Key::Escape, Key::Back}) {
      in.queueKey(k, true);
      in.queueKey(k, false);
    }
  }
  return submitted;
}

bool UiModule::mayDeferLayout(Engine& e) const {
  // Only where nothing draws: a drawn frame lays out for its list anyway.
  if (e.service<UiDrawList>()) return false;
  uint64_t structure = SceneObject::structureChanges();
  if (!walked_ || walkedEngine_ != &e || walkedStructure_ != structure || navStructure_ != structure) return false;
  if (!navIdle_ || selected_.get() || Screen::width() != navWidth_ || Screen::height() != navHeight_) return false;
  const Input& in = e.input();
  if (in.getKeyDown(Key::Return) || in.getKeyDown(Key::Space) || in.getButtonDown(input_names::kSubmit) ||
      in.getButtonDown(input_names::kCancel))
    return false;
  bool fromKeys = false;
  Vec2 dir = heldDirection(in, fromKeys);
  if (dir.x != nav_.heldDir.x || dir.y != nav_.heldDir.y) return false;
  for (const Button* b : shortcutButtons_)
    if (!b->shortcut.empty() && in.getButtonDown(b->shortcut)) return false;
  return true;
}

void UiModule::drawFocusFrame(UiDrawList& out) const {
  if (!nav_.navigating) return;
  const UiBehaviour* s = selected_.get();
  if (!s || !s->isActiveAndEnabled()) return;
  for (const UiNode& n : nodes_) {
    if (&n.rect->object() != &s->object()) continue;
    Rect b = n.rect->screenBounds();
    float g = kFocusFrameGap, w = kFocusFrameWidth;
    float x0 = b.x - g - w, y0 = b.y - g - w, x1 = b.xMax() + g + w, y1 = b.yMax() + g + w;
    Color c = kFocusFrameColor;
    c.a *= n.alpha;
    out.use(nullptr, n.clip);
    auto bar = [&](float ax, float ay, float bx, float by) {
      out.quad({{ax, ay}, {0, 0}, c}, {{bx, ay}, {1, 0}, c}, {{bx, by}, {1, 1}, c}, {{ax, by}, {0, 1}, c});
    };
    bar(x0, y0, x1, y0 + w);  // bottom
    bar(x0, y1 - w, x1, y1);  // top
    bar(x0, y0 + w, x0 + w, y1 - w);  // left
    bar(x1 - w, y0 + w, x1, y1 - w);  // right
    return;
  }
}

}  // namespace zelk
