// Lifecycle order, activation, enabling and dispatch of overridden hooks only.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "probe.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;
using ::testing::ElementsAre;

class Lifecycle : public ::testing::Test {
 protected:
  // The journal is one static shared by all tests in the program, so whatever an earlier test left
  // is thrown away here.
  void SetUp() override {
    registerProbes();
    take();
  }
  // The label is set only after addComponent returns. On an active object awake and enable have
  // run by then and are noted under the default "p"; on an inactive one they come later and carry
  // the given label.
  Probe* probe(SceneObject* o, const char* label) {
    auto* p = o->addComponent<Probe>();
    p->label = label;
    return p;
  }
  TestGame game;
};

TEST_F(Lifecycle, FirstFrameOrderAndEveryFramePhases) {
  game.dt = 0.02;  // exactly one fixed step per frame
  SceneObject* o = game.engine().createObject("A");
  journal().clear();
  probe(o, "a");  // added to a live object: awake and enable at once (before the label is set)
  EXPECT_THAT(take(), ElementsAre("p.awake", "p.enable"));
  game.step();
  EXPECT_THAT(take(), ElementsAre("a.start", "a.fixed", "a.update", "a.late"));
  // The second frame has the same phases without start, which runs once per component.
  game.step();
  EXPECT_THAT(take(), ElementsAre("a.fixed", "a.update", "a.late"));
}

// Adds a probe to its own object from inside update().
class Spawner : public Component {
  // The done flag limits it to one probe; without it every update would add another.
  ZELK_COMPONENT(Spawner)
 public:
  bool done = false;
  void update() override {
    if (done) return;
    done = true;
    // Adds to the object whose update is running, so the engine's update pass must bear a new
    // component appearing in the middle of it.
    auto* p = object().addComponent<Probe>();
    p->label = "new";
  }
  static void bind(TypeBuilder<Spawner>&) {}
};

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
  SceneObject* o = game.engine().createObject("A");
  o->addComponent<Spawner>();
  game.engine().time().setTimeScale(0);
  game.step();
  // Created in update: awake and enable at once, but no update or late update this frame.
  EXPECT_THAT(take(), ElementsAre("p.awake", "p.enable"));
  game.step();
  // In its first full frame the newcomer gets start before update, as a component made outside a
  // frame does.
  EXPECT_THAT(take(), ElementsAre("new.start", "new.update", "new.late"));
}

TEST_F(Lifecycle, DeactivatingDisablesSubtreeAndReactivatingEnablesAgain) {
  SceneObject* root = game.engine().createObject("Root");
  SceneObject* child = game.engine().createObject("Child", root);
  probe(root, "r");
  probe(child, "c");
  game.engine().time().setTimeScale(0);
  game.step();
  take();
  root->setActive(false);
  // The child's own flag stays true; it counts as inactive only because its parent is. That is why
  // reactivating the root alone brings both back, parent first.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_THAT(take(), ElementsAre("r.disable", "c.disable"));
  game.step();
  EXPECT_TRUE(take().empty());
  root->setActive(true);
  EXPECT_THAT(take(), ElementsAre("r.enable", "c.enable"));
  game.step();
  // Phases run across all objects: every update comes before the first late update. There is no
  // second start after reactivation.
  EXPECT_THAT(take(), ElementsAre("r.update", "c.update", "r.late", "c.late"));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
  SceneObject* o = game.engine().createObject("Panel");
  o->setActive(false);
  take();
  probe(o, "p");
  // Three frames pass without a single hook: on an inactive object even awake waits for the first
  // activation.
  game.step(3);
  EXPECT_TRUE(take().empty());
  o->setActive(true);
  game.engine().time().setTimeScale(0);
  game.step();
  EXPECT_THAT(take(), ElementsAre("p.awake", "p.enable", "p.start", "p.update", "p.late"));
}

TEST_F(Lifecycle, DisabledComponentStartsWhenFirstEnabled) {
  SceneObject* o = game.engine().createObject("A");
  Probe* p = probe(o, "p");
  // The probe was enabled when added, so the journal has an enable and a disable from before the
  // first frame. Start is held back through both frames.
  p->setEnabled(false);
  game.engine().time().setTimeScale(0);
  game.step(2);
  EXPECT_THAT(take(), ElementsAre("p.awake", "p.enable", "p.disable"));
  p->setEnabled(true);
  game.step();
  // Enabling notes a second enable, and the start still owed runs in the next frame, ahead of its
  // update.
  EXPECT_THAT(take(), ElementsAre("p.enable", "p.start", "p.update", "p.late"));
}

TEST_F(Lifecycle, TypesWithoutHooksAreNeverDispatched) {
  const TypeInfo& q = typeOf<Quiet>();
  // hooks records which hooks a type overrides; zero means none, so dispatch has nothing to call
  // on a Quiet.
  EXPECT_EQ(q.hooks, 0u);
  const TypeInfo& p = typeOf<Probe>();
  EXPECT_TRUE(p.overrides(Hook::Update));
  // Probe overrides the lifecycle hooks but not TriggerEnter, so the record is kept per hook, not
  // per type.
  EXPECT_FALSE(p.overrides(Hook::TriggerEnter));
}

TEST_F(Lifecycle, TimeScaleZeroRunsNoFixedStepAndCapLimitsSteps) {
  SceneObject* o = game.engine().createObject("A");
  probe(o, "a");
  game.engine().time().setTimeScale(0);
  game.step(10);
  auto j = take();
  // Only "a.fixed" entries are counted, because ten frames also leave updates and late updates in
  // the journal.
  EXPECT_EQ(std::count(j.begin(), j.end(), "a.fixed"), 0);
  game.engine().time().setTimeScale(1);
  // Without a cap one slow frame would have to run every step it owes.
  game.engine().time().setMaxStepsPerFrame(3);
  game.dt = 0.3;  // 15 steps owed, capped at 3
  game.step();
  j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "a.fixed"), 3);
}
