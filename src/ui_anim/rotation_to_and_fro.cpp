/*
 * Leaves the whole motion to one ping-pong tween. Its arguments are built in start(), so a later
 * change to Rotation does not reach them.
 */
#include "ui_anim/rotation_to_and_fro.h"

#include "platform/core/scene_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tweens.h"

namespace zelk {

void RotationToandFro::start() {
  tweenArgs = TweenArgs{{"rotation", Rotation},
                        {"time", AnimationTime},
                        {"islocal", true},
                        {"easeType", int(EaseType::easeInOutCubic)},
                        {"looptype", int(LoopType::pingPong)}};
  Tweens::rotateTo(object(), tweenArgs);
}

}  // namespace zelk
