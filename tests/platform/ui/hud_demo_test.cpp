// The demo scene's HUD: laid out on the scaled canvas, its buttons and slider work through
// pointer events like a player's.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_module.h"
#include "ui_test_util.h"

using namespace zelk;
using namespace zelk::test;

TEST(HudDemo, PauseResumeAndVolumeSlider) {
  Screen::set(1280, 720);
  TestGame game;
  ASSERT_TRUE(game.loadScene("RenderDemo"));
  game.step(2);
  for (const char* missing : {"not found", "Unknown", "unknown"}) EXPECT_FALSE(game.log().contains(missing)) << missing;
  // The volume slider sits at the bottom centre and starts at the music's volume.
  auto* slider = game.find("HUD/Volume")->getComponent<Slider>();
  auto* music = game.find("HUD/Music")->getComponent<AudioSource>();
  Rect bar = game.find("HUD/Volume")->getComponent<RectTransform>()->screenBounds();
  EXPECT_NEAR(bar.center().x, 640, 0.5f);
  EXPECT_LT(bar.y, 100);
  // Drag the handle to the far left: the music goes quiet.
  Vec2 handle = game.find("HUD/Volume/Handle Area/Handle")->getComponent<RectTransform>()->screenCenter();
  pressAt(game, handle);
  moveTo(game, {bar.x - 50, handle.y});
  releaseAt(game, {bar.x - 50, handle.y});
  EXPECT_FLOAT_EQ(slider->value, 0);
  EXPECT_FLOAT_EQ(music->volume, 0);

  game.click("HUD/Buttons/Pause");
  ASSERT_NE(game.find("HUD/PausePanel"), nullptr);
  game.click("HUD/PausePanel/Dialog/Mute");
  EXPECT_TRUE(music->mute);
  game.click("HUD/PausePanel/Dialog/Resume");
  EXPECT_EQ(game.find("HUD/PausePanel"), nullptr);
  game.click("HUD/Buttons/Horn");
  EXPECT_EQ(game.find("HUD/TopBar/Title")->getComponent<Text>()->text, "Beep!");
  // The HUD adds its triangles to the frame's draw list, textured by the shipped sprites.
  const UiDrawList* list = game.engine().service<UiDrawList>();
  ASSERT_NE(list, nullptr);
  EXPECT_GT(list->vertices.size(), 100u);
  EXPECT_TRUE(game.find("HUD/Speedometer/Fuel Bar/Fill")->getComponent<Image>()->sprite);
}
