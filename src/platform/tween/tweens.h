#pragma once
// The tween facility: animations of one scene object started with an argument table (see
// tween_args.h for every key). Each operation returns the tween's id (0 when the table is unusable;
// the reason is logged).
//
// Where tweens run: every tween of an engine lives in its runner (tween_runner.h), which advances
// them all in one pass after every component's update (frame phase 4), on game time, or on real
// time with "ignoretimescale"; start and loop delays always count game time. A tween takes its
// first step in the frame after the one it was started in. Tweens pause while their object is
// inactive and end silently with it when it is destroyed.
//
// Runs and loops: after "startdelay" the first run starts ("onstart" is sent), eases from start to
// end over the duration and ends ("oncomplete" is sent). Loop type none then removes the tween;
// loop jumps back to the start, waits "loopdelay" and runs again; ping-pong runs backward next,
// waiting "loopdelay" after each backward run and, with "enableloopenddelay", after each forward
// run too. Both messages are sent once per run.
//
// "To" operations start from the value the object has when the first run starts; "from"
// operations set the object to the given value at once and animate back to the value it had.
// Punch and shake end on the value they started from. A new scale, rotation, position or colour
// tween of an object replaces the earlier ones of the same property (value tweens never do).
#include <cstdint>

#include "platform/tween/tween_args.h"

namespace zelk {

class SceneObject;
using TweenId = uint64_t;

class Tweens {
 public:
  // Local scale to / from "scale"; punch and shake of the scale by "amount".
  static TweenId scaleTo(SceneObject& o, const TweenArgs& a);
  static TweenId scaleFrom(SceneObject& o, const TweenArgs& a);
  static TweenId punchScale(SceneObject& o, const TweenArgs& a);
  static TweenId shakeScale(SceneObject& o, const TweenArgs& a);
  // Turns to face (to) or from facing (from) the world point "looktarget" (or an object's place).
  static TweenId lookTo(SceneObject& o, const TweenArgs& a);
  static TweenId lookFrom(SceneObject& o, const TweenArgs& a);
  // Euler rotation to / from "rotation" (degrees, the shorter way round on each axis; local with
  // "islocal"); punch and shake of the local rotation by "amount" degrees.
  static TweenId rotateTo(SceneObject& o, const TweenArgs& a);
  static TweenId rotateFrom(SceneObject& o, const TweenArgs& a);
  static TweenId punchRotation(SceneObject& o, const TweenArgs& a);
  static TweenId shakeRotation(SceneObject& o, const TweenArgs& a);
  // Position to / from "position" (local with "islocal").
  static TweenId moveTo(SceneObject& o, const TweenArgs& a);
  static TweenId moveFrom(SceneObject& o, const TweenArgs& a);
  // Opacity ("alpha") and colour ("color") of the object's coloured parts (color_targets.h).
  static TweenId fadeTo(SceneObject& o, const TweenArgs& a);
  static TweenId fadeFrom(SceneObject& o, const TweenArgs& a);
  static TweenId colorTo(SceneObject& o, const TweenArgs& a);
  static TweenId colorFrom(SceneObject& o, const TweenArgs& a);
  // Interpolates "from" to "to" (float, 2-vector, 3-vector or colour) and hands every step's value
  // to "onupdate". The object only carries the tween (its lifetime, its time scale).
  static TweenId valueTo(SceneObject& o, const TweenArgs& a);

  // Removes every tween of `o` (and of its children); they stop before the frame is drawn.
  static void stop(SceneObject& o, bool includeChildren = false);
  static void stop(SceneObject& o, TweenId id);
  // Tweens of `o` not yet ended (running or waiting).
  static int count(const SceneObject& o);
};

}  // namespace zelk
