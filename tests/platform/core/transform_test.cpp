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
  TestGame game;
  SceneObject* o = game.engine().createObject("O");
  for (Vec3 e : {Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{45, 0, 0}, Vec3{350, 10, 5}}) {
    Vec3 back = Quat::euler(e).eulerAngles();
    expectNear(back, e, 1e-2f);
  }
  // Setting the angles on an object gives the same rotation as Quat::euler.
  for (Vec3 e : {Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{350, 10, 5}, Vec3{-120, 75, 200}, Vec3{90, 90, 90}}) {
    o->setLocalEulerAngles(e);
    const Quat a = o->localRotation(), b = Quat::euler(e);
    EXPECT_NEAR(a.x, b.x, 1e-6f);
    EXPECT_NEAR(a.y, b.y, 1e-6f);
    EXPECT_NEAR(a.z, b.z, 1e-6f);
    EXPECT_NEAR(a.w, b.w, 1e-6f);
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

// Writes in a row to an ancestor whose descendants nobody read in between: every descendant's
// world placement, version and (when watched) the move count must still follow each write.
TEST(Transform, UnreadDescendantsFollowEveryAncestorMove) {
  TestGame game;
  SceneObject* root = game.engine().createObject("Root");
  SceneObject* mid = game.engine().createObject("Mid", root);
  SceneObject* leaf = game.engine().createObject("Leaf", mid);
  leaf->setLocalPosition({0, 0, 1});
  leaf->watchMoves(true);
  uint64_t version = leaf->transformVersion();
  uint64_t moves = SceneObject::watchedMoves();
  for (float x : {1.0f, 2.0f, 3.0f}) {
    root->setLocalPosition({x, 0, 0});  // leaf stays unread between these writes
    EXPECT_GT(leaf->transformVersion(), version) << x;
    version = leaf->transformVersion();
  }
  EXPECT_GT(SceneObject::watchedMoves(), moves);
  expectNear(leaf->position(), {3, 0, 1});

  // Read once, then moved through the middle object: the watcher hears of it again.
  moves = SceneObject::watchedMoves();
  mid->setLocalEulerAngles({0, 90, 0});
  EXPECT_GT(SceneObject::watchedMoves(), moves);
  expectNear(leaf->position(), {4, 0, 0});
  EXPECT_EQ(leaf->transformVersion(), leaf->transformVersion());  // reading changes nothing

  // Re-parenting under an object moved long ago still counts as a move of the subtree.
  SceneObject* still = game.engine().createObject("Still");
  version = leaf->transformVersion();
  mid->setParent(still, false);
  EXPECT_GT(leaf->transformVersion(), version);
  expectNear(leaf->position(), {1, 0, 0});
  // A rotation that is not of unit length is still stored normalised, one of unit length as it is.
  leaf->setLocalRotation({0, 0, 0, 2});
  EXPECT_NEAR(leaf->localRotation().w, 1, 1e-6f);
  const Quat unit = Quat{1, 1, 1, 1}.normalized();
  leaf->setLocalRotation(unit);
  const Quat stored = leaf->localRotation(), again = unit.normalized();  // bit for bit, as before
  EXPECT_TRUE(stored.x == again.x && stored.y == again.y && stored.z == again.z && stored.w == again.w);
  leaf->watchMoves(false);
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
