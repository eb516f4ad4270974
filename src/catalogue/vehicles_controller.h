#pragma once
// The garage of the main menu: one vehicle model shown at a time from `Vehicles` (index =
// vehicle number), each carrying a VehicleLockController and a VehicleSpecifications. Shows the
// browsed vehicle's figures on five easing sliders, its drive train, name, points, lock and
// price; buys it with coins; the next step stores an owned vehicle under "SelectedVehicleNum".
// The headline texts (`NameGlobal`, `TotalPointsTextGlobal`) always name the stored vehicle.
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace zelk {

class VehicleLockController;
class VehicleSpecifications;

class VehiclesController : public Component {
  ZELK_COMPONENT(VehiclesController)
 public:
  static constexpr float kSliderRate = 4;  // share of the remaining distance per second

  std::vector<ObjectRef> Vehicles;
  ObjectRef LockIcon;
  Ref<Text> VehiclePrice;
  ObjectRef CarMenu;  // the way on with an owned vehicle
  ObjectRef PurchaseButton;
  ObjectRef NotEnoughCoinsDialog;
  int SelectedVehicle = 0;  // the browsed index
  Ref<Slider> Speed, Brakes, Acceleration, Power, Nos;
  Ref<Text> DriveTrain, Name, TotalPointsText, NameGlobal, TotalPointsTextGlobal;
  ObjectRef NextBtn, PrevBtn;

  void start() override;
  void update() override;

  void SelectVehicle(int v);  // ignored unless 0 <= v < number of vehicles
  void NextVehicle();         // wraps from the last to the first
  void PreviousVehicle();     // wraps from the first to the last
  void SelectOrBuy();
  void PurchaseVehicle();
  void Ok_NotEnoughCoins();
  void CancelBtnPressed();
  void NextBtnPressed();
  // The browsed vehicle's figures; null when its entry is missing or carries none.
  zelk::VehicleSpecifications* GetSeletedVehicleSpecifications() const;

  void ShowVehicles();
  void VehiclesLockController(int i);
  void VehicleSpecifications(int i);

  // The vehicle the store names, 0 when the stored index is not in `Vehicles`.
  int storedVehicle() const;

  static void bind(TypeBuilder<VehiclesController>& b);

 private:
  zelk::VehicleLockController* lockOf(int i) const;
  zelk::VehicleSpecifications* specificationsOf(int i) const;
  // Lock state refreshed from the store; a vehicle without a lock record counts as owned.
  bool locked(int i) const;
  int count() const { return int(Vehicles.size()); }
};

}  // namespace zelk
