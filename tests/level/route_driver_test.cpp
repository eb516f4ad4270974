// Every level of both level scenes is finished by a driver that only follows the level's route:
// a level it cannot finish in its time (and, in the missions, its chances) fails here.
// While tuning a level: ROUTE_ONLY=MissionLevels:9 drives that level alone, ROUTE_TRACE=1 prints
// the car's progress, each chance used and what the driver waits for (ROUTE_TRACE=2 every 5
// frames), ROUTE_SEED=3 draws another replay (turning arms' headings, the bonus ramp, the sky).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "level/progress_keys.h"
#include "platform/core/type_info.h"
#include "route_driver.h"
#include "ui_anim/panel_switch.h"

using namespace zelk;
using namespace zelk::test;

namespace {

struct Outcome {
  bool finished = false;
  std::string why;
  double seconds = 0;  // game seconds to the finish
  double limit = 0;    // the level's countdown, s
  int resets = 0;      // times the car was put back on a checkpoint
  int stuck = 0;       // of those, by the reset button when it was stuck
  int chancesUsed = 0;  // missions: bumps into cones, walls and moving obstacles
  int movingObstacles = 0;  // missions: in the lane and the gate before the bay
};

// The moving obstacles of mission level `level`, by their names in the scene.
int movingObstaclesOf(TestGame& game, int level) {
  SceneObject* root = game.findAny("Levels/Level" + std::to_string(level));
  if (!root) return 0;
  int n = 0;
  for (SceneObject* child : root->children())
    for (const char* kind : {"MissionPendulum", "MissionSpinner", "MissionTurner", "MissionBollards", "MissionGate",
                             "SlidingBarrier"})
      if (child->name().rfind(kind, 0) == 0) ++n;
  return n;
}

// Shown and not fading out: a closing panel is no longer there for the player.
bool shownIn(TestGame& game, const char* path) {
  SceneObject* o = game.findAny(path);
  return o && openToPlayer(*o);
}

// A level that starts on foot: pick the driver in the line-up, walk down the footpath (the view
// looks along it to the driver's door) and get in. False when the car was never reached.
bool walkToTheCar(TestGame& game) {
  if (!shownIn(game, "Canvas/OnFootLineUpScreen") && !shownIn(game, "OnFootPlayer")) return true;
  Input& in = game.input();
  for (int frame = 0; frame < 30 * 60; ++frame) {
    if (shownIn(game, "Canvas/OnFootLineUpScreen")) {
      in.queueButton("Enter", true);
      game.step();
      in.queueButton("Enter", false);
      game.step();
      continue;
    }
    if (shownIn(game, "Canvas/OnFootControls/Enter")) {
      in.queueAxis("Vertical", 0);
      game.step(10);
      game.tap(Key::E);
      return !shownIn(game, "OnFootPlayer");
    }
    in.queueAxis("Vertical", 1);
    game.step();
  }
  return false;
}

// The showroom level: the player picks the free car there and drives it.
void pickShowroomCar(TestGame& game) {
  SceneObject* showroom = game.find("Levels/Level10/Showroom");
  if (!showroom) return;
  callOperation(*showroom, "ThirdPersonVehicleHandler", "showSelectCarButton", 0);  // the free sedan
  callOperation(*showroom, "ThirdPersonVehicleHandler", "selectCar", {});
  game.stepSeconds(1);
}

// Taps away what a player taps away: the objective and the tutorial's tips, not those already
// fading out (a tap there reaches the driving controls below).
void closeDialogs(TestGame& game) {
  auto open = [&](const std::string& path) {
    SceneObject* o = game.find(path);
    return o && openToPlayer(*o);
  };
  for (const char* ok : {"Canvas/ObjectiveScreen/Window/Ok"})
    if (open(ok)) game.click(ok);
  for (int k = 0; k < 12; ++k) {
    const std::string tip = "Canvas/TutorialUI/Step" + std::to_string(k) + "/Button";
    if (open(tip)) game.click(tip);
  }
}

Outcome drive(const char* scene, int level) {
  TestGame game(std::getenv("ROUTE_SEED") ? std::atoi(std::getenv("ROUTE_SEED")) : 7);
  Preferences& store = game.store();
  store.setInt(keys::SelectedLevel, level);
  store.setInt(keys::SelectedMode, 0);
  store.setInt(keys::SelectedVehicleNum, 0);
  store.setInt("firstTime", 2);
  if (!game.loadScene(scene)) return {false, "scene did not load"};
  game.step();
  closeDialogs(game);
  pickShowroomCar(game);
  if (!walkToTheCar(game)) return {false, "never reached the car on foot"};
  LevelRoute* route = LevelRoute::active();
  if (!route) return {false, "no route"};
  GameController* stunt = GameController::Instance.get();
  GameplayController* mission = game.engine().findObjectOfType<GameplayController>();
  SceneObject* car = stunt ? stunt->currentVehicle.get() : mission ? mission->currentVehicle.get() : nullptr;
  if (!car) return {false, "no car"};
  RouteDriver driver(game, *car, *route);
  const int chances = mission ? mission->Chances : 0;
  const double countdown = stunt ? (stunt->levelAt(level) ? stunt->levelAt(level)->levelTime / 60.0 : 0)
                                 : (mission->selectedLevel() ? mission->selectedLevel()->Time / 60.0 : 0);
  const double limit = 200;  // game seconds; every countdown is shorter
  for (int frame = 0; frame < int(limit * 60); ++frame) {
    if (frame % 30 == 0) closeDialogs(game);
    driver.step();
    static int lastChances = -99;
    if (std::getenv("ROUTE_TRACE") && mission && mission->Chances != lastChances) {
      std::printf("  chance at frame %d pos %.1f %.1f -> %d\n", frame, car->position().x, car->position().z,
                  mission->Chances);
      lastChances = mission->Chances;
    }
    if (std::getenv("ROUTE_TRACE") && frame % (std::string(std::getenv("ROUTE_TRACE")) == "2" ? 5 : 60) == 0) {
      const Vec3 p = car->position();
      std::printf("  t=%d pos %.1f %.1f %.1f speed %.1f chances %d\n", frame / 60, p.x, p.y, p.z,
                  car->getComponent<CarController>() ? car->getComponent<CarController>()->forwardSpeed() : -1.f,
                  mission ? mission->Chances : -1);
    }
    if (std::getenv("ROUTE_TRACE") && ((stunt && stunt->completed()) || (mission && mission->completed())))
      for (const LogLine& line : game.log().lines())
        if (line.text.find("checkpoint") != std::string::npos) std::printf("  %s\n", line.text.c_str());
    if ((stunt && stunt->completed()) || (mission && mission->completed()))
      return {true, "", frame / 60.0, countdown, route->resets(), driver.resets(),
              mission ? chances - mission->Chances : 0, mission ? movingObstaclesOf(game, level) : 0};
    if (stunt && stunt->failed()) return {false, "failed: " + stunt->failReason()};
    if (mission && !mission->failReason().empty()) return {false, "failed: " + mission->failReason()};
  }
  if (std::getenv("ROUTE_TRACE"))
    for (const LogLine& line : game.log().lines())
      if (line.text.find("checkpoint") != std::string::npos) std::printf("  %s\n", line.text.c_str());
  return {false, "still driving at the end"};
}

}  // namespace

// Under the sanitizers a frame costs many times more: there every fourth level of each scene is
// driven, in the normal build all of them.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLevelStep = 4;
#else
constexpr int kLevelStep = 1;
#endif

TEST(RouteDriver, FinishesEveryLevelOfBothScenes) {
  const auto started = std::chrono::steady_clock::now();
  const char* only = std::getenv("ROUTE_ONLY");  // "MissionLevels:3" while tuning a level
  for (const char* scene : {"StuntLevels", "MissionLevels"}) {
    for (int level = 0; level < 20; level += kLevelStep) {
      if (only && std::string(only) != std::string(scene) + ":" + std::to_string(level)) continue;
      Outcome o = drive(scene, level);
      std::printf("%s %d: %s %s %.1f s of %.0f s, %d resets (%d when stuck), %d chances used\n", scene, level,
                  o.finished ? "finished" : "NOT finished", o.why.c_str(), o.seconds, o.limit, o.resets, o.stuck,
                  o.chancesUsed);
      EXPECT_TRUE(o.finished) << scene << " level " << level << ": " << o.why;
      EXPECT_LE(o.chancesUsed, o.movingObstacles) << scene << " level " << level
                                                  << ": a careful driver loses at most one chance to each";
    }
  }
  std::printf("route driver: %.1f s of CPU wall time\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

// The start of the difficulty curve: the first stunt levels, the driving school among them, are
// finished by holding the throttle and nothing else.
TEST(DifficultyCurve, TheFirstStuntLevelsFinishOnThrottleAlone) {
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE("stunt level " + std::to_string(level));
    TestGame game(7);
    game.store().setInt(keys::SelectedLevel, level);
    game.store().setInt(keys::SelectedMode, 0);
    game.store().setInt(keys::SelectedVehicleNum, 0);
    game.store().setInt("firstTime", 2);
    ASSERT_TRUE(game.loadScene("StuntLevels"));
    game.step();
    closeDialogs(game);
    ASSERT_TRUE(walkToTheCar(game));
    GameController* stunt = GameController::Instance.get();
    ASSERT_NE(stunt, nullptr);
    for (int frame = 0; frame < 60 * 60 && !stunt->completed() && !stunt->failed(); ++frame) {
      if (frame % 30 == 0) closeDialogs(game);
      game.input().queueAxis("Vertical", 1);
      game.step();
    }
    EXPECT_TRUE(stunt->completed()) << stunt->failReason();
    // The driving school's long straight after its jump lets a car that lands askew drift off
    // the road (it is put back on it); the next levels keep a car on the road by themselves.
    if (level > 0) {
      EXPECT_EQ(LevelRoute::active()->resets(), 0) << "never off the road";
    }
  }
}
