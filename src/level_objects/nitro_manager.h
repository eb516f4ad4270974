#pragma once
// The nitro boost on the Q key (or the "Nitro" virtual button of the on-screen control and the
// gamepad): pressing it multiplies the driven car's top speed by 1.5 (1.8 while the Nitro Tuning
// product is owned) and
// throws the car to that speed; releasing it restores the top speed remembered by
// `setCurrentCar`. Without a car set the key does nothing.
#include "level/scene_instance.h"
#include "platform/core/component.h"
#include "platform/vehicle/car_controller.h"

namespace zelk {

class NitroManager : public Component {
  ZELK_COMPONENT(NitroManager)
 public:
  static SceneInstance<NitroManager> Instance;
  static constexpr float kBoost = 1.5f;  // top-speed factor per press

  ObjectRef currentCar;
  Ref<CarController> carController;
  float maxSpeed = 0;  // km/h, the top speed when the car was set

  void awake() override;
  void onDestroy() override;
  void update() override;
  void setCurrentCar(SceneObject* car);

  static void bind(TypeBuilder<NitroManager>& b);
};

}  // namespace zelk
