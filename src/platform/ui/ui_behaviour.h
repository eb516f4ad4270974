#pragma once
// Base of UI components that react to pointers and keys. The UI module finds the handler of an
// event by walking up from the hit element to the first active, enabled behaviour that declares
// the capability (`pointerCaps`), as players expect from nested controls (a label inside a
// button passes the click to the button; a button inside a scroll view lets the view drag).
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace zelk {

struct UiPointer {
  int pointerId = 0;
  Vec2 position;       // screen pixels, bottom-left origin
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // movement since the last event, pixels
  Vec2 scroll;         // wheel steps (x, y)
  ObjectRef hit;       // element under the pointer at this event (may be absent)
};

enum UiCaps : uint32_t {
  kUiPress = 1,   // onPointerDown / onPointerUp / onPointerClick
  kUiDrag = 2,    // onBeginDrag / onDrag / onEndDrag
  kUiScroll = 4,  // onScroll
  kUiHover = 8,   // onPointerEnter / onPointerExit
  kUiSelect = 16  // can hold the keyboard focus (onSelect / onDeselect / onKeys)
};

class UiBehaviour : public Component {
 public:
  virtual uint32_t pointerCaps() const { return 0; }
  virtual void onPointerDown(const UiPointer&) {}
  virtual void onPointerUp(const UiPointer&) {}
  virtual void onPointerClick(const UiPointer&) {}
  virtual void onBeginDrag(const UiPointer&) {}
  virtual void onDrag(const UiPointer&) {}
  virtual void onEndDrag(const UiPointer&) {}
  virtual void onScroll(const UiPointer&) {}
  virtual void onPointerEnter(const UiPointer&) {}
  virtual void onPointerExit(const UiPointer&) {}
  virtual void onSelect() {}
  virtual void onDeselect() {}
  // The focused behaviour receives the frame's keys and typed text (phase 1, after pointers).
  virtual void onKeys(Engine&) {}
  // Keyboard or gamepad "submit" on the focused control (Return, Space or gamepad A while a
  // menu is navigated): does what a pointer click does.
  virtual void onSubmit() {}
  // A navigation step (unit screen direction, y up) on the focused control; true when the
  // control uses it itself (a slider along its axis) so the focus stays. `fromKeys`: the step
  // came from the keyboard, which onKeys may already have handled.
  virtual bool onMove(Vec2 /*dir*/, bool /*fromKeys*/) { return false; }
  // True while the control takes every key as typing (an input field being edited):
  // navigation and submit keys are left to it.
  virtual bool capturesKeys() const { return false; }
  // Called once per frame after layout, before drawing (visual state, dependent rectangles).
  virtual void uiUpdate(Engine&, float /*unscaledSeconds*/) {}

  RectTransform* rectTransform() const { return object().getComponent<RectTransform>(); }
};

}  // namespace zelk
