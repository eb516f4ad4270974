// A level-sized physics scene: one dynamic box-shaped car driving a circle, 500 static boxes and
// a 20,000-triangle static ground mesh. Our fixed step (physics step, transform sync both ways,
// contact collection and dispatch) against a raw btDiscreteDynamicsWorld::stepSimulation of the
// same scene built directly in Bullet; then whole headless frames of the same scene.
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "ratio_report.h"

namespace {

using namespace zelk;

constexpr float kStep = 0.02f;        // s, the engine's default fixed step
constexpr int kGridCells = 100;       // 100 x 100 cells, two triangles each: 20,000 triangles
constexpr float kCellSize = 4;        // m: a 400 m square level
constexpr float kWaves = 0.3f;        // m of gentle ground waves
constexpr int kStaticBoxes = 500;
constexpr float kCarSpeed = 15;       // m/s around a 30 m circle
constexpr float kTurnRate = 0.5f;     // rad/s

Vec3 boxPlace(int i) {
  // A 25 x 20 grid 12 m apart, shifted clear of the car's circle.
  const int gx = i % 25, gz = i / 25;
  return {-150 + 12.0f * float(gx), 1.0f, 70 + 6.0f * float(gz)};
}
Vec3 boxSize(int i) { return {1.0f + float(i % 3), 1.0f + float(i % 2), 1.0f + float(i % 4) * 0.5f}; }

// The drive: heading follows the step count, the vertical speed is left to physics.
Vec3 driveVelocity(uint64_t step, float vy) {
  const float a = kTurnRate * kStep * float(step);
  return {-std::sin(a) * kCarSpeed, vy, std::cos(a) * kCarSpeed};
}

std::vector<Vec3> groundTriangles() {
  MeshCollider m;
  m.gridCells = kGridCells;
  m.gridCellSize = kCellSize;
  m.waveHeight = kWaves;
  return m.buildTriangles(nullptr);
}

// ----- The scene through the engine's components -----

class CountingContacts : public Component {
  ZELK_COMPONENT(CountingContacts)
 public:
  int contacts = 0;
  void onCollisionStay(const Contact&) override { ++contacts; }
  static void bind(TypeBuilder<CountingContacts>&) {}
};

// Drives the car from fixedUpdate in whole frames, as a car controller would.
class CircleDriver : public Component {
  ZELK_COMPONENT(CircleDriver)
 public:
  uint64_t steps = 0;
  void fixedUpdate() override {
    auto* rb = object().getComponent<Rigidbody>();
    rb->velocity = driveVelocity(steps++, rb->velocity.y);
  }
  static void bind(TypeBuilder<CircleDriver>&) {}
};

struct EngineScene {
  Engine engine;
  Rigidbody* car = nullptr;
  CountingContacts* contacts = nullptr;
  explicit EngineScene(bool driver) {
    Log::setEcho(false);
    SceneObject* ground = engine.createObject("Ground");
    auto* mesh = ground->addComponent<MeshCollider>();
    mesh->gridCells = kGridCells;
    mesh->gridCellSize = kCellSize;
    mesh->waveHeight = kWaves;
    mesh->refreshShape();
    for (int i = 0; i < kStaticBoxes; ++i) {
      SceneObject* b = engine.createObject("Box");
      b->setPosition(boxPlace(i));
      b->addComponent<BoxCollider>()->size = boxSize(i);
      b->getComponent<BoxCollider>()->refreshShape();
    }
    SceneObject* c = engine.createObject("Car");
    c->setPosition({0, 1.5f, 30});
    car = c->addComponent<Rigidbody>();
    car->mass = 1200;
    car->freezeRotation = true;  // a box sliding round a circle would roll over otherwise
    c->addComponent<BoxCollider>()->size = {2, 1, 4};
    c->getComponent<BoxCollider>()->refreshShape();
    contacts = c->addComponent<CountingContacts>();
    if (driver) c->addComponent<CircleDriver>();
    engine.runFrame(1.0 / 60);
  }
};

void engineFixedStep(benchmark::State& state) {
  EngineScene s(false);
  PhysicsWorld& w = PhysicsWorld::of(s.engine);
  uint64_t step = 0;
  for (int i = 0; i < 50; ++i) {  // settle on the ground
    s.car->velocity = driveVelocity(step++, s.car->velocity.y);
    w.physicsStep(s.engine, kStep);
  }
  for (auto _ : state) {
    s.car->velocity = driveVelocity(step++, s.car->velocity.y);
    w.physicsStep(s.engine, kStep);
  }
  if (s.contacts->contacts == 0) state.SkipWithError("the car never touched the ground");
  if (s.car->object().position().y < -2) state.SkipWithError("the car fell through the ground");
}

void headlessFrames(benchmark::State& state) {
  EngineScene s(true);
  for (int i = 0; i < 60; ++i) s.engine.runFrame(1.0 / 60);
  for (auto _ : state) s.engine.runFrame(1.0 / 60);
  state.counters["simulated_s_per_real_s"] =
      benchmark::Counter(double(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
  if (s.car->object().position().y < -2) state.SkipWithError("the car fell through the ground");
}

// ----- The same scene built directly in Bullet -----

struct RawScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btTriangleMesh mesh;
  std::unique_ptr<btBvhTriangleMeshShape> groundShape;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  btRigidBody* car = nullptr;

  explicit RawScene(bool updateAllAabbs) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(updateAllAabbs);
    world.getSolverInfo().m_numIterations = 10;
    const auto tris = groundTriangles();
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
      mesh.addTriangle(btVector3(tris[i].x, tris[i].y, tris[i].z), btVector3(tris[i + 1].x, tris[i + 1].y, tris[i + 1].z),
                       btVector3(tris[i + 2].x, tris[i + 2].y, tris[i + 2].z), false);
    groundShape = std::make_unique<btBvhTriangleMeshShape>(&mesh, true, true);
    addBody(groundShape.get(), 0, btVector3(0, 0, 0));
    for (int i = 0; i < kStaticBoxes; ++i) {
      const Vec3 sz = boxSize(i) * 0.5f, at = boxPlace(i);
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(sz.x, sz.y, sz.z)));
      addBody(shapes.back().get(), 0, btVector3(at.x, at.y, at.z));
    }
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(1, 0.5f, 2)));
    car = addBody(shapes.back().get(), 1200, btVector3(0, 1.5f, 30));
    car->setAngularFactor(0);
    car->setInvInertiaDiagLocal(btVector3(0, 0, 0));
    car->updateInertiaTensor();
  }

  btRigidBody* addBody(btCollisionShape* shape, float mass, const btVector3& at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setOrigin(at);
    info.m_friction = 0.6f;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get());
    return bodies.back().get();
  }

  ~RawScene() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }

  void drive(uint64_t step) {
    const Vec3 v = driveVelocity(step, car->getLinearVelocity().y());
    car->setLinearVelocity(btVector3(v.x, v.y, v.z));
    car->activate(true);
  }
};

void rawStep(benchmark::State& state, bool updateAllAabbs) {
  RawScene s(updateAllAabbs);
  uint64_t step = 0;
  for (int i = 0; i < 50; ++i) {
    s.drive(step++);
    s.world.stepSimulation(kStep, 0, kStep);
  }
  for (auto _ : state) {
    s.drive(step++);
    s.world.stepSimulation(kStep, 0, kStep);
  }
  if (s.car->getWorldTransform().getOrigin().y() < -2) state.SkipWithError("the car fell through the ground");
}

}  // namespace

BENCHMARK(engineFixedStep)->Name("engine_fixed_step")->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(rawStep, tuned, false)->Name("raw_bullet_step")->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(rawStep, defaults, true)
    ->Name("raw_bullet_step_all_aabbs")
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(headlessFrames)->Name("headless_frame")->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  using zelk::bench::Target;
  return zelk::bench::runWithTargets(
      argc, argv,
      {{Target::AtMost, "engine_fixed_step", "raw_bullet_step", 1.15},
       {Target::Info, "raw_bullet_step_all_aabbs", "raw_bullet_step"},
       // 500 simulated seconds per real second: a 1/60 s frame in at most 1/500 * 1/60 s.
       {Target::SecondsAtMost, "headless_frame", "", 1.0 / 500.0, 1.0 / 60.0}});
}
