// Level stars on the level buttons: the stored best rating of levels 0 to 4 colours that many
// star images yellow.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

// Builds a scene of seven buttons with three grey star images each, runs one frame and reads every
// star's colour back. The ratings go into the store before the scene loads, so they are there when
// the manager starts. Each button's stars are spelled as "y" or "-" and compared with one expected
// string per button.
TEST(StarManager, ColoursTheStoredStarsOfTheFirstFiveLevels) {
  TestGame game;
  game.store().setInt("Star3", 2);
  game.store().setInt("Star0", 3);
  game.store().setInt("Star1", 9);  // more than the button has: all three, and a log line
  game.store().setInt("Star5", 3);  // level 6: never shown
  std::ostringstream s;
  s << R"({ "format": 1, "objects": [)";
  for (int i = 0; i < 7; ++i)
    s << (i ? "," : "") << R"({ "name": "B)" << i << R"(", "children": [
        { "name": "S0", "components": [ { "type": "Image", "color": [0.3, 0.3, 0.3, 1] } ] },
        { "name": "S1", "components": [ { "type": "Image", "color": [0.3, 0.3, 0.3, 1] } ] },
        { "name": "S2", "components": [ { "type": "Image", "color": [0.3, 0.3, 0.3, 1] } ] } ] })";
  s << R"(, { "name": "Stars", "components": [ { "type": "StarManager",
      "LevelStars": ["B0", "B1", "B2", "B3", "B4", "B5", "B6"] } ] } ] })";
  std::string errors;
  ASSERT_TRUE(game.loadText(s.str(), &errors)) << errors;
  game.step();
  auto yellow = [&](int button, int star) {
    Color c = game.find("B" + std::to_string(button) + "/S" + std::to_string(star))->getComponent<Image>()->color;
    // A third red value fails here instead of passing as an uncoloured star.
    EXPECT_TRUE(c.r == 1.0f || c.r == 0.3f);
    return c.r == 1.0f && c.g == 0.92f && c.b == 0.016f && c.a == 1.0f;
  };
  // The number in the key is the button's index: "Star3" holding 2 gives "yy-" on B3, while B2 and
  // B4 have no stored value and stay "---".
  const char* expected[] = {"yyy", "yyy", "---", "yy-", "---", "---", "---"};
  for (int b = 0; b < 7; ++b) {
    std::string got;
    for (int k = 0; k < 3; ++k) got += yellow(b, k) ? 'y' : '-';
    EXPECT_EQ(got, expected[b]) << "button " << b;
  }
  EXPECT_TRUE(game.log().contains("\"Star1\" holds 9"));
}
