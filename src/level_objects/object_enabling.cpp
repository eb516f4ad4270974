/*
 * Switches level objects on or off, or dresses them, at start, on contact or on late update. The
 * components share no state and do not call one another; each acts through its own scene
 * references. Activity changes on these references skip unset entries, so a partly filled
 * component still handles the rest.
 */
#include "level_objects/object_enabling.h"

#include "level/progress_keys.h"
#include "level_objects/player_tags.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/preferences.h"
#include "platform/ui/text.h"

namespace zelk {

namespace {
void setShown(const ObjectRef& o, bool on) {
  if (SceneObject* s = o.get()) s->setActive(on);
}
}  // namespace

void EnvChanger::start() {
  // The draw excludes its upper bound, so n is 0, 1 or 2 and fits the table below. Only the drawn
  // layout is touched; the other two keep the activity the scene gave them.
  int n = Random::range(0, 3);
  logInfo("random num is : ", n);
  logInfo(" changing the Env on replaying. ");
  const ObjectRef* layouts[3] = {&Dollar1, &Dollar2, &Dollar3};
  setShown(*layouts[n], true);
}

void RandomTextures::bind(TypeBuilder<RandomTextures>& b) {
  using R = RandomTextures;
  b.field("Mesh1", &R::Mesh1).required()
      .field("Mesh2", &R::Mesh2).required()
      .field("Mat1", &R::Mat1)
      .field("Mat2", &R::Mat2)
      .field("Mat3", &R::Mat3)
      .field("Mat4", &R::Mat4);
}

void RandomTextures::start() {
  const AssetRef<Material>* mats[4] = {&Mat1, &Mat2, &Mat3, &Mat4};
  // One draw serves both meshes, so they end up with the same material.
  const AssetRef<Material>& m = *mats[Random::range(0, 4)];
  if (!m.asset) return;  // an unset material leaves the meshes as they are
  for (const ObjectRef* o : {&Mesh1, &Mesh2})
    if (MeshRenderer* mr = o->get() ? (*o)->getComponent<MeshRenderer>() : nullptr) mr->setSharedMaterial(m.asset);
}

void EnableRocks::onTriggerEnter(const Contact& c) {
  if (!c.other || !c.other->compareTag("EnableRocks")) return;
  setShown(Rocks, true);
  setShown(Rocks1, true);
}

void DistanceBasedObjectEnabler::lateUpdate() {
  const Vec3 here = object().position();
  for (const ObjectRef& o : Objects)
    if (SceneObject* s = o.get()) s->setActive((s->position() - here).length() < Distance);
}

// One set entry that is not active itself ends the pass. Without SelfDestructAfter the test
// repeats, so a `ToEnable` object switched off elsewhere comes back on while the condition holds.
void EnableWhenAllEnable::lateUpdate() {
  for (const ObjectRef& o : ToCheck)
    if (SceneObject* s = o.get(); s && !s->activeSelf()) return;
  for (const ObjectRef& o : ToEnable) setShown(o, true);
  if (SelfDestructAfter) engine().destroy(&object());
}

void SplashOn::start() { setShown(WaterSplash, false); }
void SplashOn::onTriggerEnter(const Contact& c) {
  if (c.other && c.other->compareTag(tags::Player)) setShown(WaterSplash, true);
}

void RefreshLevelNoOnStart::start() {
  Text* label = getComponent<Text>();
  if (!label) {
    logError("RefreshLevelNoOnStart on ", object().path(), ": needs a Text on the same object");
    return;
  }
  // With nothing stored the level reads as 0, which gives "Level 0" with the default prefix.
  label->text = LevelPrefix + std::to_string(prefs().getInt(keys::SelectedLevel, 0));
}

}  // namespace zelk
