/*
 * Gives level scripts the steps they share, reaching time, services and scene searches through the
 * engine singleton. Each way of repositioning a vehicle ends by stopping its bodies, and the reset
 * asks the active route before it falls back to lifting the car in place. Stored indexes are
 * brought into range with an error logged, while absent list entries or a missing nitro holder are
 * passed over quietly.
 */
#include "level/level_flow.h"

#include "level/level_route.h"

#include "platform/app/services.h"
#include "platform/core/engine.h"
#include "platform/core/event_list.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_info.h"
#include "platform/physics/rigidbody.h"

namespace zelk {

void setTimeScale(float scale) { Engine::get().time().setTimeScale(scale); }
float timeScale() { return Engine::get().time().timeScale(); }

namespace {
// A teleported body keeps its velocity; a reset car should land, not carry on tumbling. Its
// parts (bumpers, doors) are bodies of their own below the car: stopping only the chassis would
// leave a 12 kg bumper at full speed against its joint, which breaks it.
void stopBody(SceneObject& vehicle) {
  for (Rigidbody* rb : vehicle.getComponentsInChildren<Rigidbody>(true)) {
    rb->velocity = {};
    rb->angularVelocity = {};
  }
}
}  // namespace

void resetUpright(SceneObject& vehicle, float lift) {
  Vec3 p = vehicle.position();
  p.y += lift;
  vehicle.setPositionAndRotation(p, Quat::identity());
  stopBody(vehicle);
}

void moveToPlacement(SceneObject& vehicle, const SceneObject& placement) {
  placeVehicle(vehicle, placement.position(), placement.rotation());
}

void placeVehicle(SceneObject& vehicle, Vec3 position, Quat rotation) {
  vehicle.setPositionAndRotation(position, rotation);
  stopBody(vehicle);
}

void resetVehicle(SceneObject& vehicle, float lift) {
  // The route declines only when none is active or it has neither points nor checkpoints; `lift`
  // matters only then.
  if (!LevelRoute::resetOnActiveRoute(vehicle)) resetUpright(vehicle, lift);
}

void vibrateOnce() {
  if (auto* s = Engine::get().service<PlatformServices>()) s->vibrate();
}

std::string percentText(float damage) { return std::to_string(int(damage)) + "%"; }

}  // namespace zelk

namespace zelk {

void activateOnly(const std::vector<ObjectRef>& objects, int index) {
  // An index outside the list, such as the -1 of checkedIndex, matches no entry and leaves them
  // all inactive.
  for (size_t i = 0; i < objects.size(); ++i)
    if (SceneObject* o = objects[i].get()) o->setActive(int(i) == index);
}

void activateFirst(const std::vector<ObjectRef>& objects, int count) {
  for (size_t i = 0; i < objects.size() && int(i) < count; ++i)
    if (SceneObject* o = objects[i].get()) o->setActive(true);
}

void handVehicleToNitro(SceneObject& vehicle) {
  const TypeInfo* nitroType = TypeRegistry::find("NitroManager");
  if (!nitroType) return;
  SceneObject* holder = nullptr;
  // The callback returns false once a holder is found, which asks the walk to stop at the first
  // match.
  Engine::get().visitObjects(false, [&](SceneObject& o) {
    if (o.getComponent(*nitroType)) holder = &o;
    return holder == nullptr;
  });
  if (holder) callOperation(*holder, "NitroManager", "setCurrentCar", ObjectRef(&vehicle));
}

// Callers must handle -1 before indexing with the result. With five entries, a stored 3 gives 3,
// while 7 or -2 gives 0.
int checkedIndex(int stored, size_t size, const char* what, const char* key) {
  if (stored >= 0 && size_t(stored) < size) return stored;
  const std::string from = key ? std::string("\"") + key + "\" " : std::string();
  if (size == 0) {
    logError("No ", what, " in this scene (stored ", from, "index ", stored, ")");
    return -1;
  }
  logError("Stored ", what, " index ", stored, " is outside 0..", size - 1, "; using 0",
           key ? std::string(" (read from \"") + key + "\")" : std::string());
  return 0;
}

}  // namespace zelk
