// Hazards, fail triggers, gates and configurable actions in a small stunt level: a car with one
// "PlayerCar" shape under a "Player" root, driven by real physics into a wall, or touched by
// dispatched contacts where only the tag rule matters.
#include <gtest/gtest.h>

#include "level/game_controller.h"
#include "level_objects/collision_and_trigger_handler.h"
#include "level_objects/fail_hazards.h"
#include "level_objects/help_manager.h"
#include "level_objects/info_triggers.h"
#include "level_objects/trigger_lock.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "one_level_stunt.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// The stunt controller with its panels, plus `extra` objects. The wall with `GameFail` stands
// 10 m ahead of the car.
std::string stuntLevel(const std::string& extra) {
  // `extra` is pasted straight after the controller object, which ends without a comma. A
  // non-empty `extra` must therefore begin with its own comma, while an empty one closes the array
  // cleanly. The rigidbody sits on the "Player" root and the collider on its "PlayerCar" child, so
  // the two tags tell body and shape apart.
  return std::string(R"({ "format": 1, "objects": [)") + kOneLevelPanels + R"(,
    { "name": "CoinsLabel", "components": [ { "type": "Text" } ] },
    { "name": "Car0", "tag": "Player", "components": [ { "type": "Rigidbody", "useGravity": false } ],
      "children": [ { "name": "Body", "tag": "PlayerCar", "components": [ { "type": "BoxCollider", "size": [1.8, 1, 4] } ] } ] },
    { "name": "Wall", "position": [0, 1, 10],
      "components": [ { "type": "BoxCollider", "size": [10, 4, 1] }, { "type": "GameFail" } ] },
)" + kOneLevelStuntController +
         extra + "] }";
}

// Owns one game with the stunt level loaded and running. The saved values live in `game`, so they
// outlast a second load() on the same Level; the objects of the earlier load do not, and pointers
// to them must be fetched again.
struct Level {
  TestGame game;
  GameController* controller = nullptr;
  // The mode and coins are stored before the scene loads, so that code running on the first frame
  // already finds them. Mode 1 is free mode; mode 0 is the one in which a GameFail crash counts.
  explicit Level(const std::string& extra = "", int mode = 0, int coins = 0) {
    game.store().setInt("SelectedMode", mode);
    game.store().setInt("TotalCoins", coins);
    load(extra);
  }
  // Can be called again to play a later run with the same saved values. `controller` is looked up
  // anew each time because the objects belong to the scene just loaded.
  void load(const std::string& extra) {
    std::string errors;
    EXPECT_TRUE(game.loadText(stuntLevel(extra), &errors)) << errors;
    // Runs the first frame, so tests can check first-frame effects right after building a Level.
    game.step();
    controller = game.find("Controller")->getComponent<GameController>();
    controller->objectiveOkButton();  // play at time scale 1
  }
  // The panel starts inactive in the scene, hence findAny rather than find.
  bool failedShown() { return game.findAny("FailedScreen")->activeSelf(); }
  // A contact from a fresh object tagged `tag`.
  void touch(const std::string& target, Hook hook, const std::string& tag) {
    // Each call makes a new object with neither collider nor body, so nothing but the tag can
    // decide the outcome. The handler runs inside the dispatch: a test may check an immediate
    // effect without stepping, and two calls in a row happen at the same game time.
    SceneObject* other = game.engine().createObject("Toucher");
    other->setTag(tag);
    Contact c;
    c.other = other;
    game.engine().dispatchContact(*game.find(target), hook, c);
  }
};
}  // namespace

TEST(Hazards, CrashIntoGameFailWallShowsTheFailedPanelThreeSecondsLaterButNotInFreeMode) {
  // Both modes drive the same crash, so the stored mode is all that differs between a failure and
  // none.
  for (int mode : {0, 1}) {
    Level level("", mode);
    Rigidbody* car = level.game.find("Car0")->getComponent<Rigidbody>();
    int frames = 0;
    // Either sign of a hit ends the loop: the log line in free mode, or the pending GameFailNow
    // call otherwise. Stopping on the frame of the hit lets the waits below count from the
    // collision.
    while (frames < 300 && !level.game.log().contains("Its a Free Mode") &&
           !level.game.find("Wall")->getComponent<GameFail>()->isInvoking("GameFailNow")) {
      // Set again every frame so that nothing slows the car on its way. The body reaches 2 m ahead
      // of the car and the wall's near face is at z = 9.5, so from z = 0 there are 7.5 m to cover,
      // about 0.75 s at 10 m/s.
      car->velocity = {0, 0, 10};
      level.game.step();
      ++frames;
    }
    // Running out of frames ends the loop just as a hit does; this tells the two apart before any
    // timing is checked.
    ASSERT_LT(frames, 300) << "the car reached the wall";
    if (mode == 0) {
      // The two waits bracket the delay: 2.8 s is short of 3 s, and 2.8 + 0.4 = 3.2 s is past it.
      level.game.stepSeconds(2.8);
      EXPECT_FALSE(level.failedShown()) << "not before 3 s";
      level.game.stepSeconds(0.4);
      EXPECT_TRUE(level.failedShown());
      EXPECT_TRUE(level.controller->failed());
    } else {
      // Well beyond the 3 s delay, so a call scheduled by mistake would have run by now.
      level.game.stepSeconds(5);
      EXPECT_FALSE(level.failedShown()) << "free mode";
      EXPECT_FALSE(level.controller->failed());
      EXPECT_EQ(level.game.log().count("Its a Free Mode"), 1);
    }
  }
}

TEST(Hazards, EveryQualifyingCollisionSchedulesItsOwnFailure) {
  Level level;
  level.touch("Wall", Hook::CollisionEnter, "Player");     // not the car's shape tag
  level.touch("Wall", Hook::CollisionEnter, "playercar");  // tags are exact
  // Longer than the 3 s delay, so a failure scheduled by either wrong tag would show here.
  level.game.stepSeconds(4);
  EXPECT_FALSE(level.controller->failed());
  level.touch("Wall", Hook::CollisionEnter, "PlayerCar");
  // With the first hit at 0 s and the second at 1 s, the calls fall due at 3 s and 4 s. The check
  // comes at 1 + 2.1 = 3.1 s, between them: the second hit neither postpones the first call nor
  // replaces it.
  level.game.stepSeconds(1);
  level.touch("Wall", Hook::CollisionEnter, "PlayerCar");
  level.game.stepSeconds(2.1);
  EXPECT_TRUE(level.controller->failed()) << "the first collision's call is due";
  EXPECT_TRUE(level.game.find("Wall")->getComponent<GameFail>()->isInvoking("GameFailNow")) << "the second collision's call is still pending";
}

TEST(Hazards, PlayerFailTriggerAndDesertCollisionFailInAnyMode) {
  const std::string extra = R"(,
    { "name": "Pit", "components": [ { "type": "GameFailForPlayer" } ] },
    { "name": "Desert", "components": [ { "type": "DesertCollision" } ] },
    { "name": "OffDesert", "components": [ { "type": "DesertCollision", "flag": false } ] })";
  {
    // Free mode on purpose: the wall's GameFail does nothing there, while these two hazards must
    // still fail the level.
    Level level(extra, 1);
    level.touch("Pit", Hook::TriggerEnter, "PlayerCar");
    // Twice the trigger's 1 s delay, enough to show that the car's shape tag schedules nothing.
    level.game.stepSeconds(2);
    EXPECT_FALSE(level.controller->failed()) << "the pit watches the \"Player\" body";
    level.touch("Pit", Hook::TriggerEnter, "Player");
    // 0.9 s is just short of the 1 s delay; the next 0.2 s bring the total to 1.1 s, just past it.
    level.game.stepSeconds(0.9);
    EXPECT_FALSE(level.controller->failed());
    level.game.stepSeconds(0.2);
    EXPECT_TRUE(level.controller->failed()) << "1 s later, free mode or not";
  }
  {
    // A new level, because the one above has already failed and could not show a second cause.
    Level level(extra, 1);
    level.touch("OffDesert", Hook::CollisionEnter, "PlayerCar");
    level.game.step();
    EXPECT_FALSE(level.controller->failed()) << "switched off by its flag";
    level.touch("Desert", Hook::CollisionEnter, "PlayerCar");
    // Checked with no step after the touch: this hazard fails the level inside the contact itself,
    // unlike the delayed wall and pit.
    EXPECT_TRUE(level.controller->failed()) << "at once";
    EXPECT_EQ(level.game.log().count("desert collision"), 1);
  }
}

TEST(Hazards, InformationTriggersFollowThePlayerInAndOut) {
  // One object per information trigger, each pointing at something whose state can be read back.
  // The switch has `state` false, so touching it hides its target instead of showing it.
  Level level(R"(,
    { "name": "WarnLabel" }, { "name": "WaterOverlay", "active": false },
    { "name": "Gate", "components": [ { "type": "Animator" } ] },
    { "name": "Warn", "components": [ { "type": "Warning", "WarningText": "WarnLabel" } ] },
    { "name": "Water", "components": [ { "type": "UnderwaterCol", "UnderWaterImage": "WaterOverlay" } ] },
    { "name": "BarrierZone", "components": [ { "type": "Barrier", "Barriers": "Gate" } ] },
    { "name": "Hidden", "components": [] },
    { "name": "Switch", "components": [ { "type": "ActiveTrigger", "Object": "Hidden", "state": false } ] },
    { "name": "Cam", "components": [ { "type": "Camera" } ] },
    { "name": "FarZone", "components": [ { "type": "SetFarTrigger", "AllCameras": ["Cam"], "far": 250 } ] })");
  Animator* anim = level.game.find("Gate")->getComponent<Animator>();
  EXPECT_FALSE(level.game.findAny("WarnLabel")->activeSelf()) << "hidden on the first frame";
  // The gate's animation is held back from the first frame; entering the zone enables the animator
  // and leaving disables it again.
  EXPECT_FALSE(anim->enabled());

  level.touch("Warn", Hook::TriggerEnter, "Player");
  // The overlay is driven by the stay contact, not by entering, and a single one is enough to show
  // it.
  level.touch("Water", Hook::TriggerStay, "Player");
  level.touch("BarrierZone", Hook::TriggerEnter, "Player");
  EXPECT_TRUE(level.game.findAny("WarnLabel")->activeSelf());
  EXPECT_TRUE(level.game.findAny("WaterOverlay")->activeSelf());
  EXPECT_TRUE(anim->enabled());
  // Three triggers were touched but one line is expected, so just one of them reports the player.
  EXPECT_EQ(level.game.log().count("player is detected"), 1);

  level.touch("Warn", Hook::TriggerExit, "PlayerCar");  // not the watched tag
  EXPECT_TRUE(level.game.findAny("WarnLabel")->activeSelf());
  level.touch("Warn", Hook::TriggerExit, "Player");
  level.touch("Water", Hook::TriggerExit, "Player");
  level.touch("BarrierZone", Hook::TriggerExit, "Player");
  EXPECT_FALSE(level.game.findAny("WarnLabel")->activeSelf());
  EXPECT_FALSE(level.game.findAny("WaterOverlay")->activeSelf());
  EXPECT_FALSE(anim->enabled());
  EXPECT_EQ(level.game.log().count("player is escaped"), 1);
  EXPECT_FALSE(level.controller->failed()) << "water only shows the overlay";

  // An unknown tag must leave both targets alone: the object stays active and the camera keeps the
  // 1000 it has when the scene sets no far distance.
  level.touch("Switch", Hook::TriggerEnter, "Stranger");
  level.touch("FarZone", Hook::TriggerEnter, "Stranger");
  EXPECT_TRUE(level.game.findAny("Hidden")->activeSelf());
  EXPECT_FLOAT_EQ(level.game.find("Cam")->getComponent<Camera>()->farClipPlane, 1000);
  // Both of these triggers also accept the "PlayerBody" tag. The far distance drops from 1000 to
  // 250, so the trigger can shorten the view as well as widen it.
  level.touch("Switch", Hook::TriggerEnter, "PlayerBody");
  level.touch("FarZone", Hook::TriggerEnter, "PlayerBody");
  EXPECT_FALSE(level.game.findAny("Hidden")->activeSelf());
  EXPECT_FLOAT_EQ(level.game.find("Cam")->getComponent<Camera>()->farClipPlane, 250);
}

TEST(Hazards, WiderViewLastsOnAChaseCamera) {
  // The chase camera puts its own far distance on its camera every frame; the trigger's value
  // must survive that.
  Level level(R"(,
    { "name": "Cam", "components": [ { "type": "Camera" }, { "type": "VehicleCamera", "farViewDistance": 800 } ] },
    { "name": "FarZone", "components": [ { "type": "SetFarTrigger", "AllCameras": ["Cam"], "far": 1500 } ] })");
  Camera* cam = level.game.find("Cam")->getComponent<Camera>();
  // 800 comes from the chase camera's farViewDistance, which shows that it has already written to
  // the camera during the first frame.
  EXPECT_FLOAT_EQ(cam->farClipPlane, 800);
  level.touch("FarZone", Hook::TriggerEnter, "Player");
  // Gives the chase camera several chances to write its distance again. A trigger that changed
  // nothing but the Camera would be back at 800 by now.
  level.game.step(5);
  EXPECT_FLOAT_EQ(cam->farClipPlane, 1500);
}

TEST(Hazards, MissingReferenceIsLoggedWithObjectAndField) {
  // A scene file must set the reference (it fails to load otherwise); a component added in code
  // is only caught when it is created.
  Level level(R"(, { "name": "Warn" })");
  // The component is still attached without its reference; the problem is logged and the later
  // contact is skipped.
  ASSERT_NE(level.game.find("Warn")->addComponent<Warning>(), nullptr);
  level.touch("Warn", Hook::TriggerEnter, "Player");  // skipped, no crash
  EXPECT_TRUE(level.game.log().contains("Warning on Warn: WarningText names no object"));
}

namespace {
// A gate priced `price` with its barrier, panel and the level's shared unlock button.
std::string gate(int price) {
  // Clicking Buy reaches the gate through UnlockEvent, which names the gate's own TryUnlock. Price
  // and Buy sit under Locked while the title sits beside it, so hiding Locked after a purchase
  // leaves the panel and title in place. The text starts with a comma because it follows the
  // controller object in stuntLevel.
  return R"(,
    { "name": "GateBarrier" },
    { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ], "children": [
      { "name": "GatePanel", "active": false, "components": [ { "type": "RectTransform" } ], "children": [
        { "name": "Title", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
        { "name": "Locked", "components": [ { "type": "RectTransform" } ], "children": [
          { "name": "Price", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
          { "name": "Buy", "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" } ] } ] } ] } ] },
    { "name": "Gate", "components": [ { "type": "TriggerLock", "price": )" +
         std::to_string(price) + R"(, "Name": "Gate1", "RemoveWhenUnlocked": ["GateBarrier"],
        "UIParent": "Canvas/GatePanel", "LockedUI": "Canvas/GatePanel/Locked",
        "NameDisplay": "Canvas/GatePanel/Title", "PriceDisplay": "Canvas/GatePanel/Locked/Price",
        "UnlockButton": "Canvas/GatePanel/Locked/Buy",
        "UnlockEvent": [ { "target": "Gate", "component": "TriggerLock", "method": "TryUnlock" } ] } ] })";
}
}  // namespace

TEST(Gates, PurchaseNeverOverdrawsAndAnOpenGateStaysOpen) {
  struct Case {
    int coins;
    int balanceAfter;
    bool opens;
  };
  // The price is 2000: 1999 is one coin short and must stay untouched, 2000 is just enough and
  // leaves 0, and 2500 leaves 500.
  for (Case k : {Case{1999, 1999, false}, Case{2000, 0, true}, Case{2500, 500, true}}) {
    SCOPED_TRACE(k.coins);
    Level level(gate(2000), 0, k.coins);
    EXPECT_NE(level.game.find("GateBarrier"), nullptr) << "locked on the first frame";
    level.touch("Gate", Hook::TriggerEnter, "PlayerCar");
    level.game.step();
    EXPECT_TRUE(level.game.findAny("Canvas/GatePanel")->activeSelf());
    EXPECT_EQ(level.game.findAny("Canvas/GatePanel/Title")->getComponent<Text>()->text, "Gate1");
    EXPECT_EQ(level.game.findAny("Canvas/GatePanel/Locked/Price")->getComponent<Text>()->text, "2000");
    // The click goes from the button through UnlockEvent to TryUnlock, the same path a player's
    // purchase takes.
    level.game.click("Canvas/GatePanel/Locked/Buy");
    level.game.step();
    // The balance drops by the full price or not at all; a refused purchase takes no part of it.
    EXPECT_EQ(level.game.store().getInt("TotalCoins"), k.balanceAfter);
    EXPECT_EQ(level.game.findAny("LackCoins")->activeSelf(), !k.opens) << "not-enough-coins dialog";
    EXPECT_EQ(level.game.find("GateBarrier") == nullptr, k.opens);
    EXPECT_EQ(level.game.findAny("Canvas/GatePanel/Locked")->activeSelf(), !k.opens);
    // The gate's Name is also its key in the store, where 1 means open. Two gates sharing a name
    // would therefore share this state.
    EXPECT_EQ(level.game.store().getInt("Gate1"), k.opens ? 1 : 0);
    // The rest concerns an open gate, so the refused case ends here.
    if (!k.opens) continue;

    // Buying an open gate again costs nothing.
    level.game.find("Gate")->getComponent<TriggerLock>()->TryUnlock();
    EXPECT_EQ(level.game.store().getInt("TotalCoins"), k.balanceAfter);

    // The next run (a restart) opens the gate on its first frame.
    level.game.log().clear();
    // The store still holds Gate1 = 1, so the single frame run by load() opens the gate with no
    // contact and no payment.
    level.load(gate(2000));
    EXPECT_EQ(level.game.find("GateBarrier"), nullptr);
    EXPECT_EQ(level.game.log().count("Unlocking 1"), 1);
    level.touch("Gate", Hook::TriggerExit, "Player");
    level.game.step();
    EXPECT_FALSE(level.game.findAny("Canvas/GatePanel")->activeSelf());
  }
}

TEST(Gates, FreeGateOpensAtOnceWithoutLogLine) {
  Level level(gate(0));
  EXPECT_EQ(level.game.find("GateBarrier"), nullptr);
  // A price of 0 is recorded in the store like a purchase, although nobody touched the gate or
  // pressed the button. The "Unlocking 1" line belongs to reopening a gate that was already stored
  // as open.
  EXPECT_EQ(level.game.store().getInt("Gate1"), 1);
  EXPECT_EQ(level.game.log().count("Unlocking 1"), 0);
}

TEST(Gates, GateWithoutNameIsASceneError) {
  // Uses a bare TestGame because Level expects its scene to load.
  TestGame game;
  std::string errors;
  EXPECT_FALSE(game.loadText(R"({ "format": 1, "objects": [
    { "name": "Gate", "components": [ { "type": "TriggerLock" } ] } ] })", &errors));
  // The gate here lacks its panel references too, so the text may hold several errors; this looks
  // for the one about the name.
  EXPECT_NE(errors.find("TriggerLock.Name"), std::string::npos) << errors;
}

TEST(ConfigurableAction, RunsOncePerThreeSecondsAndCanRemoveItself) {
  // Zone has a callback for each kind of contact, so the two can be compared on one object.
  // OneShot has no callback and is there to show the component removing itself.
  Level level(R"(,
    { "name": "Zone", "components": [ { "type": "CollisionAndTriggerHandler", "comparingTag": "PlayerCar",
        "isTriggerToBeCalled": true, "isCollisionToBeCalled": true,
        "triggerCallBack": [ { "target": "Controller", "component": "GameController", "method": "CinematicCam" } ],
        "collisionCallBack": [ { "target": "Zone", "component": "CollisionAndTriggerHandler", "method": "resetTriggerBool" } ] } ] },
    { "name": "OneShot", "components": [ { "type": "CollisionAndTriggerHandler", "isTriggerToBeCalled": true,
        "isDestroyAfterTrigger": true } ] })");
  level.touch("Zone", Hook::TriggerEnter, "Player");  // not the compared tag
  EXPECT_EQ(level.game.log().count("Trigger Called"), 0);
  level.touch("Zone", Hook::TriggerEnter, "PlayerCar");
  // The refused touch at 2.9 s does not restart the wait. The next one comes at 2.9 + 0.2 = 3.1 s
  // and runs, since the 3 s count from the touch that was accepted.
  level.game.stepSeconds(2.9);
  level.touch("Zone", Hook::TriggerEnter, "PlayerCar");
  EXPECT_EQ(level.game.log().count("Trigger Called"), 1) << "disarmed within 3 s";
  level.game.stepSeconds(0.2);
  level.touch("Zone", Hook::TriggerEnter, "PlayerCar");
  EXPECT_EQ(level.game.log().count("Trigger Called"), 2) << "re-armed after 3 s";

  // The trigger was used up a moment ago, yet the first collision still runs: triggers and
  // collisions are armed separately. The second arrives at the same game time and is refused.
  level.touch("Zone", Hook::CollisionEnter, "PlayerCar");
  level.touch("Zone", Hook::CollisionEnter, "PlayerCar");
  EXPECT_EQ(level.game.log().count("Collision called"), 1);

  // Both touches come before a frame has passed, so the second must be refused even if the removal
  // has yet to take effect.
  level.touch("OneShot", Hook::TriggerEnter, "Player");
  level.touch("OneShot", Hook::TriggerEnter, "Player");
  level.game.step();
  // The log is shared by both objects: two lines came from Zone and the third from OneShot.
  EXPECT_EQ(level.game.log().count("Trigger Called"), 3) << "the one-shot ran once";
  // Only the component goes; the object itself is still found.
  EXPECT_EQ(level.game.find("OneShot")->getComponent<CollisionAndTriggerHandler>(), nullptr);
}

TEST(AirHelp, ShowsOnceWhileFirstTimeIsOneOrLess) {
  const std::string extra = R"(,
    { "name": "AirHelpPicture", "active": false },
    { "name": "Line", "components": [ { "type": "Text" } ] },
    { "name": "Help", "components": [ { "type": "HelpManager", "AirControlsHelpImage": "AirHelpPicture",
                                        "liveCommentaryText": "Line" } ] },
    { "name": "Jump", "components": [ { "type": "AirHelpTrigger" } ] })";
  // Nothing is stored under firstTime yet, so this is a first run and the help may show.
  Level level(extra);
  level.touch("Jump", Hook::TriggerEnter, "Player");
  EXPECT_FALSE(level.game.findAny("AirHelpPicture")->activeSelf()) << "only the car counts";
  level.touch("Jump", Hook::TriggerEnter, "PlayerCar");
  EXPECT_TRUE(level.game.findAny("AirHelpPicture")->activeSelf());
  // The game almost stands still while the picture is up; hiding it must restore the scale to 1
  // and store 2, which marks the help as seen.
  EXPECT_FLOAT_EQ(level.game.engine().time().timeScale(), 0.0001f);
  HelpManager::Instance->hideAirHelpImage();
  EXPECT_EQ(level.game.store().getInt("firstTime"), 2);
  EXPECT_FLOAT_EQ(level.game.engine().time().timeScale(), 1);
  level.touch("Jump", Hook::TriggerEnter, "PlayerCar");  // same step: the trigger is one-shot
  level.game.step();
  EXPECT_FALSE(level.game.findAny("AirHelpPicture")->activeSelf());

  // The reload brings a fresh trigger, so its one-shot state cannot be what blocks the picture.
  // The stored firstTime of 2 does.
  level.load(extra);  // a later run
  level.touch("Jump", Hook::TriggerEnter, "PlayerCar");
  EXPECT_FALSE(level.game.findAny("AirHelpPicture")->activeSelf());
}

TEST(Commentary, FadesInOverOneSecondAndOutTwoSecondsAfterTheHold) {
  // The list holds one string, so whichever entry is picked the text is known. The line starts
  // inactive, which lets the test see it being switched on.
  Level level(R"(,
    { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ], "children": [
      { "name": "Line", "active": false, "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] },
    { "name": "AirHelpPicture", "active": false },
    { "name": "Help", "components": [ { "type": "HelpManager", "liveCommentaryText": "Canvas/Line",
        "AirControlsHelpImage": "AirHelpPicture",
        "perfectLandingStringArrays": ["Perfect!"] } ] })");
  Text* line = level.game.findAny("Canvas/Line")->getComponent<Text>();
  HelpManager::Instance->showPerfectLandingString();
  EXPECT_EQ(line->text, "Perfect!");
  EXPECT_TRUE(line->object().activeSelf());
  // Half of the 1 s fade-in, so alpha is near 0.5; the tolerance allows for whole frames.
  level.game.stepSeconds(0.5);
  EXPECT_NEAR(line->color.a, 0.5f, 0.05f);
  // 1.1 s in total: the fade-in is complete and the line is being held.
  level.game.stepSeconds(0.6);
  EXPECT_GE(line->color.a, 1.0f);
  level.game.stepSeconds(2.0);  // 3.1 s: the hold is over, fading out
  EXPECT_LT(line->color.a, 1.0f);
  // 4.1 s in total. The fade-out starts at 3 s and takes 2 s, so alpha is about (5 - 4.1) / 2 =
  // 0.45.
  level.game.stepSeconds(1.0);
  EXPECT_NEAR(line->color.a, 0.5f, 0.1f);
  // 5.2 s in total, past the end of the fade at 5 s. The check is "at most 0" because the last
  // frame may carry alpha slightly below it.
  level.game.stepSeconds(1.1);
  EXPECT_LE(line->color.a, 0.0f);
  EXPECT_TRUE(line->object().activeSelf()) << "stays active, transparent";
}
