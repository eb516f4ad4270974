// The mission-mode controller: chances and chance-counting obstacles, objective, time-out,
// completion with the damage bonus.
#include <gtest/gtest.h>

#include <set>

#include "level/damage_manager.h"
#include "level/gameplay_controller.h"
#include "level/gameplay_screens_handler.h"
#include "level_scene.h"
#include "platform/app/services_double.h"
#include "platform/vehicle/car_controller.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// Fixture for one started mission level. Building it registers the recording device, starts the
// level and finds the controller; contact() and hit() then feed collisions to a wall by hand, so
// no test has to drive the car.
struct Mission {
  TestGame game;
  GameplayController* controller = nullptr;
  // Must stay declared after `game`: members are initialised in declaration order and this one
  // needs the engine.
  std::shared_ptr<RecordingPlatformServices> device = std::make_shared<RecordingPlatformServices>(game.engine());
  explicit Mission(int level = 0, int vehicle = 0) {
    // Registered before the level starts, so the recorder is already in place when the level's
    // objects are set up.
    game.engine().setService<PlatformServices>(device);
    startLevel(game, missionScene(), level, vehicle);
    controller = game.engine().findObjectOfType<GameplayController>();
  }
  // A physics-step contact between a wall and the player's body (`shape` is the collider's
  // object; the "Player" tag sits on the body).
  void contact(const char* wall, Hook hook, const char* shape = "Car0") {
    Contact c;
    c.other = game.find(shape);
    // The body stays Car0 whatever `shape` is, which lets a test present several shapes of one
    // body.
    c.otherBody = game.find("Car0");
    game.engine().dispatchContact(*game.find(wall), hook, c);
  }
  // A crash: contact, then the body stays clear long enough for the contact to end.
  void hit(const char* wall) {
    contact(wall, Hook::CollisionEnter);
    contact(wall, Hook::CollisionStay);
    contact(wall, Hook::CollisionExit);
    // The extra 0.1 s carries the wait past the clear time, so the next hit on the same wall
    // counts as a new bump.
    game.stepSeconds(ColDetector::kClearSeconds + 0.1);
  }
  // The objective shows after 1 s with the game nearly frozen; the player confirms it.
  void confirmObjective() {
    game.stepSeconds(1.05);
    controller->Ok_Objective();
  }
  // Counts the log line written when a failure is shown, so a value of 1 after several failures
  // proves that the later ones were ignored.
  int failAdverts() { return game.log().count("Trying To Show AdGameFail"); }
};
}  // namespace

TEST(MissionStart, SetsUpTheStoredLevelAndVehicleWhenCreated) {
  Mission m(1, 1);
  EXPECT_FALSE(shown(m.game, "Level0"));
  EXPECT_TRUE(shown(m.game, "Level1"));
  EXPECT_TRUE(shown(m.game, "Car1"));
  EXPECT_FALSE(shown(m.game, "Car0"));
  EXPECT_NEAR(m.game.find("Car1")->position().x, -5, 1e-4);
  EXPECT_EQ(m.controller->Chances, 0);
  EXPECT_FALSE(shown(m.game, "Angry"));
  EXPECT_FALSE(shown(m.game, "Smiling"));
  EXPECT_NE(m.controller->gpScreensHandler.get(), nullptr);
  // At 60 units a second the tolerance of 7 is a little over 0.1 s, room for the time used up
  // while starting.
  EXPECT_NEAR(m.controller->timer->CurrentTime, 600, 7);
}

// Steps to 0.9 s and then 1.1 s bracket the delay of one second. Confirming the objective is what
// brings the time scale back to 1.
TEST(MissionStart, ObjectiveAppearsAfterOneSecondWithTheGameNearlyFrozen) {
  Mission m;
  m.game.stepSeconds(0.9);
  EXPECT_FALSE(shown(m.game, "Objective"));
  m.game.stepSeconds(0.2);
  EXPECT_TRUE(shown(m.game, "Objective"));
  EXPECT_FLOAT_EQ(timeScale(m.game), 0.00001f);
  m.controller->Ok_Objective();
  EXPECT_FALSE(shown(m.game, "Objective"));
  EXPECT_EQ(timeScale(m.game), 1);
}

// A contact fails the level when it finds no chance left, not when it takes the last one: the
// label goes 3, 2, 1, 0 with the level still running, and the fourth hit fails it.
TEST(MissionChances, ThreeChancesSurviveThreeContactsAndFailOnTheFourth) {
  Mission m;
  m.confirmObjective();
  EXPECT_EQ(textOf(m.game, "ChancesLabel"), "3");
  const char* left[] = {"2", "1", "0"};
  for (const char* expected : left) {
    m.hit("WallA");
    EXPECT_EQ(textOf(m.game, "ChancesLabel"), expected);
    EXPECT_FALSE(shown(m.game, "GameFailScreen"));
  }
  EXPECT_TRUE(shown(m.game, "Angry"));
  Color red = m.game.find("ChancesLabel")->getComponent<Text>()->color;
  EXPECT_EQ(red.r, 1);
  EXPECT_EQ(red.g, 0);
  EXPECT_EQ(red.b, 0);
  EXPECT_EQ(m.failAdverts(), 0);
  m.hit("WallA");
  EXPECT_TRUE(shown(m.game, "GameFailScreen"));
  EXPECT_FLOAT_EQ(timeScale(m.game), 0.01f);
  EXPECT_EQ(m.failAdverts(), 1);
  // Another wall is used because each wall tracks its own contacts, so this one has none that
  // could hide the hit.
  m.hit("WallB");  // further contacts after the failure show nothing more
  EXPECT_EQ(m.failAdverts(), 1);
}

// This level starts with 0 chances, and the contact arrives before the objective has appeared.
TEST(MissionChances, NoChancesFailsOnTheFirstContact) {
  Mission m(1);
  m.hit("WallA");
  EXPECT_TRUE(shown(m.game, "Angry"));
  EXPECT_EQ(m.game.find("ChancesLabel")->getComponent<Text>()->color.g, 0);
  EXPECT_TRUE(shown(m.game, "GameFailScreen"));
}

// Follows one wall through a whole contact. The first touch takes the chances from 3 to 2;
// staying, a second shape and two short separations cost nothing; after the full clear time the
// next touch takes them to 1.
TEST(MissionChances, SustainedContactCostsOneAndTouchingAgainCostsAnother) {
  Mission m;
  m.confirmObjective();
  m.contact("WallA", Hook::CollisionEnter);
  for (int i = 0; i < 50; ++i) m.contact("WallA", Hook::CollisionStay);
  // Level0 merely serves as a different collider object; the contact still names Car0 as its body.
  m.contact("WallA", Hook::CollisionEnter, "Level0");  // a second shape of the same body
  m.contact("WallA", Hook::CollisionExit, "Level0");   // ... leaves, the first still touches
  EXPECT_EQ(m.controller->Chances, 2);
  m.contact("WallA", Hook::CollisionExit);
  m.game.stepSeconds(0.1);  // contact lost for a moment while pressing on: still the same contact
  m.contact("WallA", Hook::CollisionEnter);
  EXPECT_EQ(m.controller->Chances, 2);
  m.contact("WallA", Hook::CollisionExit);
  m.game.stepSeconds(1.3);  // knocked clear and caught again within the grace: the same bump
  m.contact("WallA", Hook::CollisionEnter);
  EXPECT_EQ(m.controller->Chances, 2);
  m.contact("WallA", Hook::CollisionExit);
  m.game.stepSeconds(ColDetector::kClearSeconds + 0.1);  // backed off for good
  // A counter of 0 means the wall holds no contact any more, which is what allows the next touch
  // to cost a chance.
  EXPECT_EQ(m.game.find("WallA")->getComponent<ColDetector>()->counter, 0);
  m.contact("WallA", Hook::CollisionEnter);
  EXPECT_EQ(m.controller->Chances, 1);
  EXPECT_EQ(m.device->vibrations, 2);  // one per counted contact
}

// The exit arrives while the body no longer has the player's tag. If the wall ignored it for that
// reason, its counter would stay up and later bumps would be free.
TEST(MissionChances, APartKnockedOffDuringTheContactStillEndsIt) {
  Mission m;
  m.confirmObjective();
  m.contact("WallA", Hook::CollisionEnter);
  m.game.find("Car0")->setTag("Untagged");  // as a part that breaks off loses the car's tag
  m.contact("WallA", Hook::CollisionExit);
  m.game.stepSeconds(ColDetector::kClearSeconds + 0.1);
  EXPECT_EQ(m.game.find("WallA")->getComponent<ColDetector>()->counter, 0);
  m.game.find("Car0")->setTag("Player");
  m.contact("WallA", Hook::CollisionEnter);
  EXPECT_EQ(m.controller->Chances, 1) << "the next bump costs another chance";
}

TEST(MissionChances, EachObstacleCountsOnItsOwnAndOnlyThePlayerCounts) {
  Mission m;
  m.contact("WallA", Hook::CollisionEnter);
  m.contact("WallB", Hook::CollisionEnter);
  // Two walls touched with no time between them cost two chances, 3 to 1, so the grace time of one
  // wall does not cover another.
  EXPECT_EQ(m.controller->Chances, 1);
  Contact other;
  other.other = m.game.find("Level0");  // untagged body
  m.game.engine().dispatchContact(*m.game.find("WallB"), Hook::CollisionEnter, other);
  EXPECT_EQ(m.controller->Chances, 1);
}

TEST(MissionTimeOut, RunningOutOfTimeFailsThroughTimesUp) {
  Mission m(1);  // 600 units: 10 s
  m.confirmObjective();
  // With the 1.05 s spent before the confirmation this makes 9.55 s, just inside the 10 s; the
  // next step of 1 s passes the limit.
  m.game.stepSeconds(8.5);
  EXPECT_FALSE(shown(m.game, "GameFailScreen"));
  m.game.stepSeconds(1);
  EXPECT_EQ(m.game.log().count("Time's Up . . . . .. . . . .  ."), 1);
  EXPECT_TRUE(shown(m.game, "GameFailScreen"));
  EXPECT_EQ(m.failAdverts(), 1);
  // Running out of time does not vibrate the device, so the single vibration counted at the end
  // comes from the calls below.
  EXPECT_EQ(m.device->vibrations, 0);
  m.controller->GameFailed();  // a configured failure afterwards: it buzzes, nothing more
  m.controller->LevelFailed();
  EXPECT_EQ(m.failAdverts(), 1);
  EXPECT_EQ(m.device->vibrations, 1);
}

// Each limit belongs to the lower bonus: 19.9 still pays 300 but 20 pays 200, and 40 already pays
// 100.
TEST(MissionCompletion, DamageBonusTiers) {
  Mission m;
  struct Case {
    float damage;
    int bonus;
  } cases[] = {{0, 300}, {19.9f, 300}, {20, 200}, {39.9f, 200}, {40, 100}, {40.5f, 100}, {100, 100}};
  for (auto& c : cases) EXPECT_EQ(m.controller->damageBonus(c.damage), c.bonus) << c.damage;
}

TEST(MissionCompletion, PaysRewardAndBonusFreezesTheCountdownAndIgnoresLaterFailures) {
  Mission m;
  m.game.store().setInt(keys::TotalCoins, 50);
  m.confirmObjective();
  // 25.7 lies in the 20 to 40 tier, hence the bonus of 200. The label cuts the fraction off and
  // shows 25%, where rounding would give 26%.
  DamageManager::damageScore = 25.7f;
  m.controller->LevelComplete();
  EXPECT_EQ(m.game.store().getInt(keys::TotalCoins), 50 + 500 + 200);
  EXPECT_EQ(textOf(m.game, "RewardLabel"), "500");
  EXPECT_EQ(textOf(m.game, "BonusLabel"), "200");
  EXPECT_EQ(textOf(m.game, "DamageLabel"), "25%");
  // The number of stars is random, so only the minimum of one, with Star1 among them, can be
  // expected here.
  int stars = int(shown(m.game, "Star1")) + int(shown(m.game, "Star2")) + int(shown(m.game, "Star3"));
  EXPECT_GE(stars, 1);
  EXPECT_TRUE(shown(m.game, "Star1"));
  EXPECT_EQ(timeScale(m.game), 0);
  EXPECT_TRUE(shown(m.game, "GameCompleteScreen"));

  // Completion has to be final: the countdown keeps this exact value, and a time-out, a crash and
  // a second completion change neither the screens nor the 750 coins.
  float left = m.controller->timer->CurrentTime;
  m.game.stepSeconds(200);
  EXPECT_EQ(m.controller->timer->CurrentTime, left);
  m.controller->TimesUp();
  m.hit("WallA");
  m.controller->LevelComplete();
  EXPECT_FALSE(shown(m.game, "GameFailScreen"));
  EXPECT_EQ(m.failAdverts(), 0);
  EXPECT_EQ(m.game.store().getInt(keys::TotalCoins), 750);
}

// Each seed gives a fresh game, and the loop stops once three different counts have been seen.
// Comparing the whole set also catches a count outside 1 to 3, such as no star at all.
TEST(MissionCompletion, StarCountIsRandomAcrossAllThreeValues) {
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 30 && seen.size() < 3; ++seed) {
    TestGame game(seed);
    startLevel(game, missionScene(), 0);
    game.engine().findObjectOfType<GameplayController>()->LevelComplete();
    seen.insert(int(shown(game, "Star1")) + int(shown(game, "Star2")) + int(shown(game, "Star3")));
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

// ColDetected() only starts the wait; checks at 1.4 s and 1.6 s bracket the moment of completion.
TEST(MissionCompletion, DelayedCompletionAfterOneAndAHalfSeconds) {
  Mission m;
  m.confirmObjective();
  m.controller->ColDetected();
  m.game.stepSeconds(1.4);
  EXPECT_FALSE(m.controller->completed());
  m.game.stepSeconds(0.2);
  EXPECT_TRUE(m.controller->completed());
}

TEST(MissionButtons, ForwardToTheResultScreens) {
  Mission m;
  m.confirmObjective();
  m.controller->PauseButtonPressed();
  EXPECT_TRUE(shown(m.game, "PauseScreen"));
  // Pausing slows the game to a hundredth instead of stopping it, unlike completion, which sets
  // the scale to 0.
  EXPECT_FLOAT_EQ(timeScale(m.game), 0.01f);
  m.controller->ResumeButtonPressed();
  EXPECT_FALSE(shown(m.game, "PauseScreen"));
  EXPECT_EQ(timeScale(m.game), 1);
  m.controller->VehicleSelectionPressed();
  EXPECT_TRUE(shown(m.game, "VehiclePanel"));
  m.controller->BackFromVehicleSelection();
  EXPECT_FALSE(shown(m.game, "VehiclePanel"));
  m.controller->HomeButtonPressed();
  // Leaving is checked through the stored name of the next scene.
  EXPECT_EQ(m.game.store().getString(keys::SceneToLoadName), "MainMenu");
}

TEST(MissionButtons, ResetsPutTheCarUprightOrBackAtTheStart) {
  Mission m;
  SceneObject* car = m.game.find("Car0");
  // The car lies on its side at height 0.5. The first reset rolls it upright and lifts it by 3, to
  // 3.5; the second ignores where it is and restores the start position and its heading of 90
  // degrees.
  car->setPositionAndRotation({10, 0.5f, 10}, Quat::euler(0, 0, 90));
  m.controller->ResetCarPosition();
  EXPECT_NEAR(car->position().y, 3.5f, 1e-4);
  EXPECT_NEAR(car->eulerAngles().z, 0, 1e-3);
  m.controller->ResetCarToOriginalPosition();
  EXPECT_NEAR(car->position().x, 1, 1e-4);
  EXPECT_NEAR(car->position().y, 2, 1e-4);
  EXPECT_NEAR(car->eulerAngles().y, 90, 1e-3);
}

TEST(MissionHud, EngineButtonShowsAtFiveKmhOrSlower) {
  TestGame game;
  std::string scene = missionScene();
  // Must match the scene's text exactly: if it is not found, replace() gets an invalid position
  // and throws. The swap gives Car0 a real vehicle with a CarController, whose speed the button
  // depends on.
  std::string plain = R"({ "name": "Car0", "tag": "Player" })";
  scene.replace(scene.find(plain), plain.size(),
                R"({ "template": "templates/vehicles/electricsedan.json", "name": "Car0" })");
  startLevel(game, scene, 0);
  auto* car = game.find("Car0")->getComponentInChildren<CarController>();
  ASSERT_NE(car, nullptr);
  struct Case {
    float kmh;
    bool shown;
  } cases[] = {{0, true}, {5, true}, {5.1f, false}, {80, false}, {4.9f, true}};
  // The last case follows a fast one, so it also shows that the hidden button comes back.
  for (auto& c : cases) {
    car->currentSpeed = c.kmh;
    // update() is called directly, without a game step, so the simulation has no chance to replace
    // the speed just set.
    game.engine().findObjectOfType<GameplayController>()->update();
    EXPECT_EQ(shown(game, "EngineButton"), c.shown) << c.kmh;
  }
}
