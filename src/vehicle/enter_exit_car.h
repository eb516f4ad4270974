#pragma once
// Getting into and out of an enterable vehicle. Sits on the vehicle's root beside its
// CarController and owns the occupied / empty state (`isPlayerIn`). The named message "Act"
// (sent by the on-foot character's EnterExitPlayer) gets the player in: the character and its
// on-foot controls disappear, the vehicle camera comes on in the chase view and the engine
// starts. The "Exit" button gets the player out at the get-out point, which defaults to a child
// 3 m to the vehicle's left in its own axes.
//
// Getting out is refused above `maxGetOutSpeed` (a walking pace), and with `onlyAfterGettingIn`
// also in a vehicle the player did not walk up to and get into (a level that starts at the
// wheel, where getting out is no part of play). `exitButton`, the HUD's get-out control, shows
// exactly while getting out is possible.
//
// The control switch of the car follows `isPlayerIn` before every physics step and every frame,
// so an empty vehicle is never driven, whatever else turns its switch on.
#include "platform/core/component.h"

namespace zelk {

class CarController;

inline constexpr const char* kGetOutPositionName = "Get Out Position";

class EnterExitCar : public Component {
  ZELK_COMPONENT(EnterExitCar)
 public:
  static constexpr float kDefaultGetOutSide = -3.0f;    // metres along the vehicle's local X
  static constexpr float kOtherCouplingMassScale = 0.1f;  // couplings of vehicles not driven

  Ref<CarController> carController;  // the one on this object, taken when created
  ObjectRef carCamera;               // carries the VehicleCamera; found when unset
  ObjectRef player;                  // the on-foot character
  ObjectRef PlayerControls;          // on-foot controls (joystick)
  ObjectRef dashboard;               // carries the VehicleDashboard; found by search
  ObjectRef getOutPosition;          // get-out placement; created when unset
  ObjectRef InsideDriver;            // optional seated figure
  bool isPlayerIn = false;
  ObjectRef exitButton;              // optional get-out control, shown while getting out works
  bool onlyAfterGettingIn = false;   // a preset occupant stays at the wheel
  float maxGetOutSpeed = 6;          // km/h, walking pace

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;

  void Act(SceneObject* player);
  void GetIn();
  void GetOut();
  void GetCamera();
  void GetDashboard();
  void RefreshAllConnectedMasses();
  bool canGetOut() const;

  static void bind(TypeBuilder<EnterExitCar>& b);

 private:
  Routine DisableDashboard();
  void applyControl();
  bool gotIn_ = false;  // the player walked up and got in during this level
};

}  // namespace zelk
