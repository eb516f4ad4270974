#pragma once
// The UI system, an engine module. Phase 1 (afterInput): lays out every canvas, hit-tests the
// frame's pointer events (mouse and each touch separately) and delivers press, click, drag,
// scroll and hover to the controls, then the frame's keys and typed text to the focused control.
// Phase 7 (render): updates the controls' visual state, lays out again and rebuilds the
// engine's UiDrawList service, which the renderer draws over the 3D view. Headless the same
// happens; only the drawing is skipped by the renderer.
//
// A pointer event with `targetPath` aims at the centre of that object's rectangle (tests and
// input scripts press buttons by path). Hits go to the top-most graphic with raycastTarget on,
// inside every enclosing mask, not under a panel group that stops blocking, and (for images
// with an alpha threshold) where the sprite is opaque enough.
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/ui_behaviour.h"
#include "platform/ui/ui_mesh.h"

namespace zelk {

class Canvas;
class Graphic;

struct UiNode {
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;  // first enabled graphic of the object, if any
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
  const std::vector<UiNode>& nodes() const { return nodes_; }

  // Keyboard focus: the selected control gets keys and text.
  void setSelected(UiBehaviour* b);
  UiBehaviour* selected() const { return selected_.get(); }

  // Handles one pointer event now (after layout); the frame's events go through here.
  void handlePointer(Engine& e, const PointerEvent& ev);

 private:
  struct PointerState {
    bool down = false, dragging = false, eligibleForClick = false;
    Vec2 pressPosition, last;
    Ref<UiBehaviour> press, drag, hover;
  };
  struct Walk;
  void layoutCanvas(Canvas& c);
  void visit(SceneObject& o, const Walk& w, bool isCanvasRoot, size_t depth);
  static UiBehaviour* handler(SceneObject* from, uint32_t cap);
  void setHover(PointerState& p, UiBehaviour* h, const UiPointer& e);
  void buildDrawListOnce(Engine& e, UiDrawList& out);

  std::vector<UiNode> nodes_;
  std::deque<std::vector<RectTransform*>> kidScratch_;  // growing keeps earlier levels in place
  std::vector<Ref<UiBehaviour>> behaviours_;
  std::unordered_map<int, PointerState> pointers_;
  Ref<UiBehaviour> selected_;
  uint32_t seq_ = 0;
  UiMesh scratch_;
};

}  // namespace zelk
