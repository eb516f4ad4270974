// Transforms and the hierarchy: local and world placement, axes, reparenting, finds.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "probe.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, AxesFollowTheContentConvention) {
  TestGame game;
  SceneObject* o = game.engine().createObject("O");
  expectNear(o->forward(), {0, 0, 1});
  expectNear(o->right(), {1, 0, 0});
  o->setEulerAngles({0, 90, 0});  // turning right: forward becomes +X, "left" becomes +Z
  expectNear(o->forward(), {1, 0, 0});
  expectNear(o->transformDirection({-1, 0, 0}), {0, 0, 1});
}

TEST(Transform, EulerRoundTrip) {
  for (Vec3 e : {Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{45, 0, 0}, Vec3{350, 10, 5}}) {
    Vec3 back = Quat::euler(e).eulerAngles();
    expectNear(back, e, 1e-2f);
  }
}

TEST(Transform, WorldFollowsParentAndReparentingKeepsOrResetsPlacement) {
  TestGame game;
  SceneObject* parent = game.engine().createObject("P");
  SceneObject* child = game.engine().createObject("C", parent);
  parent->setPosition({10, 0, 0});
  parent->setEulerAngles({0, 90, 0});
  parent->setLocalScale({2, 2, 2});
  child->setLocalPosition({0, 0, 1});
  expectNear(child->position(), {12, 0, 0});
  expectNear(child->lossyScale(), {2, 2, 2});
  child->setPosition({0, 5, 0});
  expectNear(child->position(), {0, 5, 0});

  SceneObject* other = game.engine().createObject("Other");
  other->setPosition({-3, 0, 0});
  child->setParent(other, true);
  expectNear(child->position(), {0, 5, 0});
  child->setParent(parent, false);  // local placement kept: the world one moves
  expectNear(child->localPosition(), {3, 5, 0});
}

TEST(Transform, TranslateAndRotateInLocalOrWorldAxes) {
  TestGame game;
  SceneObject* o = game.engine().createObject("O");
  o->setEulerAngles({0, 90, 0});
  o->translate({0, 0, 2}, Space::Self);
  expectNear(o->position(), {2, 0, 0});
  o->translate({0, 0, 2}, Space::World);
  expectNear(o->position(), {2, 0, 2});
  o->rotate({0, 90, 0}, Space::World);
  expectNear(o->forward(), {0, 0, -1});
}

TEST(Hierarchy, FindsByNamePathTagAndType) {
  TestGame game;
  registerProbes();
  SceneObject* a = game.engine().createObject("A");
  SceneObject* b = game.engine().createObject("B", a);
  b->setTag("Player");
  b->addComponent<Probe>();
  SceneObject* hidden = game.engine().createObject("Hidden", a);
  hidden->addComponent<Quiet>();
  hidden->setActive(false);
  EXPECT_EQ(game.engine().find("B"), b);
  EXPECT_EQ(game.engine().find("A/B"), b);
  EXPECT_EQ(game.engine().find("Hidden"), nullptr);  // finds see active objects only
  EXPECT_EQ(game.engine().findWithTag("Player"), b);
  EXPECT_EQ(game.engine().findWithTag("player"), nullptr);  // tags are case-sensitive
  EXPECT_EQ(game.engine().findObjectOfType<Quiet>(), nullptr);
  EXPECT_NE(game.engine().findObjectOfType<Quiet>(true), nullptr);
  EXPECT_EQ(b->getComponentInParent<Probe>(), b->getComponent<Probe>());
  EXPECT_EQ(a->getComponentInChildren<Probe>(), b->getComponent<Probe>());
  EXPECT_EQ(a->getComponentsInChildren<Quiet>(true).size(), 1u);
}

TEST(Hierarchy, ObjectsKeptAcrossScenesSurviveALoad) {
  TestGame game;
  game.engine().scenes().addScene("Empty", "tests/core/empty_scene.json");
  ASSERT_TRUE(game.loadScene("Empty"));
  SceneObject* keep = game.engine().createObject("Keep");
  keep->keepAcrossScenes();
  game.engine().createObject("Gone");
  game.engine().scenes().loadScene("Empty");
  EXPECT_NE(game.engine().find("Gone"), nullptr);  // until the end of the frame
  game.step();
  EXPECT_EQ(game.engine().find("Gone"), nullptr);
  EXPECT_EQ(game.engine().find("Keep"), keep);
  EXPECT_EQ(game.engine().scenes().currentSceneName(), "Empty");
}

TEST(Hierarchy, UnknownSceneIsLoggedAndTheCurrentSceneGoesOn) {
  TestGame game;
  game.engine().createObject("Stay");
  game.engine().scenes().loadScene("NoSuchScene");
  game.step();
  EXPECT_NE(game.engine().find("Stay"), nullptr);
  EXPECT_TRUE(game.log().contains("NoSuchScene"));
}

TEST(Hierarchy, AsyncLoadReportsProgressThenSwitches) {
  TestGame game;
  game.engine().scenes().addScene("Template", "tests/core/probe_scene.json");
  registerProbes();
  auto op = game.engine().scenes().loadSceneAsync("Template");
  std::vector<float> progress;
  for (int i = 0; i < 20 && !op->isDone(); ++i) {
    progress.push_back(op->progress());
    game.step();
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
  EXPECT_NE(game.engine().find("Thing"), nullptr);
}
