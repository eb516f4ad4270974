// The game's own screens as the theming pass leaves them: styled elements, click sounds on the
// effects group, panels that fade in and out (taking no input while closing), and the screenshot
// tool held back.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/clock.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "test_game.h"
#include "tools/screenshot_script.h"
#include "ui_anim/panel_switch.h"
#include "ui_anim/ui_view_animation_events.h"
#include "ui_style/zelk_ui_style_apply.h"

using namespace zelk;
using namespace zelk::test;

namespace {

void openMainMenu(TestGame& game) {
  game.store().setString("DriverName", "Sam");
  game.store().setString("CompanyName", "Zelk Haulage");
  game.store().setString("LastSavedTime", formatLocalTime(localClock().now()));  // no reward dialog
  ASSERT_TRUE(game.loadScene("MainMenu"));
  game.step(3);
}

bool shown(TestGame& game, const std::string& path) {
  SceneObject* o = game.findAny(path);
  return o && o->activeInHierarchy();
}

TEST(ShippedScreens, EveryUiElementIsStyledAndTheCameraCarriesTheHeldBackScreenshotTool) {
  for (const char* scene : {"MainMenu", "StuntLevels", "MissionLevels", "ProductPurchase", "AdsTestScene"}) {
    SCOPED_TRACE(scene);
    TestGame game;
    ASSERT_TRUE(game.loadScene(scene));
    game.step();
    std::string unstyled;
    int elements = 0;
    game.engine().visitObjects(true, [&](SceneObject& o) {
      if (!o.getComponent<Graphic>() && !o.getComponent<Selectable>()) return true;  // drawn or pressed only
      ++elements;
      if (!o.getComponent<ZELKUIStyleApply>() && unstyled.empty()) unstyled = o.name();
      return true;
    });
    EXPECT_GT(elements, 10);
    EXPECT_EQ(unstyled, "") << "a UI element without a style";
    SceneObject* camera = game.findAny("Main Camera");
    if (!camera) camera = game.findAny("Camera");
    ASSERT_NE(camera, nullptr);
    auto* tool = camera->getComponent<ScreenShotScript>();
    ASSERT_NE(tool, nullptr);
    // F is also the on-foot levels' get-out key: without the developer switch nothing is taken.
    game.tap(Key::F);
    EXPECT_FALSE(game.log().contains("Taking Screen Shot"));
  }
}

TEST(ShippedScreens, ButtonsClickThroughTheEffectsGroupAndPanelsFadeInAndOut) {
  TestGame game;
  openMainMenu(game);
  SceneObject* settingsButton = game.findAny("Canvas/MainPanel/Settings");
  ASSERT_NE(settingsButton, nullptr);
  auto* sound = settingsButton->getComponent<AudioSource>();
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(sound->outputMixerGroup.get(), nullptr);
  EXPECT_NE(sound->outputMixerGroup.path.find("Effects"), std::string::npos);

  game.click("Canvas/MainPanel/Settings");
  game.step();
  EXPECT_TRUE(game.log().contains("You have clicked the button!"));
  game.click("Canvas/Settings/Window/Controls");
  game.step();
  ASSERT_TRUE(shown(game, "Canvas/ControlsPage"));
  auto* group = game.findAny("Canvas/ControlsPage")->getComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_GT(group->alpha, 0.0f);  // takes keys and pointers from its first frame
  EXPECT_LT(group->alpha, 1.0f);
  game.stepSeconds(0.5);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);

  game.click("Canvas/ControlsPage/Window/Back");
  game.step();
  // Closing, it fades out and lets keys and pointers through to the settings below it.
  ASSERT_TRUE(shown(game, "Canvas/ControlsPage"));
  EXPECT_LT(group->alpha, 1.0f);
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_TRUE(shown(game, "Canvas/Settings"));
  game.stepSeconds(0.2);
  EXPECT_FALSE(shown(game, "Canvas/ControlsPage"));
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);  // off with its own look back, ready to show again
  EXPECT_TRUE(group->interactable);
  EXPECT_TRUE(group->blocksRaycasts);
  // Shown again, it fades in again from the start.
  game.click("Canvas/Settings/Window/Controls");
  game.step();
  EXPECT_LT(group->alpha, 1.0f);
}

TEST(ShippedScreens, SettingsColourChoiceRecoloursItsAppliersAtOnceAndSurvivesARestart) {
  TestGame game;
  openMainMenu(game);
  const std::string caption = "Canvas/Settings/Window/Colours/Caption";
  game.click("Canvas/MainPanel/Settings");
  game.step();
  // A fresh store: the appliers leave their elements as drawn.
  const Color drawn = game.findAny(caption)->getComponent<Text>()->color;
  EXPECT_GT(drawn.a, 0.5f);
  game.click("Canvas/Settings/Window/Colours/Ocean");
  game.step(2);
  EXPECT_FLOAT_EQ(game.store().getFloat("TextColorB"), 1.0f);
  const Color ocean = game.findAny(caption)->getComponent<Text>()->color;
  EXPECT_FLOAT_EQ(ocean.b, 1.0f);
  EXPECT_FALSE(ocean == drawn);
  auto* frame = game.findAny("Canvas/Settings/Window/Colours/Mint")->getComponent<Button>();
  EXPECT_FLOAT_EQ(frame->colors.normalColor.b, game.store().getFloat("SecondaryColorB"));

  ASSERT_TRUE(game.loadScene("MainMenu"));  // the store is what a restart reads
  game.step(3);
  game.click("Canvas/MainPanel/Settings");
  game.step();
  EXPECT_TRUE(game.findAny(caption)->getComponent<Text>()->color == ocean);
}

}  // namespace

TEST(ShippedScreens, ExitDialogsFadeOutAndAreGoneAfterOnBothSidesOfTheGame) {
  for (const char* scene : {"MainMenu", "StuntLevels"}) {
    SCOPED_TRACE(scene);
    TestGame game;
    if (std::string(scene) == "MainMenu") openMainMenu(game);
    else ASSERT_TRUE(game.loadScene(scene));
    game.step(3);
    auto dialogs = [&](bool open) {
      int n = 0;
      game.engine().visitObjects(false, [&](SceneObject& o) {
        if (o.name() == "ExitDialogue" && (open ? !isClosing(o) : !o.isPendingDestroy())) ++n;
        return true;
      });
      return n;
    };
    game.tap(Key::Escape);
    ASSERT_EQ(dialogs(true), 1);
    game.stepSeconds(0.5);
    game.tap(Key::Escape);
    EXPECT_EQ(dialogs(true), 0);  // closed to the player at once
    EXPECT_EQ(dialogs(false), 1);  // still fading out
    EXPECT_FLOAT_EQ(game.engine().time().timeScale(), 1.0f);
    game.stepSeconds(0.2);
    EXPECT_EQ(dialogs(false), 0);
  }
}
