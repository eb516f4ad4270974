// The tween facility through the running engine: runs, delays and loops on game and real time,
// messages to targets, removal, destroyed objects and bad argument tables.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/tween/tween_runner.h"
#include "platform/tween/tweens.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// Records the messages a tween sends, with the game time each arrived at.
class TweenProbe : public Component {
  ZELK_COMPONENT(TweenProbe)
 public:
  struct Event {
    std::string name;
    double time;
  };
  std::vector<Event> events;
  // Numbers received through Value, in the order they arrived.
  std::vector<float> values;
  int param = 0;
  std::vector<int> params;  // of every EndedWith, in arrival order
  bool destroyOnComplete = false;
  // This flag and the one above let a test change the engine's state from inside a message, while
  // tweens are being processed.
  bool stopOnStart = false;

  void note(const char* n) { events.push_back({n, engine().time().time()}); }
  void Began() {
    // Noted before stopping, so the start message is on record even though nothing follows it.
    note("start");
    if (stopOnStart) Tweens::stop(object());
  }
  void Ended() {
    note("complete");
    // This probe belongs to the object being destroyed, so no member may be used after this line.
    if (destroyOnComplete) engine().destroyImmediate(&object());
  }
  void EndedWith(int p) {
    note("complete");
    param = p;
    params.push_back(p);
  }
  void Value(float v) { values.push_back(v); }
  // Filters by the noted name; Ended and EndedWith both count as "complete".
  std::vector<double> times(const std::string& name) const {
    std::vector<double> out;
    for (auto& e : events)
      if (e.name == name) out.push_back(e.time);
    return out;
  }
  static void bind(TypeBuilder<TweenProbe>& b) {
    // Tween arguments such as "oncomplete" refer to the methods by these names.
    b.method("Began", &TweenProbe::Began)
        .method("Ended", &TweenProbe::Ended)
        .method("EndedWith", &TweenProbe::EndedWith)
        .method("Value", &TweenProbe::Value);
  }
};

struct TweenScene {
  TestGame game;
  SceneObject* box;
  TweenProbe* probe;
  TweenScene() {
    registerTypes<TweenProbe>();
    box = game.engine().createObject("Box");
    probe = box->addComponent<TweenProbe>();
  }
  // Works on its own copy of the table. No target is named, so the messages go to the tweened
  // object, where the probe sits.
  TweenArgs withMessages(TweenArgs a) {
    a.set("onstart", "Began").set("oncomplete", "Ended");
    return a;
  }
};

// Frame times carry each event up to one frame late; a tolerance of a frame and a bit.
constexpr double kFrame = 1.0 / 60 + 1e-6;

// Extra events in got are accepted, because loops go on sending. Tests that need an exact number
// check the size themselves.
void expectTimes(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_GE(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], kFrame) << "event " << i;
}
}  // namespace

TEST(Tween, MoveReachesItsTargetAtTheConfiguredTimeAndEnds) {
  TweenScene s;
  s.box->setPosition({0, 0, 0});
  // A returned id of 0 would mean that no tween was started.
  ASSERT_NE(Tweens::moveTo(*s.box, s.withMessages({{"position", Vec3{10, 0, 0}}, {"time", 2.0f}, {"EaseType", "linear"}})), 0u);
  s.game.stepSeconds(1);
  // Linear, so 1 s of 2 s covers half of the distance, 5 of 10.
  EXPECT_NEAR(s.box->position().x, 5, 0.1f);
  EXPECT_EQ(Tweens::count(*s.box), 1);
  s.game.stepSeconds(1.05);
  EXPECT_FLOAT_EQ(s.box->position().x, 10);
  // A finished tween is no longer counted.
  EXPECT_EQ(Tweens::count(*s.box), 0);
  expectTimes(s.probe->times("start"), {0});
  expectTimes(s.probe->times("complete"), {2});
  // expectTimes would let a second completion through, so the number is checked here.
  EXPECT_EQ(s.probe->times("complete").size(), 1u);
}

TEST(Tween, KeysMatchWithoutLetterCase) {
  TweenArgs a{{"EaseType", 5}, {"LOOPTYPE", "pingpong"}, {"isLocal", true}};
  // Spelled differently from the constructor's "EaseType" but the same key, so it replaces the 5
  // and the table still has three entries.
  a.set("easetype", 21);
  EXPECT_EQ(a.size(), 3u);
  EXPECT_FLOAT_EQ(a.getFloat("EASETYPE", 0), 21);
  EXPECT_TRUE(a.getBool("islocal", false));
  EXPECT_EQ(a.getText("LoopType"), "pingpong");
}

TEST(Tween, LoopRewindsWaitsTheLoopDelayAndSendsBothMessagesEveryRun) {
  TweenScene s;
  // A run takes 1 s and the wait 0.5 s, so runs start at 0, 1.5 and 3.0 and end at 1, 2.5 and 4.0.
  Tweens::valueTo(*s.box, s.withMessages({{"from", 0.0f}, {"to", 1.0f}, {"time", 1.0f}, {"easetype", "linear"},
                                          {"looptype", 1}, {"loopdelay", 0.5f}, {"onupdate", "Value"}}));
  s.game.stepSeconds(1.25);
  EXPECT_FLOAT_EQ(s.probe->values.back(), 0);  // rewound, waiting
  s.game.stepSeconds(2.8);
  expectTimes(s.probe->times("start"), {0, 1.5, 3.0});
  expectTimes(s.probe->times("complete"), {1, 2.5, 4.0});
  // A loop does not end by itself, so it is still counted after three runs.
  EXPECT_EQ(Tweens::count(*s.box), 1);
}

TEST(Tween, PingPongWaitsAfterTheReturnRunAndAtTheFarEndOnlyWhenAsked) {
  // Without the end delay the return follows at once: out from 0 to 1, back from 1 to 2, wait
  // until 3. With it there is a wait after both runs, so a new run starts every 2 s.
  struct Case {
    bool endDelay;
    std::vector<double> starts, completes;
  } cases[] = {
      {false, {0, 1, 3, 4}, {1, 2, 4, 5}},
      {true, {0, 2, 4, 6}, {1, 3, 5, 7}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.endDelay);
    TweenScene s;
    Tweens::valueTo(*s.box, s.withMessages({{"from", 0.0f}, {"to", 10.0f}, {"time", 1.0f}, {"easetype", 21},
                                            {"looptype", "pingPong"}, {"loopdelay", 1.0f},
                                            {"enableloopenddelay", c.endDelay}, {"onupdate", "Value"}}));
    // Long enough for the last expected completion, at 7 s.
    s.game.stepSeconds(7.5);
    expectTimes(s.probe->times("start"), c.starts);
    expectTimes(s.probe->times("complete"), c.completes);
    // The second run goes back from 10 to 0.
    auto it = std::find(s.probe->values.begin(), s.probe->values.end(), 10.0f);
    ASSERT_NE(it, s.probe->values.end());
    // With the end delay on, a second passes between the two runs. The value two places on is
    // below 10 even then, so the wait does not hand over a 10 in every frame.
    EXPECT_LT(*(it + 2), 10.0f);
  }
}

TEST(Tween, StartDelayFallsBackToDelay) {
  struct Case {
    TweenArgs extra;
    // The third row gives both keys: "startdelay" wins, so the start is at 0.75 s and neither 2
    // nor the sum of the two.
    double start;
  } cases[] = {{{{"startdelay", 0.5f}}, 0.5}, {{{"delay", 0.25f}}, 0.25}, {{{"delay", 2.0f}, {"startdelay", 0.75f}}, 0.75}, {{}, 0}};
  for (auto& c : cases) {
    TweenScene s;
    TweenArgs a = s.withMessages({{"from", 0.0f}, {"to", 1.0f}, {"time", 0.5f}});
    for (auto& [k, v] : c.extra.entries()) a.set(k, v);
    Tweens::valueTo(*s.box, a);
    s.game.stepSeconds(1.5);
    expectTimes(s.probe->times("start"), {c.start});
    // A delay moves the whole run without shortening it; a start at 0.75 ends at 1.25.
    expectTimes(s.probe->times("complete"), {c.start + 0.5});
  }
}

TEST(Tween, TimeScaleZeroFreezesGameTimeTweensButNotRealTimeOnes) {
  TweenScene s;
  SceneObject* real = s.game.engine().createObject("Real");
  Tweens::moveTo(*s.box, {{"position", Vec3{1, 0, 0}}, {"time", 1.0f}, {"easetype", "linear"}});
  Tweens::moveTo(*real, {{"position", Vec3{1, 0, 0}}, {"time", 1.0f}, {"easetype", "linear"}, {"ignoretimescale", true}});
  // Both tweens are halfway when game time stops.
  s.game.stepSeconds(0.5);
  const float frozenAt = s.box->position().x;
  s.game.engine().time().setTimeScale(0);
  // The real-time tween has had 1.1 s by now and is finished, while the other must not have moved.
  s.game.stepSeconds(0.6);
  EXPECT_FLOAT_EQ(s.box->position().x, frozenAt);
  EXPECT_FLOAT_EQ(real->position().x, 1);
  EXPECT_EQ(Tweens::count(*real), 0);
  s.game.engine().time().setTimeScale(1);
  // The half second left of the game-time tween fits in here, so it resumes where it froze.
  s.game.stepSeconds(0.55);
  EXPECT_FLOAT_EQ(s.box->position().x, 1);
}

TEST(Tween, RealTimeTweenStillWaitsItsDelaysInGameTime) {
  TweenScene s;
  s.game.engine().time().setTimeScale(0.0001f);
  Tweens::valueTo(*s.box, s.withMessages({{"from", 0.0f}, {"to", 1.0f}, {"time", 0.5f}, {"startdelay", 0.5f},
                                          {"ignoretimescale", true}}));
  // Two real seconds at this scale are only 0.0002 s of game time, far short of the 0.5 s delay. A
  // delay counted in real time would have sent the start message by now.
  s.game.stepSeconds(2);
  EXPECT_TRUE(s.probe->events.empty());
  s.game.engine().time().setTimeScale(1);
  // Room for the 0.5 s delay and the 0.5 s run that follows it.
  s.game.stepSeconds(1.1);
  EXPECT_EQ(s.probe->times("complete").size(), 1u);
}

TEST(Tween, CompletionMessageReachesTheNamedTargetWithItsParameter) {
  TweenScene s;
  SceneObject* receiver = s.game.engine().createObject("Receiver");
  auto* listener = receiver->addComponent<TweenProbe>();
  Tweens::scaleTo(*s.box, {{"scale", Vec3{2, 2, 2}}, {"time", 0.5f}, {"oncomplete", "EndedWith"},
                           {"oncompletetarget", ObjectRef(receiver)}, {"oncompleteparams", 7}});
  s.game.stepSeconds(0.6);
  EXPECT_EQ(listener->times("complete").size(), 1u);
  EXPECT_EQ(listener->param, 7);
  // A named target replaces the tweened object as receiver, so the box's own probe hears nothing.
  EXPECT_TRUE(s.probe->events.empty());
  EXPECT_EQ(s.box->localScale(), (Vec3{2, 2, 2}));
}

TEST(Tween, StopRemovesEveryTweenOfTheObjectAndItsChildrenOnly) {
  TweenScene s;
  SceneObject* child = s.game.engine().createObject("Child", s.box);
  SceneObject* other = s.game.engine().createObject("Other");
  Tweens::moveTo(*s.box, s.withMessages({{"position", Vec3{5, 0, 0}}}));
  Tweens::scaleTo(*s.box, {{"scale", Vec3{3, 3, 3}}});
  Tweens::rotateTo(*child, {{"rotation", Vec3{0, 90, 0}}});
  // Not below the box, so the stop must leave it running.
  Tweens::moveTo(*other, {{"position", Vec3{5, 0, 0}}, {"time", 0.5f}});
  // Only the box's own tweens count; the child's rotation is not included.
  EXPECT_EQ(Tweens::count(*s.box), 2);
  s.game.stepSeconds(0.25);
  Vec3 where = s.box->position();
  // The flag extends the stop to the children.
  Tweens::stop(*s.box, true);
  EXPECT_EQ(Tweens::count(*s.box), 0);
  EXPECT_EQ(Tweens::count(*child), 0);
  // By the end 1.75 s have passed, more than the default run time of 1 s. A tween that survived
  // the stop would have moved the box or sent its completion.
  s.game.stepSeconds(1.5);
  EXPECT_EQ(s.box->position(), where);
  EXPECT_TRUE(s.probe->times("complete").empty());
  EXPECT_FLOAT_EQ(other->position().x, 5);
}

TEST(Tween, NewTweenOfAPropertyReplacesTheOlderOneButValueTweensStack) {
  TweenScene s;
  Tweens::moveTo(*s.box, {{"position", Vec3{5, 0, 0}}, {"looptype", "loop"}});
  // Replaces the looping move before it takes a step, so x must stay 0.
  Tweens::moveTo(*s.box, {{"position", Vec3{0, 3, 0}}, {"time", 0.5f}});
  Tweens::valueTo(*s.box, {{"from", 0.0f}, {"to", 1.0f}});
  Tweens::valueTo(*s.box, {{"from", 0.0f}, {"to", 1.0f}});
  // One move and two value tweens: value tweens have no common property on which one could replace
  // the other.
  EXPECT_EQ(Tweens::count(*s.box), 3);
  s.game.stepSeconds(0.6);
  EXPECT_EQ(s.box->position(), (Vec3{0, 3, 0}));
}

TEST(Tween, TweensOfADestroyedObjectStopSilently) {
  TweenScene s;
  SceneObject* receiver = s.game.engine().createObject("Receiver");
  auto* listener = receiver->addComponent<TweenProbe>();
  Tweens::moveTo(*s.box, {{"position", Vec3{5, 0, 0}}, {"time", 0.5f}, {"oncomplete", "Ended"},
                          {"oncompletetarget", ObjectRef(receiver)}});
  s.game.step(3);
  // Destroyed partway, so the completion must not go out even though its receiver still exists.
  s.game.engine().destroy(s.box);
  s.game.stepSeconds(1);
  EXPECT_TRUE(listener->events.empty());
  // A tween whose message target is gone still runs to its end.
  SceneObject* mover = s.game.engine().createObject("Mover");
  Tweens::moveTo(*mover, {{"position", Vec3{1, 0, 0}}, {"time", 0.25f}, {"oncomplete", "Ended"},
                          {"oncompletetarget", ObjectRef(receiver)}});
  // The tween is started while the receiver exists, so its reference goes stale between the start
  // and the send.
  s.game.engine().destroy(receiver);
  s.game.stepSeconds(0.5);
  EXPECT_FLOAT_EQ(mover->position().x, 1);
  // Neither a lost object nor a lost receiver counts as an error.
  for (auto& line : s.game.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST(Tween, MessagesMayStopTheTweenOrDestroyTheObjectAtOnce) {
  {
    TweenScene s;
    s.probe->stopOnStart = true;
    Tweens::moveTo(*s.box, s.withMessages({{"position", Vec3{5, 0, 0}}, {"time", 0.5f}}));
    // Has no messages of its own, yet the stop called from the move's start message removes it as
    // well.
    Tweens::scaleTo(*s.box, {{"scale", Vec3{2, 2, 2}}, {"time", 0.5f}});
    s.game.stepSeconds(1);
    EXPECT_EQ(Tweens::count(*s.box), 0);
    EXPECT_TRUE(s.probe->times("complete").empty());
    // The stop takes effect before the move's first step, so the box never leaves the origin.
    EXPECT_EQ(s.box->position(), Vec3{});
  }
  {
    TweenScene s;
    s.probe->destroyOnComplete = true;
    Tweens::moveTo(*s.box, s.withMessages({{"position", Vec3{5, 0, 0}}, {"time", 0.25f}}));
    // Still has most of its run ahead when the move completes at 0.25 s, so the object is
    // destroyed with a live tween on it.
    Tweens::scaleTo(*s.box, {{"scale", Vec3{2, 2, 2}}, {"time", 1.0f}});
    const size_t before = s.game.engine().objectCount();
    s.game.stepSeconds(1);
    // Exactly one object fewer, so the destruction happened once.
    EXPECT_EQ(s.game.engine().objectCount(), before - 1);
  }
}

TEST(Tween, InactiveObjectPausesItsTweens) {
  TweenScene s;
  Tweens::moveTo(*s.box, {{"position", Vec3{4, 0, 0}}, {"time", 1.0f}, {"easetype", "linear"}});
  s.game.stepSeconds(0.5);
  s.box->setActive(false);
  const float x = s.box->position().x;
  // Twice the length of the whole run. If time counted while inactive, the tween would jump to its
  // end on reactivation.
  s.game.stepSeconds(2);
  EXPECT_FLOAT_EQ(s.box->position().x, x);
  s.box->setActive(true);
  s.game.stepSeconds(0.6);
  EXPECT_FLOAT_EQ(s.box->position().x, 4);
}

TEST(Tween, FromOperationsJumpAtOnceAndComeBack) {
  TweenScene s;
  s.box->setLocalScale({1, 1, 1});
  s.box->setPosition({2, 0, 0});
  // For the From forms the given value is the start and the current one is the end.
  Tweens::scaleFrom(*s.box, {{"scale", Vec3{0, 0, 0}}, {"time", 0.5f}});
  Tweens::moveFrom(*s.box, {{"position", Vec3{-8, 0, 0}}, {"time", 0.5f}, {"startdelay", 0.5f}});
  EXPECT_EQ(s.box->localScale(), Vec3{});
  // The jump happens within the call, before any frame and in spite of the start delay.
  EXPECT_EQ(s.box->position(), (Vec3{-8, 0, 0}));
  s.game.stepSeconds(0.25);
  EXPECT_EQ(s.box->position(), (Vec3{-8, 0, 0}));  // still in its delay
  // The clock reaches 1.25 s, past the delayed move's end at 1 s. The end values are compared
  // exactly, so the last step must land on them without rounding error.
  s.game.stepSeconds(1);
  EXPECT_EQ(s.box->localScale(), Vec3::one());
  EXPECT_EQ(s.box->position(), (Vec3{2, 0, 0}));
}

TEST(Tween, PunchAndShakeSwingAndEndWhereTheyStarted) {
  TweenScene s;
  s.box->setLocalScale({1, 1, 1});
  // A swing of up to 20 degrees around 30 stays between 10 and 50, so the angle read back never
  // wraps at 0 or 360.
  s.box->setLocalEulerAngles({0, 30, 0});
  Tweens::punchScale(*s.box, {{"amount", Vec3{1, 1, 1}}, {"time", 1.0f}});
  Tweens::shakeRotation(*s.box, {{"amount", Vec3{0, 20, 0}}, {"time", 1.0f}});
  float maxScale = 1, maxTurn = 0;
  // 70 frames are about 1.17 s, enough to see the 1 s runs through to their end.
  for (int i = 0; i < 70; ++i) {
    s.game.step();
    maxScale = std::max(maxScale, s.box->localScale().x);
    maxTurn = std::max(maxTurn, std::fabs(s.box->localEulerAngles().y - 30));
  }
  // Without a lower bound, a tween that did nothing would also pass the checks on the end values.
  EXPECT_GT(maxScale, 1.2f);
  EXPECT_GT(maxTurn, 2.0f);
  EXPECT_LE(maxTurn, 20.0f);
  EXPECT_EQ(s.box->localScale(), Vec3::one());
  EXPECT_NEAR(s.box->localEulerAngles().y, 30, 1e-3f);
}

TEST(Tween, RotateTakesTheShortWayAndLookTurnsToFaceThePoint) {
  TweenScene s;
  // From 0 to 350 the short way is 10 degrees backwards, so the middle lies at -5; the long way
  // would be at 175.
  Tweens::rotateTo(*s.box, {{"rotation", Vec3{0, 350, 0}}, {"time", 1.0f}, {"easetype", "linear"}, {"islocal", true}});
  s.game.stepSeconds(0.5);
  float y = s.box->localEulerAngles().y;
  // The angle may be read back as 355, so values above 180 are mapped to negative ones first.
  EXPECT_NEAR(y > 180 ? y - 360 : y, -5, 0.2f);
  s.game.stepSeconds(0.6);
  EXPECT_NEAR(s.box->localEulerAngles().y, 350, 1e-3f);

  SceneObject* looker = s.game.engine().createObject("Looker");
  Tweens::lookTo(*looker, {{"looktarget", Vec3{10, 0, 0}}, {"time", 0.5f}});
  s.game.stepSeconds(0.6);
  // The looker stands at the origin and the target lies on the x axis, so forward must point along
  // x.
  EXPECT_NEAR(looker->forward().x, 1, 1e-4f);
}

TEST(Tween, SpeedGivesTheDurationFromTheDistance) {
  TweenScene s;
  // 10 units at 5 per second take 2 s; the given time of 9 s is overruled by the speed.
  Tweens::moveTo(*s.box, s.withMessages({{"position", Vec3{0, 0, 10}}, {"speed", 5.0f}, {"time", 9.0f}}));
  s.game.stepSeconds(2.1);
  expectTimes(s.probe->times("complete"), {2});
}

TEST(Tween, UnusableTablesStartNothingAndSayWhy) {
  TweenScene s;
  EXPECT_EQ(Tweens::moveTo(*s.box, {{"time", 1.0f}}), 0u);
  EXPECT_TRUE(s.game.log().contains("moveTo needs \"position\""));
  // A number and a vector have no common value type to step through.
  EXPECT_EQ(Tweens::valueTo(*s.box, {{"from", 0.0f}, {"to", Vec3{1, 1, 1}}}), 0u);
  EXPECT_TRUE(s.game.log().contains("valueTo: \"from\" and \"to\" must both be"));
  EXPECT_EQ(Tweens::count(*s.box), 0);

  // Bad values fall back to their defaults; unknown keys are reported.
  Tweens::moveTo(*s.box, s.withMessages({{"position", Vec3{1, 0, 0}}, {"time", "slow"}, {"easetype", 99},
                                         {"looptype", -3}, {"speed", 0.0f}, {"colour", Color::black()}}));
  EXPECT_TRUE(s.game.log().contains("\"time\" must be a number"));
  EXPECT_TRUE(s.game.log().contains("unknown \"easetype\""));
  EXPECT_TRUE(s.game.log().contains("unknown \"looptype\""));
  EXPECT_TRUE(s.game.log().contains("unknown argument \"colour\""));
  s.game.stepSeconds(1.1);
  // The unreadable time falls back to 1 s, and the speed of 0 is not used to work out a duration.
  expectTimes(s.probe->times("complete"), {1});
  // The bad loop type leaves a single run, so nothing remains afterwards.
  EXPECT_EQ(Tweens::count(*s.box), 0);
}

TEST(Tween, ZeroDurationLoopAdvancesOneRunPerFrame) {
  TweenScene s;
  Tweens::valueTo(*s.box, s.withMessages({{"from", 0.0f}, {"to", 1.0f}, {"time", 0.0f}, {"looptype", "loop"}}));
  s.game.step(5);
  // A run of no length is over as soon as it starts. Limiting it to one run per frame keeps a
  // frame from looping forever.
  EXPECT_EQ(s.probe->times("complete").size(), 5u);
}

TEST(Tween, ValueTweenHandsEveryStepToAFunction) {
  TweenScene s;
  std::vector<Vec3> seen;
  TweenArgs a{{"from", Vec3{0, 0, 0}}, {"to", Vec3{2, 4, 6}}, {"time", 0.5f}, {"easetype", "linear"}};
  a.onUpdate([&](const Variant& v) { seen.push_back(std::get<Vec3>(v)); });
  Tweens::valueTo(*s.box, a);
  s.game.stepSeconds(1);
  // 0.5 s at 60 frames per second gives 30 steps. The starting value is not handed over, or there
  // would be 31.
  ASSERT_EQ(seen.size(), 30u);
  // The 15th step, at 0.25 s, is the middle: half of 4.
  EXPECT_NEAR(seen[14].y, 2, 0.01f);
  EXPECT_EQ(seen.back(), (Vec3{2, 4, 6}));
}

// The step-function form writes into a component looked up by handle: once the component is
// destroyed the tween ends instead of calling into it.
TEST(Tween, ValueTweenStepsAComponentUntilItIsDestroyed) {
  TweenScene s;
  TweenArgs a{{"from", 0.0f}, {"to", 1.0f}, {"time", 1.0f}, {"easetype", "linear"}, {"looptype", "loop"}};
  // The cast is valid because the component passed in is a TweenProbe. A float tween has a single
  // number, at v[0].
  a.onUpdate(*s.probe, [](Component& c, const float* v) { static_cast<TweenProbe&>(c).Value(v[0]); });
  Tweens::valueTo(*s.box, a);
  s.game.stepSeconds(0.5);
  ASSERT_FALSE(s.probe->values.empty());
  EXPECT_NEAR(s.probe->values.back(), 0.5f, 0.02f);
  EXPECT_EQ(Tweens::count(*s.box), 1);
  // Only the component goes; the box stays, so the loop would otherwise keep running.
  s.game.engine().destroy(s.probe);
  s.game.step(2);
  EXPECT_EQ(Tweens::count(*s.box), 0);
}

// Messages of a running loop reach the receivers the object has at each send, as a named
// message does: one added after the first run hears the later ones, a removed one no more.
TEST(Tween, LoopMessagesFollowReceiversAddedAndRemovedWhileItRuns) {
  TweenScene s;
  Tweens::valueTo(*s.box, s.withMessages({{"from", 0.0f}, {"to", 1.0f}, {"time", 0.5f}, {"looptype", "loop"}}));
  s.game.stepSeconds(0.6);
  EXPECT_EQ(s.probe->times("complete").size(), 1u);
  // Added at 0.6 s, after the second run has begun, so it misses that start message.
  auto* late = s.box->addComponent<TweenProbe>();
  s.game.stepSeconds(0.5);
  EXPECT_EQ(s.probe->times("complete").size(), 2u);
  EXPECT_EQ(late->times("complete").size(), 1u);
  // The clock is at 1.1 s. The new probe has heard the second run end at 1 s and the third begin.
  EXPECT_EQ(late->times("start").size(), 1u);
  s.game.engine().destroy(s.probe);
  s.game.stepSeconds(0.5);
  // The run ending at 1.5 s reaches the newer probe although the first one is gone.
  EXPECT_EQ(late->times("complete").size(), 2u);
  EXPECT_EQ(Tweens::count(*s.box), 1);
}

// Tweens of different kinds ending in one frame send their messages in the order they were
// started, whatever kind each is.
TEST(Tween, MessagesOfRunsEndingInOneFrameGoOutInStartOrder) {
  TweenScene s;
  auto done = [&](int n) {
    // All tweens report to the one probe on the box, each with its own number, so params shows the
    // order of arrival.
    return TweenArgs{{"time", 0.5f}, {"oncomplete", "EndedWith"}, {"oncompletetarget", ObjectRef(s.box)},
                     {"oncompleteparams", n}};
  };
  Engine& e = s.game.engine();
  // Four kinds on four objects with equal durations, so all runs end in the same frame and only
  // the start order can decide.
  Tweens::valueTo(*e.createObject("A"), done(1).set("from", 0.0f).set("to", 1.0f));
  Tweens::moveTo(*e.createObject("B"), done(2).set("position", Vec3{1, 0, 0}));
  Tweens::scaleTo(*e.createObject("C"), done(3).set("scale", Vec3{2, 2, 2}));
  Tweens::rotateTo(*e.createObject("D"), done(4).set("rotation", Vec3{0, 0, 30}));
  s.game.stepSeconds(0.6);
  EXPECT_EQ(s.probe->params, (std::vector<int>{1, 2, 3, 4}));
}

// Ending some tweens leaves the others stepping their own objects, and an old tween's id does
// not reach a tween started later.
TEST(Tween, StoppedTweensLeaveTheOthersOnTheirObjects) {
  TweenScene s;
  Engine& e = s.game.engine();
  std::vector<SceneObject*> boxes;
  std::vector<TweenId> ids;
  for (int i = 0; i < 4; ++i) {
    boxes.push_back(e.createObject("Box" + std::to_string(i)));
    ids.push_back(Tweens::moveTo(*boxes[i], {{"position", Vec3{float(i + 1), 0, 0}}, {"time", 1.0f}, {"easetype", "linear"}}));
  }
  s.game.stepSeconds(0.25);
  // Stops one tween by its id; the next line stops whatever the object has.
  Tweens::stop(*boxes[0], ids[0]);
  Tweens::stop(*boxes[2]);
  const float stoppedAt = boxes[2]->position().x;
  const TweenId later = Tweens::moveTo(*boxes[0], {{"position", Vec3{-5, 0, 0}}, {"time", 0.5f}});
  // The old id is used again after a new tween has started on the same object, and must not stop
  // that one.
  Tweens::stop(*boxes[0], ids[0]);
  Tweens::stop(*boxes[1], later);  // another object's id
  EXPECT_EQ(Tweens::count(*boxes[0]), 1);
  s.game.stepSeconds(1);
  EXPECT_FLOAT_EQ(boxes[0]->position().x, -5);
  EXPECT_FLOAT_EQ(boxes[1]->position().x, 2);
  EXPECT_FLOAT_EQ(boxes[2]->position().x, stoppedAt);
  EXPECT_FLOAT_EQ(boxes[3]->position().x, 4);
  // Stopped and finished tweens have all been removed from the runner.
  EXPECT_EQ(TweenRunner::find(e)->liveCount(), 0);
}

// Two value tweens feeding one field: the newer writes last in every frame, also after an
// older tween before them has ended and the runner has closed the gap it left.
TEST(Tween, TheNewerOfTwoValueTweensOnOneFieldWritesLast) {
  TweenScene s;
  float field = -1;
  auto feeding = [&](float from) {
    // The two callers write separate ranges, 0 to 1 and 10 to 11, so the field's value shows which
    // of them wrote last.
    TweenArgs a{{"from", from}, {"to", from + 1}, {"time", 1.0f}, {"looptype", "loop"}};
    a.onUpdate([&field](const Variant& v) { field = std::get<float>(v); });
    return a;
  };
  // Writes to no field. It only stands before the other two, so that stopping it leaves the gap in
  // front of them.
  const TweenId first = Tweens::valueTo(*s.box, {{"from", 0.0f}, {"to", 1.0f}, {"looptype", "loop"}});
  Tweens::valueTo(*s.box, feeding(0));
  Tweens::valueTo(*s.box, feeding(10));
  for (int frame = 0; frame < 40; ++frame) {
    if (frame == 10) Tweens::stop(*s.box, first);
    s.game.step();
    EXPECT_GE(field, 10) << "frame " << frame;
  }
}

// A loop that sends no message ends and begins its runs in the pass over its kind; what it
// writes frame by frame is what the same loop writes when it sends messages (and so takes its
// run ends in start order with the other tweens that send).
TEST(Tween, LoopsWithoutMessagesWriteWhatLoopsWithMessagesWrite) {
  for (const char* loop : {"loop", "pingPong"})
    for (bool scale : {false, true}) {
      SCOPED_TRACE(std::string(loop) + (scale ? " scale" : " value"));
      auto written = [&](bool messages) {
        TweenScene s;
        std::vector<float> seen;
        // A run of 0.7 s is 42 frames, so the 200 frames below cover four full runs and part of a
        // fifth.
        TweenArgs a{{"time", 0.7f}, {"easetype", "easeInOutSine"}, {"looptype", loop}};
        if (messages) a = s.withMessages(a);
        if (scale) {
          Tweens::scaleTo(*s.box, a.set("scale", Vec3{3, 3, 3}));
        } else {
          a.set("from", 0.0f).set("to", 1.0f).onUpdate([&seen](const Variant& v) { seen.push_back(std::get<float>(v)); });
          Tweens::valueTo(*s.box, a);
        }
        for (int frame = 0; frame < 200; ++frame) {
          s.game.step();
          // A scale tween has no update function here, so its result is read from the box after
          // the frame.
          if (scale) seen.push_back(s.box->localScale().x);
        }
        return seen;
      };
      const std::vector<float> quiet = written(false);
      EXPECT_GE(quiet.size(), 200u);  // a value tween also hands over each run's end value
      // Compared without a tolerance: both paths must give the same floats, in the same number and
      // order.
      EXPECT_EQ(quiet, written(true));
    }
}

namespace {
// Reads the box's position in its update and in its lateUpdate.
class PhaseProbe : public Component {
  ZELK_COMPONENT(PhaseProbe)
 public:
  std::vector<float> inUpdate, inLateUpdate;
  void update() override { inUpdate.push_back(object().position().x); }
  void lateUpdate() override { inLateUpdate.push_back(object().position().x); }
  // Receives no messages, so there is nothing to bind.
  static void bind(TypeBuilder<PhaseProbe>&) {}
};
}  // namespace

// Tweens advance after every component's update and before every lateUpdate, whichever
// component started them and whenever their object was made.
TEST(Tween, TweensAdvanceBetweenTheUpdatesAndTheLateUpdates) {
  TweenScene s;
  registerTypes<PhaseProbe>();
  auto* phases = s.box->addComponent<PhaseProbe>();
  // Fills index 0 before the tween exists, so index 1 is the tween's first frame.
  s.game.step();
  Tweens::moveTo(*s.box, {{"position", Vec3{6, 0, 0}}, {"time", 1.0f}, {"easetype", "linear"}});
  s.game.step(30);
  ASSERT_EQ(phases->inUpdate.size(), 31u);
  for (size_t frame = 1; frame < 31; ++frame) {
    // An update still sees what the last lateUpdate saw, so the tween has not moved in between.
    EXPECT_FLOAT_EQ(phases->inUpdate[frame], phases->inLateUpdate[frame - 1]) << "frame " << frame;
    // By lateUpdate this frame's step has been taken: frame 30 reads 6 * 30 / 60 = 3.
    EXPECT_NEAR(phases->inLateUpdate[frame], 6.0f * float(frame) / 60, 1e-4f) << "frame " << frame;
  }
}

// A step that destroys another tweened object at once: that object's tweens end in the same
// pass without being stepped, and those of the objects left keep running.
TEST(Tween, AnObjectDestroyedByAnotherTweensStepEndsItsTweensAtOnce) {
  TweenScene s;
  Engine& e = s.game.engine();
  SceneObject* doomed = e.createObject("Doomed");
  SceneObject* other = e.createObject("Other");
  // Started first, so its step comes before the victim's in a pass.
  TweenArgs killer{{"from", 0.0f}, {"to", 1.0f}, {"time", 1.0f}};
  bool killed = false;
  int killerSteps = 0;
  killer.onUpdate([&](const Variant&) {
    if (++killerSteps == 10) {  // both have taken steps before
      e.destroyImmediate(doomed);
      killed = true;
    }
  });
  Tweens::valueTo(*s.box, killer);
  // Stepped after the killer in the same pass.
  int stepsAfterDeath = 0;
  TweenArgs victim{{"from", 0.0f}, {"to", 1.0f}, {"time", 1.0f}};
  // Adds 1 for a step taken once killed is set and 0 before that. The victim's turn in the very
  // pass that destroys its object must therefore be skipped.
  victim.onUpdate([&](const Variant&) { stepsAfterDeath += killed; });
  Tweens::valueTo(*doomed, victim);
  Tweens::moveTo(*other, {{"position", Vec3{2, 0, 0}}, {"time", 0.5f}});
  s.game.stepSeconds(0.6);
  EXPECT_TRUE(killed);
  EXPECT_EQ(stepsAfterDeath, 0);
  EXPECT_FLOAT_EQ(other->position().x, 2);
  // The killer itself, with 0.4 s left; the victim's tween is gone and the move has finished.
  EXPECT_EQ(TweenRunner::find(e)->liveCount(), 1);
}
