/*
 * Draws a random environment and a random ramp when the stunt level starts and applies both to the
 * scene. The two draws are independent, giving nine combinations, and their indices are kept for
 * the environment and ramp getters. Awake and onDestroy publish and withdraw the object as the
 * shared Instance, so it can be reached before the draws have run.
 */
#include "level_objects/stunt_start.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"

namespace zelk {

SceneInstance<StuntStart> StuntStart::Instance;

void StuntStart::bind(TypeBuilder<StuntStart>& b) {
  using S = StuntStart;
  // The skies and ground materials are not marked required, so start has to cope with each of them
  // being unset.
  b.field("Green", &S::Green)
      .field("Snow", &S::Snow)
      .field("Desert", &S::Desert)
      .field("Ground", &S::Ground).required()
      .field("GreenGroundMat", &S::GreenGroundMat)
      .field("SnowGroundMat", &S::SnowGroundMat)
      .field("DesertGroundMat", &S::DesertGroundMat)
      .field("SnowEffectsCar", &S::SnowEffectsCar).required()
      .field("SnowEffectsTps", &S::SnowEffectsTps).required()
      .field("RampOne", &S::RampOne).required()
      .field("RampTwo", &S::RampTwo).required()
      .field("RampThree", &S::RampThree).required();
}

void StuntStart::awake() { Instance.set(this); }
void StuntStart::onDestroy() { Instance.clear(this); }

namespace {
void setShown(const ObjectRef& o, bool on) {
  if (SceneObject* s = o.get()) s->setActive(on);
}
}  // namespace

void StuntStart::start() {
  // Both snow effects are hidden first whatever the scene says, since only the snow branch below
  // turns them on.
  setShown(SnowEffectsCar, false);
  setShown(SnowEffectsTps, false);

  struct Env {
    const char* log;
    const AssetRef<Material>* sky;
    const AssetRef<Material>* ground;
    Color tint;  // ground colour, channels of 255
  };
  // The row order defines the environment number: 1 must stay snow, because the effects test below
  // relies on it. Tints are scaled from 255, so 151 becomes about 0.59.
  const Env envs[3] = {
      {"Green Env", &Green, &GreenGroundMat, {151 / 255.0f, 180 / 255.0f, 151 / 255.0f, 1}},
      {"Snow Env", &Snow, &SnowGroundMat, {174 / 255.0f, 183 / 255.0f, 206 / 255.0f, 1}},
      {"Desert Env", &Desert, &DesertGroundMat, {215 / 255.0f, 216 / 255.0f, 173 / 255.0f, 1}},
  };
  logInfo(" changing the Skybox on replaying. ");
  environment_ = Random::range(0, 3);
  const Env& e = envs[environment_];
  logInfo(e.log);
  // A missing sky only skips the sky; the ground, tint and effects of the drawn environment still
  // apply.
  if (e.sky->asset) RenderSettings::skybox() = e.sky->asset;
  else logWarning("StuntStart on ", object().path(), ": no sky material for ", e.log, "; the sky is kept");
  SceneObject* ground = Ground.get();
  if (MeshRenderer* mr = ground ? ground->getComponent<MeshRenderer>() : nullptr) {
    if (e.ground->asset) mr->setSharedMaterial(e.ground->asset);
    // The tint comes after the material swap so that it lands on the new ground material, not on
    // the one being replaced. Without a drawn ground material the existing one is tinted.
    if (mr->sharedMaterial()) mr->material()->setColor("_Color", e.tint);
  } else {
    logWarning("StuntStart on ", object().path(), ": Ground has no MeshRenderer; the ground is kept");
  }
  if (environment_ == 1) {
    setShown(SnowEffectsCar, true);
    setShown(SnowEffectsTps, true);
  }

  logInfo(" changing the Ramp on replaying. ");
  ramp_ = Random::range(0, 3);
  static const char* kRampLogs[3] = {"RampOne is On", "RampTwo is On", "RampThree is On"};
  logInfo(kRampLogs[ramp_]);
  const ObjectRef* ramps[3] = {&RampOne, &RampTwo, &RampThree};
  // Sets all three ramps, not just the drawn one, so the result does not depend on which were
  // active in the scene.
  for (int i = 0; i < 3; ++i) setShown(*ramps[i], i == ramp_);
}

}  // namespace zelk
