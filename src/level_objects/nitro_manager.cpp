#include "level_objects/nitro_manager.h"

#include "economy/product_effects.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/input/default_bindings.h"

namespace zelk {

SceneInstance<NitroManager> NitroManager::Instance;

void NitroManager::bind(TypeBuilder<NitroManager>& b) {
  using N = NitroManager;
  b.field("currentCar", &N::currentCar)
      .field("carController", &N::carController)
      .field("maxSpeed", &N::maxSpeed, 0.0f)
      .method("setCurrentCar", &N::setCurrentCar);
}

void NitroManager::awake() { Instance.set(this); }
void NitroManager::onDestroy() { Instance.clear(this); }

void NitroManager::setCurrentCar(SceneObject* car) {
  CarController* cc = car ? car->getComponent<CarController>() : nullptr;
  if (!cc) {
    logError("NitroManager: ", car ? car->path() : std::string("(no object)"), " has no CarController; nitro off");
    currentCar = nullptr;
    carController = nullptr;
    return;
  }
  currentCar = car;
  carController = cc;
  maxSpeed = cc->topSpeed;
  logInfo("max speed is :", maxSpeed);
}

void NitroManager::update() {
  CarController* cc = carController.get();
  if (!cc) return;
  const Input& in = engine().input();
  // Q itself, or the "Nitro" virtual button that the on-screen nitro control and the gamepad's
  // right shoulder hold; Q is also bound to that button, so one press counts once.
  if (in.getKeyDown(Key::Q) || in.getButtonDown(input_names::kNitro)) {
    cc->topSpeed *= nitroBoost(kBoost);  // stronger with the nitro tuning product
    logInfo("SPEED ", cc->currentSpeed);
    cc->currentSpeed = cc->topSpeed;
    logInfo("SPEED ", cc->currentSpeed);
  } else if (in.getKeyUp(Key::Q) || in.getButtonUp(input_names::kNitro)) {
    logInfo("Key up");
    cc->topSpeed = maxSpeed;
  }
}

}  // namespace zelk
