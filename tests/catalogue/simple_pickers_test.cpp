// The simple picker panels: one vehicle's info at a time, restart and back; the car window that
// hides itself at scene start and stores a pick.
#include <gtest/gtest.h>

#include "catalogue/car_selection.h"
#include "catalogue/vehicle_selection.h"
#include "catalogue_scenes.h"

using namespace zelk;
using namespace zelk::test;

namespace {
const char* kPanels = R"({ "format": 1, "objects": [
  { "name": "Screen", "components": [ { "type": "VehicleSelection", "VehicleInfo": ["Screen/Info0", "Screen/Info1", "Screen/Info2"],
      "VehicleSelectionScreen": "Screen" } ],
    "children": [ { "name": "Info0" }, { "name": "Info1" }, { "name": "Info2" } ] },
  { "name": "CarWindow", "components": [ { "type": "CarSelection" } ] },
  { "name": "LaterWindow", "active": false, "components": [ { "type": "CarSelection" } ] } ] })";

struct Panels {
  TestGame game;
  VehicleSelection* vs = nullptr;
  Panels() {
    std::string errors;
    EXPECT_TRUE(game.loadText(kPanels, &errors)) << errors;
    vs = game.find("Screen")->getComponent<VehicleSelection>();
    game.step();
  }
  CarSelection* window(const char* name) { return game.findAny(name)->getComponent<CarSelection>(); }
};
}  // namespace

TEST(VehicleSelection, ShowsOneVehicleAtATimeRestartsAndCloses) {
  Panels p;
  p.vs->vehicleSelection(1);
  EXPECT_FALSE(shown(p.game, "Screen/Info0"));
  EXPECT_TRUE(shown(p.game, "Screen/Info1"));
  EXPECT_FALSE(shown(p.game, "Screen/Info2"));
  for (int outside : {-1, 3}) {
    p.vs->vehicleSelection(outside);  // ignored, logged
    EXPECT_TRUE(shown(p.game, "Screen/Info1")) << outside;
  }
  EXPECT_TRUE(p.game.log().contains("vehicle 3 has no info entry"));
  p.vs->RestartFromVS();
  EXPECT_EQ(requestedScene(p.game), "GamePlay");
  p.vs->BackFromVS();
  EXPECT_FALSE(shown(p.game, "Screen"));
}

TEST(CarSelection, HidesAtSceneStartOpensClosesAndStoresThePick) {
  Panels p;
  EXPECT_FALSE(shown(p.game, "CarWindow"));
  p.window("CarWindow")->showSelectCarWindow();
  p.game.step(2);
  EXPECT_TRUE(shown(p.game, "CarWindow"));
  p.window("CarWindow")->selectCar(4);
  EXPECT_EQ(p.game.store().getInt("SelectedCar"), 4);
  p.window("CarWindow")->backFromSelection();
  EXPECT_FALSE(shown(p.game, "CarWindow"));

  // A window inactive at scene start and opened later stays open on its first frame.
  p.window("LaterWindow")->showSelectCarWindow();
  p.game.step(2);
  EXPECT_TRUE(shown(p.game, "LaterWindow"));
}
