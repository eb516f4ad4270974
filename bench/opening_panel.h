#pragma once
// The stunt and mission levels open with their objective panel, which holds game time at a near
// stop until the player presses its OK button. Benchmarks that measure a level in play close it
// the way a player does.
#include "platform/core/engine.h"
#include "platform/core/input.h"

namespace zelk::bench {

inline constexpr const char* kObjectivePanelOk = "Canvas/ObjectiveScreen/Window/Ok";

// Runs frames of `frame` seconds until the panel is up (it opens within a second of the level's
// start), then clicks `okPath`: a press and a release, one frame each. Afterwards the level runs
// at time scale 1 unless the button was missing.
inline void pressOpeningPanelOk(Engine& e, const char* okPath = kObjectivePanelOk, double frame = 1.0 / 60) {
  for (int i = 0; i < int(1.5 / frame); ++i) e.runFrame(frame);
  for (auto kind : {PointerEvent::Kind::Press, PointerEvent::Kind::Release}) {
    PointerEvent click;
    click.kind = kind;
    click.targetPath = okPath;
    e.input().queuePointer(click);
    e.runFrame(frame);
  }
}

}  // namespace zelk::bench
