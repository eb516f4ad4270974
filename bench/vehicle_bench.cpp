// The car controller's two costs that grow with the scene, measured in the stunt level scene as a
// player gets it (all 20 levels, the ten vehicles), on a level the player drives from the first
// frame; set-up fails unless the car is active with its body in the world, and each run fails
// unless the car moved:
//  - a written speed (the nitro) looks up every joint of the scene to carry the car's parts
//    along: a physics step with a write, against a plain step;
//  - air control looks through the world's contacts for the car's body while no wheel is on the
//    ground: 1.2 s of flight with the steering held, against the same flight with air
//    control switched off.
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/register_types.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/preferences.h"
#include "platform/ui/draw_list.h"
#include "platform/vehicle/car_controller.h"
#include "ratio_report.h"

namespace {

constexpr const char* kScene = "StuntLevels";
constexpr double kFrame = 1.0 / 60;  // seconds of a headless frame
constexpr int kLevel = 8;            // a plain stunt level that starts in the car
constexpr float kMovingKmh = 5;      // slower than this the car counts as standing
constexpr int kSteps = 60;           // physics steps per measured iteration: 1.2 s of play

struct Level {
  std::unique_ptr<zelk::Engine> engine;
  zelk::PhysicsWorld* world = nullptr;
  zelk::CarController* car = nullptr;
  float step = 0;
};

Level loadLevel() {
  static bool registered = false;
  if (!registered) zelk::registerGameTypes();
  registered = true;
  Level l;
  l.engine = std::make_unique<zelk::Engine>();
  auto store = zelk::Preferences::inMemory();
  store->setInt("SelectedMode", 0);
  store->setInt("SelectedLevel", kLevel);
  store->setInt("SelectedVehicleNum", 0);
  l.engine->setService<zelk::Preferences>(store);
  l.engine->installRegisteredModules();
  l.engine->setService<zelk::UiDrawList>(nullptr);  // as in a headless run: nothing draws
  l.engine->scenes().loadSceneList();
  if (!l.engine->scenes().loadSceneNow(kScene)) return l;
  // The level's objective panel opens within a second and pauses the level: closed as a player
  // taps it away.
  for (int i = 0; i < int(1.5 / kFrame); ++i) l.engine->runFrame(kFrame);
  for (auto kind : {zelk::PointerEvent::Kind::Press, zelk::PointerEvent::Kind::Release}) {
    zelk::PointerEvent click;
    click.kind = kind;
    click.targetPath = "Canvas/ObjectiveScreen/Window/Ok";
    l.engine->input().queuePointer(click);
    l.engine->runFrame(kFrame);
  }
  // Three seconds of driving off the start: the engine runs and the car is up to speed.
  l.engine->input().queueAxis("Vertical", 0.7f);
  for (int i = 0; i < 180; ++i) l.engine->runFrame(kFrame);
  l.engine->input().queueAxis("Vertical", 0);
  l.engine->runFrame(kFrame);
  l.world = zelk::PhysicsWorld::find(*l.engine);
  l.car = l.engine->findObjectOfType<zelk::CarController>();
  l.step = l.engine->time().fixedDeltaTime();
  return l;
}

// Why the level's car cannot be the subject, or "".
std::string notDrivable(const Level& l) {
  if (!l.world || !l.car) return "the level or its car did not load";
  if (!l.car->isActiveAndEnabled() || !l.car->canControl) return "the car is not active under the player's control";
  zelk::Rigidbody* body = l.car->body();
  btRigidBody* bt = body ? l.world->builtBody(*body) : nullptr;
  if (!bt || !bt->isInWorld()) return "the car has no body in the physics world";
  if (std::fabs(l.car->forwardSpeed()) < kMovingKmh) return "the car is not moving after three seconds of throttle";
  return "";
}

// Puts the car back where the level placed it, at rest, and runs the step that applies it.
void resetCar(Level& l, zelk::Vec3 position, zelk::Quat rotation) {
  l.car->object().setPositionAndRotation(position, rotation);
  l.car->body()->velocity = {};
  l.car->body()->angularVelocity = {};
  l.world->physicsStep(*l.engine, l.step);
}

// 1.2 s of the level from the car's start at about 20 km/h, a little throttle held: its speed
// written before every step (`write`), or once at the start.
void rollingSteps(benchmark::State& state, bool write) {
  zelk::Log::setEcho(false);
  Level l = loadLevel();
  if (std::string why = notDrivable(l); !why.empty()) return state.SkipWithError(why.c_str());
  zelk::SceneObject& o = l.car->object();
  const zelk::Vec3 start = o.position();
  const zelk::Quat startRotation = o.rotation();
  l.engine->input().setAxis("Vertical", 0.3f);  // in gear, so the car rolls on after the write
  for (auto _ : state) {
    state.PauseTiming();
    resetCar(l, start, startRotation);
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      if (write || i == 0) l.car->currentSpeed = (i % 2) ? 20.0f : 21.0f;  // km/h, a fresh value each step
      l.world->physicsStep(*l.engine, l.step);
    }
    state.PauseTiming();
    const float kmh = (o.position() - start).length() / (float(kSteps) * l.step) * 3.6f;
    state.ResumeTiming();
    if (kmh < kMovingKmh) {
      state.SkipWithError("the car did not roll");
      break;
    }
  }
}

// 1.2 s of flight high above the level with the steering held.
void flyingSteps(benchmark::State& state, bool airControl) {
  zelk::Log::setEcho(false);
  Level l = loadLevel();
  if (std::string why = notDrivable(l); !why.empty()) return state.SkipWithError(why.c_str());
  l.car->airControl = airControl;
  l.engine->input().queueAxis("Horizontal", 1);
  l.engine->runFrame(kFrame);
  zelk::SceneObject& o = l.car->object();
  const zelk::Vec3 start = o.position();
  const zelk::Quat startRotation = o.rotation();
  for (auto _ : state) {
    state.PauseTiming();
    resetCar(l, start + zelk::Vec3{0, 60, 0}, startRotation);
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) l.world->physicsStep(*l.engine, l.step);
    if (l.car->wheelsOnGround() > 0) {
      state.SkipWithError("the car came down during the flight");
      break;
    }
  }
}

void plainStep(benchmark::State& s) { rollingSteps(s, false); }
void speedWriteStep(benchmark::State& s) { rollingSteps(s, true); }
void flightWithoutAirControl(benchmark::State& s) { flyingSteps(s, false); }
void flightWithAirControl(benchmark::State& s) { flyingSteps(s, true); }

}  // namespace

BENCHMARK(plainStep)->Name("stunt_level_step")->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(speedWriteStep)->Name("stunt_level_step_speed_written")->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(flightWithoutAirControl)->Name("stunt_level_flight")->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(flightWithAirControl)->Name("stunt_level_flight_air_control")->Unit(benchmark::kMillisecond)->MinTime(1);

int main(int argc, char** argv) {
  using zelk::bench::Target;
  return zelk::bench::runWithTargets(
      argc, argv,
      {// A nitro press happens a few times a level; even a write every step costs at most half
       // a step more.
       {Target::AtMost, "stunt_level_step_speed_written", "stunt_level_step", 1.5, 1, 0, "60 physics steps"},
       // Steering in the air costs at most a fifth more than flying without it.
       {Target::AtMost, "stunt_level_flight_air_control", "stunt_level_flight", 1.2, 1, 0, "60 physics steps"}});
}
