#pragma once
// The UI system, an engine module. Phase 1 (afterInput): lays out every canvas, hit-tests the
// frame's pointer events (mouse and each touch separately) and delivers press, click, drag,
// scroll and hover to the controls, then the frame's keys and typed text to the focused control.
// Phase 7 (render): updates the controls' visual state, lays out again and rebuilds the
// engine's UiDrawList service, which the renderer draws over the 3D view. A run without that
// service (headless) skips phase 7: phase 1 alone keeps the layout for pointers, navigation and
// the game's own reads of rectangles.
//
// A layout keeps its walk of the hierarchy (the elements, their components, their order) until
// the scenes' structure changes (SceneObject::structureChanges): in a steady frame it re-reads
// the values (rectangles, transforms, panel groups, sort orders) of a flat list and computes
// only the rectangles whose inputs moved.
//
// A run that draws nothing puts a frame's layout off while nothing in the UI can act on it: no
// pointer event, no scene structure change or new screen size, no menu, focus or control that
// takes focus by itself in the last layout, and none of the keys and buttons navigation and
// shortcuts use went down or changed direction. The first read of a layout result (a rectangle,
// the nodes, a raycast) then lays out before it answers, so readers see what a layout now gives.
//
// Keyboard and gamepad navigation (ui_navigation.cpp) runs in phase 1 after the pointers: see
// the comment there for when a screen counts as a menu and which keys and buttons act.
//
// A pointer event with `targetPath` aims at the centre of that object's rectangle (tests and
// input scripts press buttons by path). Hits go to the top-most graphic with raycastTarget on,
// inside every enclosing mask, not under a panel group that stops blocking, and (for images
// with an alpha threshold) where the sprite is opaque enough.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_behaviour.h"
#include "platform/ui/ui_mesh.h"

namespace zelk {

class Button;
class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class Mask;
class Selectable;

struct UiNode {
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;  // first enabled graphic of the object, if any
  Selectable* selectable = nullptr;  // first enabled control of the object, if any
  bool button = false;               // that control is a Button (it may have a shortcut)
  float alpha = 1;             // product of the enclosing panel groups' alpha
  bool blocksRaycasts = true;
  bool hittable = false;       // has a graphic that takes pointers, not let through by a group
  bool hidden = false;         // a Mask that does not show its graphic
  UiClip clip;                 // from enclosing masks
  int sortOrder = 0;
  float canvasScale = 1;
};

class UiModule : public EngineModule {
 public:
  ~UiModule() override;
  static constexpr int kOrder = 800;  // before the renderer, which draws the list
  static constexpr float kDragThreshold = 10;  // pixels a press moves before it becomes a drag

  static UiModule* of(Engine& e) { return e.module<UiModule>(); }
  static void install(Engine& e);

  void afterInput(Engine& e) override;
  void render(Engine& e) override;
  void sceneUnloading(Engine& e, int sceneId) override;

  // Lays out every canvas now (rectangles, then the list of drawn and hit-testable elements).
  void layout(Engine& e);
  // Rebuilds `out` from the last layout.
  void buildDrawList(Engine& e, UiDrawList& out);
  // Top-most element hit at a screen point (after layout), or null.
  SceneObject* raycast(Vec2 screen) const;
  const std::vector<UiNode>& nodes() const {
    RectTransform::catchUp();
    return nodes_;
  }
  // How many layouts have run (each lays out every canvas).
  uint64_t layoutsDone() const { return layoutsDone_; }

  // Keyboard focus: the selected control gets keys and text.
  void setSelected(UiBehaviour* b);
  UiBehaviour* selected() const { return selected_.get(); }

  // Navigation: true while the top of the UI is a menu (a panel covering the whole screen that
  // takes pointers, with controls above it), as of this frame's phase 1.
  bool menuOpen() const { return nav_.menuOpen; }
  // True from the first navigation key or gamepad input until the next pointer press: the
  // focus highlight shows only then, so mouse and touch players see no change.
  bool navigating() const { return nav_.navigating; }
  // Whether the selected control should look selected: always when a pointer chose it, and a
  // focus the UI gave by itself only while navigating.
  bool selectionShown() const { return nav_.navigating || !nav_.autoSelected; }
  // True while navigation itself moves the focus (inside the onSelect it causes).
  bool focusingByNavigation() const { return nav_.focusing; }
  // The focus frame's look: screen pixels around the control and its colour.
  static constexpr float kFocusFrameWidth = 4, kFocusFrameGap = 3;
  static constexpr Color kFocusFrameColor{1.0f, 0.82f, 0.2f, 1.0f};
  // Held direction repeats after this delay, then at this interval (real seconds).
  static constexpr float kRepeatDelay = 0.4f, kRepeatInterval = 0.15f;

  // Handles one pointer event now (after layout); the frame's events go through here.
  void handlePointer(Engine& e, const PointerEvent& ev);

 private:
  struct PointerState {
    bool down = false, dragging = false, eligibleForClick = false;
    Vec2 pressPosition, last;
    Ref<UiBehaviour> press, drag, hover;
  };
  struct Walk {
    Canvas* canvas = nullptr;
    float alpha = 1;
    bool blocks = true;
    UiClip clip;
    int sortOrder = 0;
    float scale = 1;  // the canvas's pixels per unit, read once per layout
  };
  // One element of the kept walk, in depth-first order: what its components are to the UI.
  struct Element {
    RectTransform* rect = nullptr;
    int parent = -1;              // index of the enclosing element; -1 for a canvas root
    int slot = 0;                 // its place among the parent's active children
    Canvas* canvas = nullptr;     // a root's canvas
    Canvas* sorting = nullptr;    // an enabled canvas inside that may override the sort order
    Graphic* graphic = nullptr;
    Selectable* selectable = nullptr;
    bool button = false;
    Mask* mask = nullptr;
    bool clips = false;
    LayoutGroup* group = nullptr;
    uint32_t groupsBegin = 0, groupsEnd = 0;          // its panel groups in groups_
    uint32_t kidsBegin = 0, kidsEnd = 0;              // its active children's rectangles in kids_
    size_t slotsBegin = 0;                            // this layout's slots of a layout group
  };
  void walkStructure(Engine& e);
  void walkElement(SceneObject& o, Element el, bool isCanvasRoot);
  void placeElement(size_t index);
  bool before(SceneObject& a, SceneObject& b);  // a comes first in the scene's depth-first order
  static UiBehaviour* handler(SceneObject* from, uint32_t cap);
  void setHover(PointerState& p, UiBehaviour* h, const UiPointer& e);
  void buildDrawListOnce(Engine& e, UiDrawList& out);

  struct NavState {
    bool menuOpen = false, navigating = false, autoSelected = false, focusing = false;
    Vec2 heldDir;           // direction held last frame (unit axis or zero)
    double nextRepeat = 0;  // unscaled time of the next repeated step
  };
  // Returns true when it used this frame's keys (a submit), which the focused control then
  // does not see again in onKeys.
  bool navigate(Engine& e, bool pointerPressed);
  // Whether this frame's layout and navigation may be put off (see the comment at the top).
  bool mayDeferLayout(Engine& e) const;
  static void layOutDeferred(void* self);
  void drawFocusFrame(UiDrawList& out) const;
  NavState nav_;
  bool navIdle_ = false;        // the last navigation found no menu, focus or focus candidate
  bool deferredSince_ = false;  // layouts were put off since the last navigation
  // What the last navigation saw: the walk's structure count and the screen size. A layout a
  // read brings up to date in between does not count: navigation has not seen its changes.
  uint64_t navStructure_ = 0;
  int navWidth_ = -1, navHeight_ = -1;
  Engine* deferredEngine_ = nullptr;
  uint64_t layoutsDone_ = 0;
  std::vector<Button*> shortcutButtons_;  // the walk's buttons (their shortcut may be set)

  std::vector<UiNode> nodes_;
  // The kept walk and what it was made from.
  std::vector<Element> elements_;
  std::vector<CanvasGroup*> groups_;
  std::vector<UiBehaviour*> walkBehaviours_;  // the controls, in walk order
  std::vector<RectTransform*> kids_;
  bool walked_ = false;
  const Engine* walkedEngine_ = nullptr;
  uint64_t walkedStructure_ = 0;
  // Per layout: each element's walk state after its own components, and layout groups' slots.
  std::vector<Walk> walks_;
  std::vector<Rect> slots_;
  std::vector<RectTransform*> groupKids_;
  std::vector<Ref<UiBehaviour>> behaviours_;
  std::vector<Ref<UiBehaviour>> updating_;  // the behaviours a render pass updates
  std::vector<Canvas*> rootCanvases_;
  std::vector<SceneObject*> chainA_, chainB_;
  std::unordered_map<int, PointerState> pointers_;
  Ref<UiBehaviour> selected_;
  uint32_t seq_ = 0;
  UiMesh scratch_;
};

}  // namespace zelk
