// First-load marker and the single instances kept across scene changes.
#include <gtest/gtest.h>

#include "app/persistent_singleton.h"
#include "platform/core/files.h"
#include "platform/store/preferences.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

// Checks state that must outlive a scene: a stored marker that shows an object on the first visit
// only, and single instances that stay while scenes change. The scene tests load small files by
// registered name, step so that the components start, then look objects up by path. The singleton
// tests bring in a second copy and expect the newcomer's object to go while the first stays, and a
// new engine to begin without an instance.
TEST(FirstTimeSceneLoad, ShowsItsObjectOnTheFirstVisitOnlyAlsoAfterARestart) {
  TestGame game;
  game.engine().scenes().addScene("Welcome", "tests/app/first_load.json");
  ASSERT_TRUE(game.loadScene("Welcome"));
  game.step();
  EXPECT_NE(game.find("Welcome"), nullptr) << "first visit: shown";
  EXPECT_EQ(game.store().getInt("Welcome"), 1);

  ASSERT_TRUE(game.loadScene("Welcome"));
  game.step();
  EXPECT_EQ(game.find("Welcome"), nullptr) << "second visit: hidden";

  // A new run reopens the same store file.
  game.engine().setService<Preferences>(Preferences::open(Files::dataPath("prefs.db")));
  ASSERT_TRUE(game.loadScene("Welcome"));
  game.step();
  EXPECT_EQ(game.find("Welcome"), nullptr);
}

TEST(PersistentSingleton, SecondInstanceDestroysTheNewcomersObjectNeverTheFirst) {
  TestGame game;
  auto& scenes = game.engine().scenes();
  scenes.addScene("Keep", "tests/app/singleton_scene.json");
  scenes.addScene("Other", "tests/app/menu_stub.json");
  ASSERT_TRUE(game.loadScene("Keep"));
  game.step();
  SceneObject* first = game.find("Keeper");
  ASSERT_NE(first, nullptr);
  // The reference, unlike the plain pointer, can be tested after a scene change to see whether the
  // object still exists.
  ObjectRef firstRef = first->ref();
  EXPECT_EQ(PersistentSingleton::Instance(), first->getComponent<PersistentSingleton>());

  ASSERT_TRUE(game.loadScene("Other"));
  game.step();
  EXPECT_TRUE(firstRef) << "kept across the scene change";
  EXPECT_NE(game.find("Keeper/KeeperChild"), nullptr);

  ASSERT_TRUE(game.loadScene("Keep"));  // brings a second copy
  game.step(2);
  EXPECT_TRUE(firstRef);
  EXPECT_NE(game.find("SceneContent"), nullptr) << "the rest of the scene loads";
  int keepers = 0;
  // Passing true takes in inactive objects, so a duplicate that was merely hidden would still be
  // counted.
  game.engine().visitObjects(true, [&](SceneObject& o) {
    keepers += o.name() == "Keeper";
    return true;
  });
  EXPECT_EQ(keepers, 1);
  EXPECT_EQ(PersistentSingleton::Instance(), firstRef->getComponent<PersistentSingleton>());
  EXPECT_EQ(game.log().count("This Will Get Called One Time Only, No Matter What Happens"), 1);
}

namespace {
// The counter belongs to the instance, so a value of 1 shows that the surviving object was started
// exactly once.
class RunWideCounter : public GenericSingletonClass<RunWideCounter> {
  ZELK_COMPONENT(RunWideCounter)
 public:
  int started = 0;
  void start() override { ++started; }
  static void bind(TypeBuilder<RunWideCounter>&) {}
};
}  // namespace

TEST(GenericSingletonClass, InstanceIsCreatedOnDemandAndNewcomersAreDiscarded) {
  // The type has to be registered before the scene text below can name it.
  registerTypes<RunWideCounter>();
  TestGame game;
  RunWideCounter* made = RunWideCounter::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->object().name(), "RunWideCounter");
  EXPECT_TRUE(made->object().keptAcrossScenes());
  EXPECT_EQ(RunWideCounter::Instance(), made);

  // The instance already exists from the call above, so the scene's component is the newcomer and
  // its whole object is removed.
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
      { "name": "Extra", "components": [ { "type": "RunWideCounter" } ] } ] })"));
  game.step(2);
  EXPECT_EQ(game.find("Extra"), nullptr);
  EXPECT_EQ(made->started, 1);
  EXPECT_EQ(RunWideCounter::Instance(), made);
}

TEST(GenericSingletonClass, ANewRunStartsWithoutAnInstance) {
  RunWideCounter* before = nullptr;
  {
    // The block destroys the first game before the second is built, so the two runs follow each
    // other.
    TestGame game;
    before = RunWideCounter::Instance();
    ASSERT_NE(before, nullptr);
  }
  TestGame game;
  EXPECT_EQ(game.find("RunWideCounter"), nullptr);
  RunWideCounter* now = RunWideCounter::Instance();
  ASSERT_NE(now, nullptr);
  // The engines are compared, not the two instance pointers, because a new object may be given the
  // address of an old one.
  EXPECT_EQ(&now->engine(), &game.engine());
}
