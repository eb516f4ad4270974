// The character line-up: wrap-around that keeps the view, selection handing the model's avatar
// to the on-foot character, the stored choice, the black-out.
#include <gtest/gtest.h>

#include "catalogue/character_selection.h"
#include "platform/core/engine.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {


// Three line-up models with stand points 10 m apart along X; three playable models in "TPC".
const char* kLineUp = R"({ "format": 1, "objects": [
  { "name": "Coins" }, { "name": "Reset", "active": false }, { "name": "Gameplay", "active": false },
  { "name": "Screen", "components": [ { "type": "CharacterSelection",
      "Characters": ["LineUp/A", "LineUp/B", "LineUp/C"],
      "OriginalCharacters": ["TPC/A", "TPC/B", "TPC/C"],
      "Targets": ["Stand0", "Stand1", "Stand2"],
      "NextBtn": "Screen/Next", "PrevBtn": "Screen/Prev", "CharactersCam": "LineUpCam",
      "DisableObjectsAfterSelection": "Gameplay", "characterSelectionScreen": "Screen",
      "CharactersOBJ": "LineUp", "Coins": "Coins", "TPC": "TPC", "BlackOut": "BlackOut", "ResetBtn": "Reset" } ],
    "children": [ { "name": "Next", "components": [ { "type": "Button", "interactable": false } ] },
                  { "name": "Prev", "components": [ { "type": "Button", "interactable": false } ] } ] },
  { "name": "LineUp", "children": [ { "name": "A" }, { "name": "B" }, { "name": "C" } ] },
  { "name": "Stand0", "position": [0, 1, -3] }, { "name": "Stand1", "position": [10, 1, -3], "rotation": [0, 20, 0] },
  { "name": "Stand2", "position": [20, 1, -3] },
  { "name": "LineUpCam", "components": [ { "type": "Camera" } ] },
  { "name": "BlackOut", "active": false, "components": [ { "type": "CanvasGroup", "alpha": 0.2 } ] },
  { "name": "TPC", "components": [ { "type": "Animator" } ], "children": [
    { "name": "A", "components": [ { "type": "Animator" } ] },
    { "name": "B", "components": [ { "type": "Animator" } ] },
    { "name": "C", "components": [ { "type": "Animator" } ] } ] } ] })";

// Each instance owns a fresh TestGame with its own store, so a choice made in one test cannot
// reach another. A negative argument leaves the key absent, which is a different case from storing
// 0.
struct LineUp {
  TestGame game;
  CharacterSelection* screen = nullptr;
  explicit LineUp(int stored = -1) {
    // Written before the load, since the screen takes its opening index from the store as the
    // scene comes up.
    if (stored >= 0) game.store().setInt(kSelectedCharacterKey, stored);
    std::string errors;
    // EXPECT rather than ASSERT, because a fatal gtest assertion returns from the function and
    // cannot be used in a constructor.
    EXPECT_TRUE(game.loadText(kLineUp, &errors)) << errors;
    screen = game.find("Screen")->getComponent<CharacterSelection>();
    game.step();
  }
  // The stand points lie at X 0, 10 and 20, so the camera's X divided by 10 gives the character in
  // view, whatever the index says.
  float camX() { return game.findAny("LineUpCam")->position().x; }
  std::string viewed() { return screen->SelectedCharacter ? screen->SelectedCharacter->name() : "<none>"; }
};

}  // namespace

// Covers an absent key, a usable index and one past the end of the line-up.
TEST(CharacterSelection, OpensOnTheStoredCharacterOrTheFirst) {
  LineUp fresh;
  EXPECT_EQ(fresh.screen->selectedCharacter, 0);
  EXPECT_EQ(fresh.camX(), 0);
  EXPECT_FALSE(fresh.game.findAny("Coins")->activeSelf());

  LineUp stored(1);
  EXPECT_EQ(stored.screen->selectedCharacter, 1);
  EXPECT_EQ(stored.viewed(), "B");
  EXPECT_EQ(stored.camX(), 10);
  // Stand1 is the one stand point with a rotation, so this shows that the camera takes the stand's
  // orientation as well as its position.
  EXPECT_NEAR(stored.game.findAny("LineUpCam")->eulerAngles().y, 20, 0.01f);

  LineUp beyond(7);  // stored by a scene with a longer line-up
  EXPECT_EQ(beyond.screen->selectedCharacter, 0);
  EXPECT_EQ(beyond.camX(), 0);
  EXPECT_TRUE(beyond.game.log().contains("stored character 7"));
}

// Index and view part company just for the wrapping step. From 2, the first Next gives index 0
// with C still in view at X 20; the second gives index 1 and the view catches up with B at X 10.
TEST(CharacterSelection, WrapAroundMovesTheIndexButKeepsTheView) {
  LineUp l(2);
  l.screen->NextCharacter();  // past the last: index 0, view stays on character 2
  EXPECT_EQ(l.screen->selectedCharacter, 0);
  EXPECT_EQ(l.viewed(), "C");
  EXPECT_EQ(l.camX(), 20);
  l.screen->NextCharacter();
  EXPECT_EQ(l.screen->selectedCharacter, 1);
  EXPECT_EQ(l.viewed(), "B");
  EXPECT_EQ(l.camX(), 10);
  // The scene starts both buttons with interactable off, so a true value here was set by the
  // screen.
  EXPECT_TRUE(l.game.findAny("Screen/Next")->getComponent<Button>()->interactable);
  EXPECT_TRUE(l.game.findAny("Screen/Prev")->getComponent<Button>()->interactable);

  // From index 1 this reaches 0 and shows A; the call after it wraps to 2 and leaves A in view.
  l.screen->PreviousCharacter();
  l.screen->PreviousCharacter();  // before the first: index 2, view stays on character 0
  EXPECT_EQ(l.screen->selectedCharacter, 2);
  EXPECT_EQ(l.viewed(), "A");
  EXPECT_EQ(l.camX(), 0);
}

// What counts on selection is selectedCharacter and not the model in view. The first two cases
// wrap, so the two differ; the third is an ordinary step from 1 to 2, where they agree.
TEST(CharacterSelection, SelectingRightAfterWrappingPicksTheWrappedIndex) {
  struct Case {
    int stored;
    bool next;  // next or previous
    int picked;
  } cases[] = {{2, true, 0}, {0, false, 2}, {1, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << c.stored << (c.next ? " next" : " previous"));
    LineUp l(c.stored);
    // The root name is the mark that tells the avatars apart later. The scene gives the Animator
    // on TPC no avatar, so one found there must have been handed over by the selection.
    auto avatar = [](const char* root) {
      auto a = std::make_shared<Avatar>();
      a->root = root;
      return AssetRef<Avatar>{std::string("avatars/") + root, a};
    };
    for (const char* n : {"A", "B", "C"})
      l.game.findAny(std::string("TPC/") + n)->getComponent<Animator>()->avatar = avatar(n);
    c.next ? l.screen->NextCharacter() : l.screen->PreviousCharacter();
    l.screen->SelectCharacter();
    EXPECT_EQ(l.game.store().getInt(kSelectedCharacterKey), c.picked);
    const char* names[] = {"A", "B", "C"};
    // The three playable models start active, so the two that were not picked must have been
    // switched off.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(l.game.findAny(std::string("TPC/") + names[i])->activeSelf(), i == c.picked) << names[i];
    Animator* walker = l.game.findAny("TPC")->getComponent<Animator>();
    // Fatal on purpose: the next line dereferences the avatar.
    ASSERT_TRUE(walker->avatar.get());
    EXPECT_EQ(walker->avatar->root, names[c.picked]);
    EXPECT_FALSE(l.game.findAny("LineUpCam")->activeSelf());
    EXPECT_FALSE(l.game.findAny("LineUp")->activeSelf());
    EXPECT_FALSE(l.game.findAny("Screen")->activeSelf());
    // Gameplay starts inactive and is listed under DisableObjectsAfterSelection, yet selecting
    // activates it. A scene that relies on the field's name would get the opposite result.
    EXPECT_TRUE(l.game.findAny("Gameplay")->activeSelf()) << "switched on, not off";
    EXPECT_TRUE(l.game.findAny("Reset")->activeSelf());
    EXPECT_TRUE(l.game.findAny("Coins")->activeSelf());
    EXPECT_TRUE(l.game.findAny("BlackOut")->activeSelf());
  }
}

// The Screen object is inactive after SelectCharacter, so the black-out's timer has to keep
// running without it. The checks at 1.4 s and 1.6 s leave a margin of 0.1 s on either side, so
// frame rounding does not decide the result.
TEST(CharacterSelection, BlackOutLiftsAfterOneAndAHalfSecondsReadyForReuse) {
  LineUp l;
  l.screen->SelectCharacter();
  SceneObject* blackOut = l.game.findAny("BlackOut");
  l.game.stepSeconds(1.4);
  EXPECT_TRUE(blackOut->activeSelf());
  l.game.stepSeconds(0.2);
  EXPECT_FALSE(blackOut->activeSelf());
  // The scene starts the alpha at 0.2, so 1 shows that it was reset while hiding and the next
  // black-out begins opaque.
  EXPECT_EQ(blackOut->getComponent<CanvasGroup>()->alpha, 1.0f);
}

// One TestGame loads the scene twice, so the store is what carries the choice across: stored 0,
// one Next, and the second load opens on 1.
TEST(CharacterSelection, TheStoredChoiceSurvivesLeavingTheLevel) {
  TestGame game;
  game.store().setInt(kSelectedCharacterKey, 0);
  ASSERT_TRUE(game.loadText(kLineUp));
  game.step();
  auto* screen = game.find("Screen")->getComponent<CharacterSelection>();
  screen->NextCharacter();
  screen->SelectCharacter();
  screen->BackClicked();
  game.step(3);
  ASSERT_TRUE(game.loadText(kLineUp));
  game.step();
  // The component is looked up again because the earlier pointer belongs to the scene loaded
  // before.
  EXPECT_EQ(game.find("Screen")->getComponent<CharacterSelection>()->selectedCharacter, 1);
  EXPECT_EQ(game.store().getString("ZELKSceneToLoadName"), "MainMenu");
}
