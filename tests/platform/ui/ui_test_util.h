#pragma once
// Pointer helpers for UI tests: each call queues one event and steps one frame.
#include "platform/core/screen.h"
#include "test_game.h"

namespace zelk::test {

inline void pointer(TestGame& g, PointerEvent::Kind kind, Vec2 at, int id = 0) {
  PointerEvent p;
  p.kind = kind;
  p.position = at;
  p.pointerId = id;
  g.input().queuePointer(p);
  g.step();
}
inline void pressAt(TestGame& g, Vec2 at, int id = 0) { pointer(g, PointerEvent::Kind::Press, at, id); }
inline void moveTo(TestGame& g, Vec2 at, int id = 0) { pointer(g, PointerEvent::Kind::Move, at, id); }
inline void releaseAt(TestGame& g, Vec2 at, int id = 0) { pointer(g, PointerEvent::Kind::Release, at, id); }

// A ConstantPixelSize canvas over an 800x600 screen: canvas units are pixels, (0, 0) the centre.
constexpr const char* kCanvasHead = R"({ "format": 1, "objects": [
  { "name": "Console", "components": [ { "type": "LogMessage", "message": "" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [ )";
constexpr const char* kCanvasTail = "] } ] }";

inline std::string onCanvas(const std::string& children) { return kCanvasHead + children + kCanvasTail; }

}  // namespace zelk::test
