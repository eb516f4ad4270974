#pragma once
// The showroom of a stunt / free-mode level: display models of catalogue vehicles stand in
// trigger volumes (ThirdPersonCarSelection). Arriving at one shows its heading and property
// panel and either the select button (free or bought) or the purchase button with its price
// ("500 $"). Buying spends "TotalCoins" and stores 1 under the vehicle's name; selecting swaps
// the display model for the drivable vehicle at the level's start point, switches the level
// from showroom to driving, starts the level clock at 18000 (1/60 s: five minutes) and turns
// the vehicle camera on behind a 1.5 s black-out. Until then the level clock is held.
#include <vector>

#include "catalogue/car_info.h"
#include "level/scene_instance.h"
#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace zelk {

class ThirdPersonVehicleHandler : public Component {
  ZELK_COMPONENT(ThirdPersonVehicleHandler)
 public:
  static SceneInstance<ThirdPersonVehicleHandler> Instance;
  static constexpr float kDrivingClockStart = 18000;  // 1/60 s
  static constexpr float kBlackOutSeconds = 1.5f;     // game time
  static constexpr float kResetLift = 3.0f;           // metres

  Ref<Text> coinsText;
  ObjectRef Timer, Coins, Pause;
  ObjectRef selectCarButton;
  ObjectRef currentVehicle;
  std::vector<CarInfo> playerVehicleArray;
  std::vector<ObjectRef> DisableObjectsAfterSelection, EnableObjectsAfterSelection;
  ObjectRef BlackOut;
  int currentVehicleIndex = 0;
  ObjectRef purchaseDialog;
  Ref<Text> coinsTextInDialog;
  ObjectRef purchaseObject;
  Ref<Text> coinsTextInPurchaseBtn;
  std::vector<ObjectRef> VehicleProperties;
  ObjectRef Heading;  // carries a Text
  ObjectRef carCamera;

  void awake() override;
  void start() override;
  void lateUpdate() override;
  void onDestroy() override;

  void showSelectCarButton(VEHICLE_LIST name);
  void hideSelectCarButton();
  void selectCar();
  void showPurchaseDialog();
  void yesBtnPurchaseDialog();
  void noBtnPurchaseDialog();
  void hideBlackOut();
  void ResetCarPosition();
  int getCarIndex(VEHICLE_LIST name) const;
  bool isPurchased(VEHICLE_LIST name) const;

  static void bind(TypeBuilder<ThirdPersonVehicleHandler>& b);

 private:
  void showSelectCarButtonByValue(int value) { showSelectCarButton(static_cast<VEHICLE_LIST>(value)); }
  const CarInfo* currentEntry() const;
  bool owned(const CarInfo& e) const { return e.price == 0 || isPurchased(e.vehicleName); }
  bool clockChecked_ = false;  // the showroom hold of the level clock was applied
  bool driving_ = false;       // selectCar has handed over to driving
};

// On each display's trigger volume: tells the handler when the player ("PlayerCar") arrives at
// or leaves the display.
class ThirdPersonCarSelection : public Component {
  ZELK_COMPONENT(ThirdPersonCarSelection)
 public:
  VEHICLE_LIST currentCarName = VEHICLE_LIST::ElectricSedan;

  void onTriggerEnter(const Contact& c) override;
  void onTriggerExit(const Contact& c) override;
  static void bind(TypeBuilder<ThirdPersonCarSelection>& b);
};

}  // namespace zelk
