// Deferred and immediate destruction, weak handles, and dispatch that tolerates changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "probe.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;
using ::testing::ElementsAre;

namespace {
// Destroys a target from its update, at once or at the end of the frame.
class Killer : public Component {
  // Holds its victim by weak handle, so once the victim is gone get() gives null and later updates
  // do nothing.
  ZELK_COMPONENT(Killer)
 public:
  ObjectRef victim;
  bool immediate = false;
  void update() override {
    if (SceneObject* v = victim.get()) {
      if (immediate) engine().destroyImmediate(v);
      else engine().destroy(v);
    }
  }
  static void bind(TypeBuilder<Killer>& b) { b.field("victim", &Killer::victim).field("immediate", &Killer::immediate, false); }
};
}  // namespace

class Destruction : public ::testing::Test {
 protected:
  void SetUp() override {
    registerProbes();
    // At scale 0 no fixed steps run, which keeps "fixed" entries out of the expected journals.
    // Updates and end-of-frame destruction go on as usual.
    game.engine().time().setTimeScale(0);
    take();
  }
  TestGame game;
};

TEST_F(Destruction, DeferredDestroyTakesEffectAtEndOfFrameWithChildren) {
  SceneObject* parent = game.engine().createObject("Parent");
  SceneObject* child = game.engine().createObject("Child", parent);
  child->addComponent<Probe>()->label = "c";
  // Handles to both objects and to the component are taken while all are alive. Only the parent is
  // destroyed by name, so the other two show that destruction reaches down the tree.
  ObjectRef parentRef = parent, childRef = child;
  Ref<Probe> probeRef = child->getComponent<Probe>();
  game.step();
  take();
  game.engine().destroy(parent);
  EXPECT_TRUE(parentRef);  // still there until the end of the frame
  game.step();
  // The marked child still gets its full update and late update, and only then disable and
  // destroy, in that order.
  EXPECT_THAT(take(), ElementsAre("c.update", "c.late", "c.disable", "c.destroy"));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(game.engine().find("Child"), nullptr);
}

TEST_F(Destruction, ImmediateDestroyMidPhaseSkipsTheVictim) {
  SceneObject* killerObj = game.engine().createObject("Killer");
  SceneObject* victim = game.engine().createObject("Victim");
  auto* k = killerObj->addComponent<Killer>();  // starts, and so updates, before the victim
  victim->addComponent<Probe>()->label = "v";
  k->victim = victim;
  k->immediate = true;
  take();
  game.step();  // start phase runs for both, then the killer's update removes the victim
  auto j = take();
  // Start ran for every component before the first update, hence "v.start". No "v.update" follows,
  // so the running update pass must cope with an entry vanishing ahead of it.
  EXPECT_THAT(j, ElementsAre("v.start", "v.disable", "v.destroy"));
  // The killer updates again here with an empty handle, so nothing is destroyed twice.
  game.step();
  EXPECT_TRUE(take().empty());
}

TEST_F(Destruction, HandleToReusedSlotReadsAbsent) {
  SceneObject* a = game.engine().createObject("A");
  // This handle must tell the slot's old occupant from its new one: if it kept only the slot, it
  // would now return b.
  ObjectRef old = a;
  game.engine().destroyImmediate(a);
  SceneObject* b = game.engine().createObject("B");  // reuses the slot
  EXPECT_FALSE(old);
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_EQ(ObjectRef(b).get(), b);
}

TEST_F(Destruction, DestroyingAComponentLeavesTheObject) {
  SceneObject* o = game.engine().createObject("A");
  Probe* p = o->addComponent<Probe>();
  p->label = "p";
  o->addComponent<Quiet>();
  Ref<Probe> ref = p;
  game.step();
  take();
  // Destroying a component is deferred just like destroying an object: it still updates in this
  // frame. The object and its Quiet stay.
  game.engine().destroy(p);
  game.step();
  EXPECT_THAT(take(), ElementsAre("p.update", "p.late", "p.disable", "p.destroy"));
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->getComponent<Probe>(), nullptr);
  EXPECT_NE(o->getComponent<Quiet>(), nullptr);
}

TEST_F(Destruction, OnDestroyRunsOnlyForAwakenedComponents) {
  SceneObject* o = game.engine().createObject("Hidden");
  // The object is switched off before the probe is added, so the probe never awakes. It therefore
  // gets neither disable nor destroy, and the journal stays empty.
  o->setActive(false);
  o->addComponent<Probe>()->label = "h";
  game.engine().destroy(o);
  game.step();
  EXPECT_TRUE(take().empty());
}

TEST_F(Destruction, PendingCallsAndRoutinesDieWithTheComponent) {
  SceneObject* o = game.engine().createObject("A");
  Probe* p = o->addComponent<Probe>();
  p->invoke("Count", 0.1f);
  EXPECT_EQ(game.engine().scheduler().size(), 1u);
  game.engine().destroyImmediate(o);
  // The pending call is dropped during the destruction itself, without waiting for a frame or for
  // its due time.
  EXPECT_EQ(game.engine().scheduler().size(), 0u);
  // SetUp froze game time; without this the 0.1 s call could never come due and the frames below
  // would prove nothing.
  game.engine().time().setTimeScale(1);
  game.step(30);  // nothing fires on the destroyed component
}
