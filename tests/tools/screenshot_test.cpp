// The screenshot tool on a camera, stepped headless: numbered files in the data folder, camera and
// transparent captures, a folder that cannot be written, pause, frame sequences and the zoom limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/files.h"
#include "platform/core/screen.h"
#include "platform/render/texture.h"
#include "test_game.h"
#include "tools/screenshot_script.h"

using namespace zelk;
using namespace zelk::test;
namespace fs = std::filesystem;

namespace {
// Loads one camera, clearing to opaque red, with the screenshot tool on it, then runs a frame
// before the test body starts. `fields` adds JSON members to the tool. A negative `storedCounter`
// leaves the store untouched; any other value is written before the scene loads, so the tool finds
// it there on its first frame.
struct ToolScene {
  TestGame game;
  explicit ToolScene(const std::string& fields = "", int storedCounter = -1) {
    Screen::set(64, 32);
    if (storedCounter >= 0) game.store().setInt("ImageName", storedCounter);
    std::string err;
    EXPECT_TRUE(game.loadText(R"({ "format": 1, "objects": [ { "name": "Cam", "components": [
        { "type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [1, 0, 0, 1] },
        { "type": "ScreenShotScript", "resolutionX": 1)" + (fields.empty() ? "" : ", " + fields) + " } ] } ] }",
                              &err))
        << err;
    game.step();
  }
  ScreenShotScript* tool() { return game.find("Cam")->getComponent<ScreenShotScript>(); }
  fs::path file(int n) { return fs::path(game.dataDir()) / "screenshots" / ("Image " + std::to_string(n) + ".png"); }
};

// Width and height from a PNG file's header.
std::pair<int, int> pngSize(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  // Zeroed so that a file that cannot be opened reads as size 0 x 0 and fails the comparison
  // instead of giving random numbers.
  unsigned char h[24] = {};
  f.read(reinterpret_cast<char*>(h), 24);
  // PNG stores its integers with the highest byte first; the width sits at byte 16 and the height
  // at byte 20. Bytes 0, 0, 0, 64 give 64.
  auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
  return {be(16), be(20)};
}
}  // namespace

TEST(ScreenShotScript, CapturesAreNumberedOnFromTheStoredCounterIntoTheScreenshotsFolder) {
  struct Case {
    int type;
    bool writesFile;
  } cases[] = {{CameraOnly, true}, {CameraOnlyTransparent, true}, {PipelineCameraOnlyTransparent, false}};
  // Every case builds its own game, and with it a fresh folder and store, so no counter or file
  // carries over. Starting from 41, the capture takes number 42, and the pipeline type uses up its
  // number although it writes no file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ToolScene s("\"CaptureType\": " + std::to_string(c.type), 41);
    s.game.tap(Key::F);
    EXPECT_EQ(s.game.store().getInt("ImageName"), 42);
    EXPECT_EQ(s.tool()->imageName, 42);
    EXPECT_EQ(fs::exists(s.file(42)), c.writesFile);
    if (c.writesFile) {
      EXPECT_EQ(pngSize(s.file(42)), (std::pair<int, int>{64, 32}));
    }
    EXPECT_TRUE(s.game.log().contains("Taking Screen Shot"));
    EXPECT_TRUE(s.game.log().contains("Out of Screen Shot"));
  }
}

TEST(ScreenShotScript, TheSizeMultiplierScalesCameraCaptures) {
  // The scene text already holds "resolutionX": 1, so this relies on the later duplicate key
  // winning. With 3, the 64 x 32 screen gives 192 x 96.
  ToolScene s("\"CaptureType\": 1, \"resolutionX\": 3");
  s.game.tap(Key::F);
  EXPECT_EQ(pngSize(s.file(1)), (std::pair<int, int>{192, 96}));
}

// The more a pixel differs between the two renders, the more background shows through. In the last
// row red differs by 191 - 64 = 127, so alpha is 255 - 127 = 128, and the colour is divided by
// that alpha: 64 * 255 / 128 is about 128. The background row has alpha 0 and expects black.
TEST(ScreenShotScript, TransparencyComesFromTheBlackAndWhiteRenders) {
  struct Case {
    uint8_t black[4], white[4], out[4];
  } cases[] = {
      {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}},  // opaque red on both
      {{0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 0}},    // background only
      {{64, 32, 0, 255}, {191, 159, 127, 255}, {128, 64, 0, 128}},  // half transparent
  };
  for (const Case& c : cases) {
    Texture b, w, out;
    b.width = w.width = b.height = w.height = 1;
    b.pixels.assign(c.black, c.black + 4);
    w.pixels.assign(c.white, c.white + 4);
    ScreenShotScript::combineBlackWhite(b, w, out);
    // One step of tolerance allows for rounding either way, as with 127.5.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(out.pixels[size_t(i)], c.out[i], 1) << i;
  }
}

TEST(ScreenShotScript, AFolderThatCannotBeWrittenIsLoggedAndTheGameGoesOn) {
  ToolScene s("\"CaptureType\": 1");
  // A plain file under the folder's name keeps the folder from being created.
  std::ofstream(fs::path(s.game.dataDir()) / "screenshots") << "a file where the folder should be";
  s.game.tap(Key::F);
  EXPECT_TRUE(s.game.log().contains("Image 1.png"));
  s.game.step(5);
  // The failed capture still counts as number 1, and the five further frames do not try again.
  EXPECT_EQ(s.game.store().getInt("ImageName"), 1);
}

TEST(ScreenShotScript, PauseTogglesTheTimeScaleAndOtherTimeScalesAreLeftAlone) {
  ToolScene s;
  s.game.tap(Key::P);
  EXPECT_FLOAT_EQ(s.game.engine().time().timeScale(), 0);
  EXPECT_TRUE(s.game.log().contains("Pause"));
  s.game.tap(Key::P);
  EXPECT_FLOAT_EQ(s.game.engine().time().timeScale(), 1);
  EXPECT_TRUE(s.game.log().contains("Resume"));
  s.game.engine().time().setTimeScale(0.01f);  // a result screen's slow motion
  // Half a second of frames gives the tool the chance to overwrite a time scale it did not set; it
  // must not.
  s.game.stepSeconds(0.5);
  EXPECT_FLOAT_EQ(s.game.engine().time().timeScale(), 0.01f);
}

TEST(ScreenShotScript, ASequenceFreezesTheGameAfterEachFrameOfGameTime) {
  ToolScene s("\"VideoRecordingFPS\": 10");
  s.game.tap(Key::I);
  // At 10 frames per second a capture is due after 0.1 s of game time, and 0.3 s would have room
  // for three. The counter stops at 1 because the freeze holds game time still until the game is
  // resumed.
  s.game.stepSeconds(0.3);
  EXPECT_TRUE(s.tool()->TakingScreenShots);
  EXPECT_FLOAT_EQ(s.game.engine().time().timeScale(), 0);  // frozen for the capture
  EXPECT_EQ(s.game.store().getInt("ImageName"), 1);
  s.game.tap(Key::P);
  s.game.tap(Key::P);  // resumed: the next sequence frame follows
  s.game.stepSeconds(0.3);
  EXPECT_EQ(s.game.store().getInt("ImageName"), 2);
  s.game.tap(Key::P);
  s.game.tap(Key::P);
  // O ends the sequence, so the following 0.3 s no longer ends in a freeze and the time scale
  // stays at 1.
  s.game.tap(Key::O);
  s.game.stepSeconds(0.3);
  EXPECT_FALSE(s.tool()->TakingScreenShots);
  EXPECT_FLOAT_EQ(s.game.engine().time().timeScale(), 1);
}

TEST(ScreenShotScript, ScrollingNeverTakesTheZoomBeyondItsLimit) {
  ToolScene s("\"AllowMovement\": true, \"MaxZoom\": 2, \"ZoomSpeed\": 1");
  for (int i = 0; i < 5; ++i) {
    s.game.input().setAxis("Mouse ScrollWheel", 1);
    s.game.step();
  }
  // Five scrolls of 1 would reach 5 without the limit; the amount goes 1, 2 and then stays there.
  EXPECT_FLOAT_EQ(s.tool()->ZoomAmount, 2);
  // Each step moves by what is left of the limit after the step: 1, then 0.
  EXPECT_NEAR(s.game.find("Cam")->position().z, 1, 1e-4);
}
