// The stored vehicle is outside input: an index beyond the level scene's vehicles, or a negative
// one, starts the level with vehicle 0 and one log line naming the key, under both controllers.
#include <gtest/gtest.h>

#include "level/game_controller.h"
#include "level/gameplay_controller.h"
#include "level_scene.h"

using namespace zelk;
using namespace zelk::test;

TEST(StoredVehicle, OutsideTheScenesVehiclesStartsWithTheFirstAndOneLogLineNamingTheKey) {
  struct Case {
    const char* controller;
    int stored;
    // True when the stored index is replaced by vehicle 0. The scene has vehicles 0 and 1, so 1 is
    // the last index kept and 2 the first one replaced.
    bool fallback;
  } cases[] = {
      {"stunt", 1, false}, {"stunt", 2, true}, {"stunt", -1, true}, {"stunt", 1000000, true},
      {"mission", 1, false}, {"mission", 2, true}, {"mission", -3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.controller << " controller, stored " << c.stored);
    TestGame game;
    // Compared through std::string, because == on two char pointers would compare addresses, not
    // text.
    const bool stunt = std::string(c.controller) == "stunt";
    startLevel(game, stunt ? stuntScene() : missionScene(), 0, c.stored);
    game.step(2);
    const int expected = c.fallback ? 0 : c.stored;
    EXPECT_EQ(shown(game, "Car0"), expected == 0);
    EXPECT_EQ(shown(game, "Car1"), expected == 1);
    // Each scene has its own controller type, so the lookup follows the row; both branches yield
    // the placed vehicle as a SceneObject pointer.
    SceneObject* current = stunt ? game.engine().findObjectOfType<GameController>()->currentVehicle.get()
                                 : game.engine().findObjectOfType<GameplayController>()->currentVehicle.get();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->name(), "Car" + std::to_string(expected));
    // Counts by the quoted key alone, so a second complaint about the same key in other words
    // would also be caught.
    int lines = 0;
    for (const LogLine& l : game.log().lines())
      if (l.text.find("\"SelectedVehicleNum\"") != std::string::npos) ++lines;
    EXPECT_EQ(lines, c.fallback ? 1 : 0);
    if (c.fallback) {
      EXPECT_TRUE(game.log().contains("Stored vehicle index " + std::to_string(c.stored) +
                                      " is outside 0..1; using 0 (read from \"SelectedVehicleNum\")"));
    }
  }
}
