// Render components headless (null backend): material copies, animator, particles, meshes and
// scene render settings.
#include <gtest/gtest.h>

#include "platform/core/assets.h"
#include "platform/core/random.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/draw_batches.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/wind_zone.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/render/ui_draw_list.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {

MeshRenderer* addRenderer(TestGame& game, const std::string& name, std::shared_ptr<Material> m) {
  SceneObject* o = game.engine().createObject(name);
  o->addComponent<MeshFilter>();
  auto* r = o->addComponent<MeshRenderer>();
  r->setSharedMaterial(std::move(m));
  return r;
}

}  // namespace

TEST(MaterialCopy, TintingAnObjectsOwnCopyLeavesTheSharedAssetAlone) {
  TestGame game;
  auto red = Assets::load<Material>("materials/paint_red.json");
  auto ground = Assets::load<Material>("materials/ground_snow.json");
  ASSERT_TRUE(red && ground);
  EXPECT_EQ(red, Assets::load<Material>("materials/paint_red.json"));  // one shared instance per path
  Color original = red->getColor("_Color");

  MeshRenderer* a = addRenderer(game, "A", red);
  MeshRenderer* b = addRenderer(game, "B", red);
  a->SetColor({0, 1, 0, 1});
  EXPECT_EQ(red->getColor("_Color"), original);
  EXPECT_EQ(b->drawnMaterial(), red.get());
  EXPECT_NE(a->drawnMaterial(), red.get());
  EXPECT_EQ(a->drawnMaterial()->getColor("_Color"), (Color{0, 1, 0, 1}));
  a->material()->setColor("_Color", {0, 0, 1, 1});  // the same copy on later writes
  EXPECT_EQ(a->drawnMaterial()->getColor("_Color"), (Color{0, 0, 1, 1}));

  // The environment change: a new shared material, then its colour set on the object's own copy.
  a->setSharedMaterial(ground);
  EXPECT_EQ(a->drawnMaterial(), ground.get());
  Color snow{174 / 255.0f, 183 / 255.0f, 206 / 255.0f, 1};
  Color groundOriginal = ground->getColor("_Color");
  a->material()->setColor("_Color", snow);
  EXPECT_EQ(a->drawnMaterial()->getColor("_Color"), snow);
  EXPECT_EQ(a->drawnMaterial()->textures, ground->textures);
  EXPECT_EQ(ground->getColor("_Color"), groundOriginal);
}

TEST(MaterialCopy, MalformedMaterialFileLogsOneErrorAndYieldsNothing) {
  TestGame game;
  EXPECT_FALSE(Assets::load<Material>("materials/no_such_material.json"));
  EXPECT_TRUE(game.log().contains("materials/no_such_material.json"));
}

namespace {

const char* kDoorController = R"({"format": 1,
  "parameters": {"Open": "bool", "Hit": "trigger"},
  "defaultState": "Closed",
  "states": {
    "Closed": {"loop": false, "tracks": [{"path": "Door", "property": "rotation", "keys": [[0, [0, 0, 0]]]}]},
    "Opened": {"loop": false, "tracks": [{"path": "Door", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]}]},
    "Shaken": {"loop": false, "tracks": [{"path": "Door", "property": "position", "keys": [[0, [0, 0, 0]], [0.5, [0, 1, 0]]]}]}
  },
  "transitions": [
    {"from": "Closed", "to": "Opened", "when": {"Open": true}},
    {"from": "Opened", "to": "Closed", "when": {"Open": false}},
    {"from": "*", "to": "Shaken", "trigger": "Hit"}
  ]})";

std::shared_ptr<AnimatorController> doorController() {
  std::string error;
  auto c = AnimatorController::parse(kDoorController, error);
  EXPECT_TRUE(c) << error;
  return c;
}

}  // namespace

TEST(AnimatorStates, BooleansAndTriggersMoveBetweenStatesAndDriveTheTracks) {
  TestGame game;
  SceneObject* root = game.engine().createObject("Gate");
  SceneObject* door = game.engine().createObject("Door", root);
  auto* anim = root->addComponent<Animator>();
  anim->controller = {"", doorController()};
  game.step();
  EXPECT_EQ(anim->currentState(), "Closed");

  anim->SetBool("Open", true);
  game.stepSeconds(0.5);
  EXPECT_EQ(anim->currentState(), "Opened");
  EXPECT_NEAR(door->localEulerAngles().y, 45, 3);
  game.stepSeconds(1);
  EXPECT_NEAR(door->localEulerAngles().y, 90, 0.5f);  // holds at its last key

  anim->SetTrigger("Hit");
  game.step();
  EXPECT_EQ(anim->currentState(), "Shaken");
  game.stepSeconds(1);
  EXPECT_EQ(anim->currentState(), "Shaken");  // the trigger was used up by its transition
  EXPECT_NEAR(door->localPosition().y, 1, 1e-3f);

  // Disabled, the animator holds its state and pose.
  anim->Play("Opened");
  anim->setEnabled(false);
  game.stepSeconds(0.5);
  EXPECT_FLOAT_EQ(anim->stateTime(), 0);
  anim->setEnabled(true);
  game.stepSeconds(0.25);
  EXPECT_GT(anim->stateTime(), 0.2f);

  anim->SetTrigger("Open");  // a boolean, not a trigger
  anim->SetBool("Missing", true);
  EXPECT_TRUE(game.log().contains("no trigger \"Open\""));
  EXPECT_TRUE(game.log().contains("no boolean parameter \"Missing\""));
}

TEST(AnimatorStates, CopiedAvatarMakesAnotherAnimatorDriveThatModel) {
  TestGame game;
  // The line-up model animates itself; the on-foot character holds both playable models.
  SceneObject* lineup = game.engine().createObject("Girl");
  game.engine().createObject("Door", lineup);
  auto* lineupAnim = lineup->addComponent<Animator>();
  auto avatar = std::make_shared<Avatar>();
  avatar->root = "Girl";
  lineupAnim->avatar = {"", avatar};
  EXPECT_EQ(lineupAnim->animatedRoot(), lineup);

  SceneObject* tpc = game.engine().createObject("TPC");
  SceneObject* models = game.engine().createObject("Models", tpc);
  SceneObject* boy = game.engine().createObject("Boy", models);
  SceneObject* girl = game.engine().createObject("Girl", models);
  SceneObject* boyDoor = game.engine().createObject("Door", boy);
  SceneObject* girlDoor = game.engine().createObject("Door", girl);
  auto* tpcAnim = tpc->addComponent<Animator>();
  tpcAnim->controller = {"", doorController()};
  EXPECT_EQ(tpcAnim->animatedRoot(), tpc);  // no avatar: its own object

  tpcAnim->avatar = lineupAnim->avatar;
  EXPECT_EQ(tpcAnim->animatedRoot(), girl);
  tpcAnim->SetBool("Open", true);
  game.stepSeconds(2);
  EXPECT_NEAR(girlDoor->localEulerAngles().y, 90, 0.5f);
  EXPECT_NEAR(boyDoor->localEulerAngles().y, 0, 1e-3f);
}

TEST(Particles, WindBufferOfOneImmortalParticleCollectsVelocity) {
  TestGame game;
  SceneObject* o = game.engine().createObject("Windy");
  o->setPosition({5, 5, 5});
  auto* ps = o->addComponent<ParticleSystem>();
  ps->startLifetime = ParticleSystem::kInfinite;
  ps->startSpeed = 0;
  ps->simulationSpace = SimulationSpace::World;
  ps->maxParticles = 1;
  ps->emissionRate = 1;
  ps->gravityModifier = 1;
  ps->Emit(1);
  ps->Emit(1);  // the cap holds
  ASSERT_EQ(ps->particleCount(), 1);
  std::vector<Particle> buffer(1);
  ASSERT_EQ(ps->GetParticles(buffer), 1);
  EXPECT_NEAR(buffer[0].position.x, 5, 1e-4f);  // emitted where the object is, in world space
  buffer[0].position = {};
  ps->SetParticles(buffer, 1);

  game.stepSeconds(10);
  ASSERT_EQ(ps->GetParticles(buffer), 1);  // never dies
  EXPECT_NEAR(buffer[0].velocity.y, -9.81f * 10, 0.5f);
  buffer[0].velocity = {};
  buffer[0].position = {1, 2, 3};
  ps->SetParticles(buffer, 1);
  EXPECT_EQ(ps->particles()[0].position, (Vec3{1, 2, 3}));
  EXPECT_EQ(ps->particles()[0].velocity, Vec3{});
}

// A run that draws nothing (no draw-list service, as the headless game) does not move particles
// only drawn, but keeps what game code sees: how many live, when they expire, when emission
// stops, the random numbers it draws, and the motion of a system that game code reads.
TEST(Particles, RunThatDrawsNothingKeepsWhatGameCodeSees) {
  struct Run {
    std::vector<int> counts;  // every quarter second
    bool playing;
    uint32_t nextRandom;
    Vec3 readVelocity;
  };
  auto run = [](bool draws) {
    TestGame game;
    if (!draws) game.engine().setService<UiDrawList>(nullptr);
    EXPECT_EQ(Renderer::drawsNothing(game.engine()), !draws);
    auto* fountain = game.engine().createObject("Fountain")->addComponent<ParticleSystem>();
    fountain->shape = EmitShape::Sphere;  // draws random numbers for every particle
    fountain->emissionRate = 30;
    fountain->startLifetime = 0.5f;
    fountain->duration = 1.5f;
    fountain->looping = false;
    fountain->gravityModifier = 1;
    auto* read = game.engine().createObject("Balloon")->addComponent<ParticleSystem>();
    read->startLifetime = ParticleSystem::kInfinite;
    read->startSpeed = 0;
    read->gravityModifier = 1;
    read->maxParticles = 1;
    read->simulationSpace = SimulationSpace::World;
    read->Emit(1);
    std::vector<Particle> buffer(1);
    EXPECT_EQ(read->GetParticles(buffer), 1);
    Run r;
    for (int i = 0; i < 8; ++i) {
      game.stepSeconds(0.25);
      r.counts.push_back(fountain->particleCount());
    }
    r.playing = fountain->isPlaying();
    r.nextRandom = Random::next();
    EXPECT_EQ(read->GetParticles(buffer), 1);
    r.readVelocity = buffer[0].velocity;
    return r;
  };
  const Run drawn = run(true), headless = run(false);
  EXPECT_EQ(headless.counts, drawn.counts);
  EXPECT_GT(drawn.counts[3], 10);   // 30 per second living half a second
  EXPECT_EQ(drawn.counts.back(), 0);  // emission stopped at 1.5 s
  EXPECT_FALSE(headless.playing);
  EXPECT_EQ(headless.nextRandom, drawn.nextRandom);
  EXPECT_NEAR(drawn.readVelocity.y, -9.81f * 2, 0.2f);
  EXPECT_EQ(headless.readVelocity, drawn.readVelocity);
}

// Particles emitted with changing lifetimes die out of order; a run that draws nothing still
// counts them as a drawn run does, holds the cap, and hands game code their remaining lifetimes.
TEST(Particles, RunThatDrawsNothingCountsMixedLifetimesLikeADrawnRun) {
  struct Run {
    std::vector<int> counts;  // every tenth of a second
    std::vector<float> remaining;
  };
  auto run = [](bool draws) {
    TestGame game;
    if (!draws) game.engine().setService<UiDrawList>(nullptr);
    auto* ps = game.engine().createObject("Sprinkler")->addComponent<ParticleSystem>();
    ps->emissionRate = 40;
    ps->maxParticles = 30;
    ps->duration = 100;
    Run r;
    for (int i = 0; i < 30; ++i) {
      // Long-lived ones first, then short-lived ones dying before them, then the cap is reached.
      ps->startLifetime = i < 5 ? 1.5f : (i < 15 ? 0.2f : 1.0f);
      game.stepSeconds(0.1);
      r.counts.push_back(ps->particleCount());
      EXPECT_LE(r.counts.back(), 30);
    }
    std::vector<Particle> buffer(size_t(ps->particleCount()));
    EXPECT_EQ(ps->GetParticles(buffer), ps->particleCount());
    for (const Particle& p : buffer) r.remaining.push_back(p.remainingLifetime);
    return r;
  };
  const Run drawn = run(true), headless = run(false);
  EXPECT_EQ(headless.counts, drawn.counts);
  EXPECT_LT(drawn.counts[12], 30);  // the short-lived ones died behind the long-lived ones
  EXPECT_EQ(drawn.counts.back(), 30);  // 40 per second living a second, held at the cap
  ASSERT_EQ(headless.remaining.size(), drawn.remaining.size());
  for (size_t i = 0; i < drawn.remaining.size(); ++i) {
    EXPECT_NEAR(headless.remaining[i], drawn.remaining[i], 1e-4f);
    EXPECT_GT(headless.remaining[i], 0);
    EXPECT_LE(headless.remaining[i], 1.0f);
  }
}

TEST(Particles, RateLifetimeAndStop) {
  TestGame game;
  SceneObject* o = game.engine().createObject("Fountain");
  auto* ps = o->addComponent<ParticleSystem>();
  ps->emissionRate = 20;
  ps->startLifetime = 0.5f;
  ps->duration = 100;
  game.stepSeconds(2);
  EXPECT_NEAR(ps->particleCount(), 10, 1);  // 20 per second living half a second
  ps->Stop();
  game.stepSeconds(0.6);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Clear();
  ps->Play();
  game.stepSeconds(0.25);
  EXPECT_NEAR(ps->particleCount(), 5, 1);
}

TEST(Particles, PresetsSetTheirLooks) {
  TestGame game;
  for (auto preset : {ParticlePreset::Snowfall, ParticlePreset::Splash, ParticlePreset::Dust}) {
    SceneObject* o = game.engine().createObject("Effect");
    auto* ps = o->addComponent<ParticleSystem>();
    ps->applyPreset(preset);
    ps->Play();
    game.stepSeconds(0.5);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_EQ(ps->simulationSpace, SimulationSpace::World);
  }
}

TEST(Meshes, BuiltInShapesWindOutwardAsTheirNormalsPoint) {
  for (auto shape : {MeshShape::Box, MeshShape::Plane, MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Wedge}) {
    auto m = Mesh::builtin(shape);
    ASSERT_TRUE(m);
    int wrong = 0;
    for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
      const MeshVertex &a = m->vertices[m->indices[i]], &b = m->vertices[m->indices[i + 1]],
                       &c = m->vertices[m->indices[i + 2]];
      Vec3 face = cross(b.position - a.position, c.position - a.position);
      if (face.lengthSquared() < 1e-12f) continue;  // degenerate at a sphere's pole
      wrong += dot(face, a.normal + b.normal + c.normal) <= 0;
    }
    EXPECT_EQ(wrong, 0) << "shape " << int(shape);
  }
}

TEST(Meshes, ObjFilesParseWithFansAndRejectBadIndices) {
  std::string error;
  auto quad = Mesh::parseObj("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nf 1/1 2/1 3/1 4/1\n", error);
  ASSERT_TRUE(quad) << error;
  EXPECT_EQ(quad->triangleCount(), 2u);
  EXPECT_EQ(quad->boundsMax, (Vec3{1, 1, 0}));
  EXPECT_FALSE(Mesh::parseObj("v 0 0 0\nf 1 2 3\n", error));
  EXPECT_NE(error.find("out of range"), std::string::npos);
  EXPECT_FALSE(Mesh::parseObj("v 0 0\n", error));
  EXPECT_FALSE(Mesh::parseObj("# nothing\n", error));
}

TEST(Meshes, ObjFaceReferencesOfEveryFormAndNonFiniteNumbers) {
  const char* corners = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 2\n";
  struct Case {
    const char* face;
    bool ok;
    Vec3 normal;  // of the first corner
  } cases[] = {
      {"f 1 2 3", true, {0, 0, 1}},              // flat normal from the winding
      {"f 1/1 2/1 3/1", true, {0, 0, 1}},
      {"f 1//1 2//1 3//1", true, {0, 0, 1}},     // the file's normal, made unit length
      {"f 1/1/1 2/1/1 3/1/1", true, {0, 0, 1}},
      {"f -3 -2 -1", true, {0, 0, 1}},           // counted from the end
      {"f 3 2 1", true, {0, 0, -1}},
      {"f 1 2", false, {}},
      {"f a b c", false, {}},
      {"f 0 1 2", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    std::string error;
    auto m = Mesh::parseObj(std::string(corners) + c.face + "\r\n", error);
    ASSERT_EQ(m != nullptr, c.ok) << error;
    if (m) {
      EXPECT_EQ(m->vertices[0].normal, c.normal);
    }
  }
  std::string error;
  EXPECT_FALSE(Mesh::parseObj("v nan 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", error));
  EXPECT_NE(error.find("line 1: bad vertex"), std::string::npos) << error;
  EXPECT_FALSE(Mesh::parseObj("v 0 0 0\nv inf 0 0\nv 0 1 0\nf 1 2 3\n", error));
}

TEST(HeadlessRender, DemoSceneRunsWithoutDrawingAndItsSkyEndsWithTheScene) {
  TestGame game;
  ASSERT_TRUE(game.loadScene("RenderDemo"));
  game.step(3);
  EXPECT_STREQ(Renderer::backend().name(), "null");
  EXPECT_EQ(Renderer::stats().drawCalls, 0);
  auto sky = RenderSettings::skybox();
  ASSERT_TRUE(sky);
  Texture t;
  ASSERT_TRUE(Renderer::readScreen(t));  // the null backend shows the clear colour
  EXPECT_NEAR(t.pixel(10, 10).r, sky->getColor("_HorizonColor").r, 0.01f);

  game.engine().scenes().addScene("Empty", "tests/core/empty_scene.json");
  ASSERT_TRUE(game.loadScene("Empty"));
  game.step();
  EXPECT_FALSE(RenderSettings::skybox());
}

TEST(Particles, WindZonesPushParticlesThatTakeExternalForces) {
  // A zone at the origin turned to blow along +X (its forward is +Z), 4 m/s^2, in a 10 m box.
  struct Case {
    const char* name;
    WindZoneMode mode;
    bool externalForces;
    Vec3 emitterAt;
    SimulationSpace space;
    float emitterYaw;   // degrees; a local-space effect must still be blown along world +X
    float expectedVx;   // world velocity after 1 s, m/s
  } cases[] = {
      {"inside the box", WindZoneMode::Box, true, {0, 0, 0}, SimulationSpace::World, 0, 4},
      {"outside the box", WindZoneMode::Box, true, {0, 0, 20}, SimulationSpace::World, 0, 0},
      {"directional reaches everywhere", WindZoneMode::Directional, true, {0, 0, 20}, SimulationSpace::World, 0, 4},
      {"external forces off", WindZoneMode::Box, false, {0, 0, 0}, SimulationSpace::World, 0, 0},
      {"local space of a turned emitter", WindZoneMode::Box, true, {0, 0, 0}, SimulationSpace::Local, 90, 4},
  };
  for (const Case& c : cases) {
    TestGame game;
    SceneObject* zoneObject = game.engine().createObject("Wind");
    zoneObject->setLocalEulerAngles({0, 90, 0});
    auto* zone = zoneObject->addComponent<WindZone>();
    zone->mode = c.mode;
    zone->windMain = 4;
    zone->size = {10, 10, 10};
    SceneObject* o = game.engine().createObject("Leaf");
    o->setPosition(c.emitterAt);
    o->setLocalEulerAngles({0, c.emitterYaw, 0});
    auto* ps = o->addComponent<ParticleSystem>();
    ps->startLifetime = ParticleSystem::kInfinite;
    ps->startSpeed = 0;
    ps->shape = EmitShape::Point;
    ps->simulationSpace = c.space;
    ps->externalForces = c.externalForces;
    ps->maxParticles = 1;
    ps->Emit(1);
    game.stepSeconds(1);
    ASSERT_EQ(ps->particleCount(), 1) << c.name;
    Vec3 v = ps->particles()[0].velocity;
    if (c.space == SimulationSpace::Local) v = o->rotation() * v;
    EXPECT_NEAR(v.x, c.expectedVx, 0.1f) << c.name;
    EXPECT_NEAR(v.z, 0, 0.1f) << c.name;
  }
}

TEST(Particles, WindGustsVaryButLeaveTheGamesRandomSourceAlone) {
  // Two runs with the same seed, one of them blowing a particle through a gusty zone: the game's
  // random numbers afterwards are the same, and the gusts made the particle's path uneven.
  uint32_t after[2] = {};
  float sideways = 0;
  for (int gusty = 0; gusty < 2; ++gusty) {
    TestGame game(7);
    if (gusty) {
      auto* zone = game.engine().createObject("Wind")->addComponent<WindZone>();
      zone->mode = WindZoneMode::Directional;
      zone->windMain = 0;
      zone->windTurbulence = 3;
      auto* ps = game.engine().createObject("Leaf")->addComponent<ParticleSystem>();
      ps->startLifetime = ParticleSystem::kInfinite;
      ps->startSpeed = 0;
      ps->shape = EmitShape::Point;
      ps->simulationSpace = SimulationSpace::World;
      ps->externalForces = true;
      ps->maxParticles = 1;
      ps->Emit(1);
      game.stepSeconds(2);
      sideways = std::abs(ps->particles()[0].velocity.x) + std::abs(ps->particles()[0].velocity.y);
    }
    after[gusty] = Random::next();
  }
  EXPECT_EQ(after[0], after[1]);
  EXPECT_GT(sideways, 0.01f);
}

TEST(Particles, EffectsWhoseParticlesHaveNoSizeAreNotDrawn) {
  // A wind receiver keeps one particle of size 0 on its body; it must not cost a draw.
  TestGame game;
  SceneObject* eye = game.engine().createObject("Eye");
  auto* camera = eye->addComponent<Camera>();
  std::vector<ParticleSystem*> systems;
  for (float size : {0.0f, 0.2f}) {
    SceneObject* o = game.engine().createObject(size > 0 ? "Smoke" : "WindReceiver");
    o->setPosition({0, 0, 5});
    auto* ps = o->addComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->shape = EmitShape::Point;
    ps->startSize = size;
    ps->Emit(1);
    systems.push_back(ps);
  }
  SceneDraws draws;
  collectSceneDraws(game.engine(), *camera, 16.0f / 9.0f, draws);
  ASSERT_EQ(draws.particles.size(), 1u);
  EXPECT_EQ(draws.particles[0], systems[1]);
}
