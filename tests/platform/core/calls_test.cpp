// Delayed and repeating calls by name, named messages, event lists and timed routines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/event_list.h"
#include "platform/core/routine.h"
#include "probe.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;
using ::testing::ElementsAre;

namespace {
// Logs a step each time a routine passes a wait, so the tests can read from steps how far it got.
// Sequence goes through each kind of wait once and ends; Forever never returns, so it ends only by
// being stopped.
class Blinker : public Component {
  ZELK_COMPONENT(Blinker)
 public:
  std::vector<std::string> steps;
  bool flag = false;
  Routine Sequence() {
    steps.push_back("begin");
    co_await nextFrame();
    steps.push_back("frame " + std::to_string(engine().time().frameCount()));
    co_await waitSeconds(1.0);
    steps.push_back("game second");
    // The condition is a lambda on this component, so a test releases the wait by setting flag
    // from outside.
    co_await waitUntil([this] { return flag; });
    steps.push_back("flag");
    co_await endOfFrame();
    steps.push_back("end of frame");
  }
  Routine Forever() {
    for (;;) {
      steps.push_back("tick");
      co_await waitSeconds(0.5);
    }
  }
  static void bind(TypeBuilder<Blinker>&) {}
};
}  // namespace

class Calls : public ::testing::Test {
 protected:
  void SetUp() override {
    registerProbes();
    obj = game.engine().createObject("Obj");
    probe = obj->addComponent<Probe>();
    // addComponent has already noted the probe's awake and enable; dropping them leaves each test
    // with only its own entries.
    take();
  }
  TestGame game;
  SceneObject* obj = nullptr;
  Probe* probe = nullptr;
};

TEST_F(Calls, DelayedCallFiresOnGameTimeAndStopsWithTimeScale) {
  probe->invoke("Count", 0.5f);
  EXPECT_TRUE(probe->isInvoking("Count"));
  // 0.4 s leaves the call 0.1 s short. The five seconds at scale 0 add no game time, so the later
  // 0.2 s brings the total to 0.6 and the call comes due.
  game.stepSeconds(0.4);
  EXPECT_EQ(probe->counter, 0);
  game.engine().time().setTimeScale(0);
  game.stepSeconds(5);
  EXPECT_EQ(probe->counter, 0);
  game.engine().time().setTimeScale(1);
  game.stepSeconds(0.2);
  EXPECT_EQ(probe->counter, 1);
  EXPECT_FALSE(probe->isInvoking("Count"));
}

TEST_F(Calls, RepeatingCallCatchesUpAndCancels) {
  // First delay, then interval: calls fall due at 0.1, 0.2 and 0.3, all inside the 0.35 s frame,
  // while the one at 0.4 is not yet owed.
  probe->invokeRepeating("Count", 0.1f, 0.1f);
  game.dt = 0.35;  // a slow frame owes three calls
  game.step();
  EXPECT_EQ(probe->counter, 3);
  probe->cancelInvoke("Count");
  EXPECT_FALSE(probe->isInvoking());
  // Three more frames of 0.35 s would owe further calls, so an unchanged counter shows the cancel
  // took hold.
  game.step(3);
  EXPECT_EQ(probe->counter, 3);
}

TEST_F(Calls, UnknownOperationIsLoggedAndNothingScheduled) {
  // The name is looked up when invoke is called, not when the delay ends: the log line is there
  // before any frame has run.
  probe->invoke("Nope", 0);
  EXPECT_TRUE(game.log().contains("Trying to Invoke method: Probe.Nope couldn't be called."));
  EXPECT_FALSE(probe->isInvoking());
}

TEST_F(Calls, DelayedCallsKeepRunningWhileInactive) {
  probe->invoke("Count", 0.1f);
  // Named calls outlive deactivation, unlike routines, which it stops.
  obj->setActive(false);
  game.stepSeconds(0.2);
  EXPECT_EQ(probe->counter, 1);
}

TEST_F(Calls, NamedMessageReachesEveryComponentWithTheOperation) {
  auto* second = obj->addComponent<Probe>();
  obj->addComponent<Quiet>();
  // The result is the number of components that had the operation: both probes, but not Quiet.
  // amount starts at 1.5, the default given in Probe::bind, not at the 0 of its declaration.
  EXPECT_EQ(obj->sendMessage("Add", 2.0f), 2);
  EXPECT_FLOAT_EQ(probe->amount, 1.5f + 2.0f);
  EXPECT_FLOAT_EQ(second->amount, 1.5f + 2.0f);
  EXPECT_EQ(obj->sendMessage("Add", 3), 2);  // an int argument converts to the float parameter
  // With the last argument true, a message that nobody takes is logged as well as returning 0.
  EXPECT_EQ(obj->sendMessage("TimesUp", {}, true), 0);
  EXPECT_TRUE(game.log().contains("SendMessage TimesUp has no receiver!"));
  // An inactive object receives no messages, so even an operation its probes do have counts 0.
  obj->setActive(false);
  EXPECT_EQ(obj->sendMessage("Count"), 0);
}

TEST_F(Calls, EventListCallsInOrderSkippingDestroyedTargets) {
  SceneObject* a = game.engine().createObject("A");
  SceneObject* b = game.engine().createObject("B");
  auto* pa = a->addComponent<Probe>();
  auto* pb = b->addComponent<Probe>();
  pa->label = "a";
  pb->label = "b";
  EventList list;
  // Empty braces mean a call has no fixed argument. The last entry addresses the object itself by
  // the name SceneObject; switching A off is what adds "a.disable" after the two calls.
  list.calls = {{b->ref(), "Probe", "Count", {}}, {a->ref(), "Probe", "Add", 4.0f}, {a->ref(), "SceneObject", "SetActive", false}};
  take();
  list.invoke();
  EXPECT_THAT(take(), ElementsAre("b.Count", "a.Add", "a.disable"));
  EXPECT_FLOAT_EQ(pa->amount, 5.5f);
  // The list holds only weak references, so b's entry stays in it and is passed over on the next
  // invoke.
  game.engine().destroyImmediate(b);
  take();
  list.invoke(7.0f);  // the dynamic value goes to calls without a fixed argument
  // A is already inactive from the first run: Add still reaches it, but a second SetActive(false)
  // changes nothing and so notes no disable.
  EXPECT_THAT(take(), ElementsAre("a.Add"));
}

TEST_F(Calls, RoutineWaitsInItsPhases) {
  auto* b = obj->addComponent<Blinker>();
  game.engine().time().setTimeScale(1);
  uint64_t f0 = game.engine().time().frameCount();
  b->startRoutine(b->Sequence());
  EXPECT_THAT(b->steps, ElementsAre("begin"));  // runs at once up to its first wait
  game.step();
  ASSERT_EQ(b->steps.size(), 2u);
  EXPECT_EQ(b->steps[1], "frame " + std::to_string(f0 + 1));
  // The one-second wait began in the frame just run: 0.9 s is too short, and 0.2 s more makes 1.1.
  game.stepSeconds(0.9);
  EXPECT_EQ(b->steps.size(), 2u);
  game.stepSeconds(0.2);
  EXPECT_EQ(b->steps.back(), "game second");
  game.step(5);
  EXPECT_EQ(b->steps.back(), "game second");
  b->flag = true;
  // One step yields both remaining entries: the condition is seen as true during the frame, and
  // the end-of-frame wait that follows resumes in that same frame.
  game.step();
  EXPECT_THAT(b->steps, ElementsAre("begin", "frame " + std::to_string(f0 + 1), "game second", "flag", "end of frame"));
}

TEST_F(Calls, RoutinesStopWhenStoppedOrObjectDeactivated) {
  auto* b = obj->addComponent<Blinker>();
  RoutineId first = b->startRoutine(b->Forever());
  b->startRoutine(b->Forever());
  // Each start adds a tick at once, making 2. After 0.55 s both have ticked again, making 4. With
  // the first stopped, the next 0.5 s adds only the second's tick at 1.0, making 5.
  EXPECT_EQ(b->steps.size(), 2u);
  game.stepSeconds(0.55);
  EXPECT_EQ(b->steps.size(), 4u);
  b->stopRoutine(first);
  game.stepSeconds(0.5);
  EXPECT_EQ(b->steps.size(), 5u);
  obj->setActive(false);  // deactivation stops routines
  // Reactivating does not bring the routines back: two more seconds add nothing.
  obj->setActive(true);
  game.stepSeconds(2);
  EXPECT_EQ(b->steps.size(), 5u);
  b->setEnabled(false);  // disabling the component alone does not
  b->startRoutine(b->Forever());
  game.stepSeconds(0.55);
  // One tick at the start and one at 0.5 s, although the component is disabled: 5 + 2 = 7.
  EXPECT_EQ(b->steps.size(), 7u);
  b->stopAllRoutines();
  // This counts routines in the whole engine, so it also shows that those ended earlier by
  // stopRoutine and deactivation left nothing behind.
  EXPECT_EQ(game.engine().routines().size(), 0u);
}
