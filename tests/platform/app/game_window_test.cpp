// The game executable's rendering runs: offscreen pictures, a window on a virtual display, and the
// fallbacks and failures around them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/files.h"
#include "platform/render/texture.h"

using namespace zelk;
namespace fs = std::filesystem;

namespace {

struct GameRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

GameRun runGame(const std::string& env, const std::string& args) {
  std::string cmd = env + " " ZELK_GAME_EXE " " + args + " 2>&1";
  GameRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class GameWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "zelk-window-XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return (fs::path(dir_) / name).string(); }
  std::string common() const { return "--scene RenderDemo --data-dir " + dir_ + " --size 320x180"; }
  std::shared_ptr<Texture> picture(const std::string& file) {
    auto bytes = Files::readFile(file);
    if (!bytes) return nullptr;
    std::string error;
    return Texture::decode(*bytes, error);
  }
  std::string dir_;
};

// Just below the HUD's top bar, and between its bottom panels.
// Machines without an offscreen GLES 3.0 context skip the rendering runs instead of failing them.
#define SKIP_WITHOUT_OFFSCREEN_GL(run)                                                                 \
  if ((run).exitCode != 0 && ((run).output.find("cannot render offscreen") != std::string::npos ||  \
                              (run).output.find("cannot open the game window") != std::string::npos)) \
  GTEST_SKIP() << "No offscreen GLES 3.0 context on this machine: " << (run).output

// How far a window's picture is from the offscreen one of the same frame. The window draws with
// multisampling where the driver has it, so edges may blend where the offscreen picture steps:
// a pixel counts as different only when some channel lies outside the range of the offscreen
// picture's 3x3 neighbourhood by more than `kNeighbourhoodSlack`.
struct PictureDifference {
  double meanPerChannel = 0;  // mean absolute difference, in 0..255 steps
  double shareOver24 = 0;     // of the pixels, share with a channel more than 24 steps apart
  double shareUnexplained = 0;  // of the pixels, share outside the neighbourhood range
};
constexpr int kNeighbourhoodSlack = 8;

PictureDifference compare(const Texture& offscreen, const Texture& window) {
  PictureDifference d;
  const int w = offscreen.width, h = offscreen.height;
  long total = 0, over = 0, unexplained = 0;
  auto at = [](const Texture& t, int x, int y, int k) { return int(t.pixels[(size_t(y) * t.width + x) * 4 + k]); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool far = false, outside = false;
      for (int k = 0; k < 3; ++k) {
        const int v = at(window, x, y, k), diff = std::abs(v - at(offscreen, x, y, k));
        total += diff;
        far = far || diff > 24;
        int lo = 255, hi = 0;
        for (int yy = std::max(0, y - 1); yy <= std::min(h - 1, y + 1); ++yy)
          for (int xx = std::max(0, x - 1); xx <= std::min(w - 1, x + 1); ++xx) {
            lo = std::min(lo, at(offscreen, xx, yy, k));
            hi = std::max(hi, at(offscreen, xx, yy, k));
          }
        outside = outside || v < lo - kNeighbourhoodSlack || v > hi + kNeighbourhoodSlack;
      }
      over += far;
      unexplained += outside;
    }
  const double pixels = double(w) * double(h);
  d.meanPerChannel = double(total) / (pixels * 3);
  d.shareOver24 = double(over) / pixels;
  d.shareUnexplained = double(unexplained) / pixels;
  return d;
}

float distanceOf(Color a, Color b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

// A virtual display that does not start (no Xvfb binary, no free display) skips the window runs.
#define SKIP_WITHOUT_X_SERVER(run)                                                                      \
  if ((run).output.find("xvfb-run: error") != std::string::npos ||                                    \
      (run).output.find("running headless") != std::string::npos)                                     \
  GTEST_SKIP() << "No X server could be started: " << (run).output.substr(0, 400)

bool skyAbove(const Texture& t) {
  Color top = t.pixel(t.width / 2, t.height * 15 / 100);
  return top.b > top.r + 0.1f && top.b > 0.6f;
}
bool groundBelow(const Texture& t) {
  Color bottom = t.pixel(t.width / 2 + 30, t.height - 3);
  return bottom.g > bottom.r && bottom.g > bottom.b && bottom.g > 0.3f;
}

}  // namespace

TEST_F(GameWindow, OffscreenRunWritesItsLastFrameAsPng) {
  GameRun r = runGame("", "--offscreen " + common() + " --frames 5 --screenshot " + path("shot.png"));
  SKIP_WITHOUT_OFFSCREEN_GL(r);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  auto t = picture(path("shot.png"));
  ASSERT_TRUE(t) << r.output;
  EXPECT_EQ(t->width, 320);
  EXPECT_EQ(t->height, 180);
  EXPECT_TRUE(skyAbove(*t));
  EXPECT_TRUE(groundBelow(*t));
}

TEST_F(GameWindow, OffscreenWithoutAWorkingVideoDriverEndsWithAMessage) {
  GameRun r = runGame("SDL_VIDEODRIVER=no_such_driver", "--offscreen " + common() + " --frames 2 --screenshot " + path("x.png"));
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("cannot render offscreen"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(path("x.png")));
}

TEST_F(GameWindow, WithoutADisplayTheGameRunsHeadless) {
  GameRun r = runGame("env -u WAYLAND_DISPLAY DISPLAY=:4097", common() + " --frames 3");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("running headless"), std::string::npos) << r.output;
}

TEST_F(GameWindow, BadRenderOptionsAreRefused) {
  for (const char* args : {"--size 0x100", "--size wide", "--headless --offscreen"}) {
    GameRun r = runGame("", std::string(args) + " --frames 1");
    EXPECT_EQ(r.exitCode, 2) << args << ": " << r.output;
  }
}

TEST_F(GameWindow, WindowOnAVirtualDisplayShowsWhatTheOffscreenRenderShows) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  GameRun off = runGame("", "--offscreen " + common() + " --frames 10 --screenshot " + path("offscreen.png"));
  SKIP_WITHOUT_OFFSCREEN_GL(off);
  ASSERT_EQ(off.exitCode, 0) << off.output;
  GameRun win = runGame("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1280x720x24'",
                    common() + " --frames 10 --screenshot " + path("window.png"));
  SKIP_WITHOUT_X_SERVER(win);
  ASSERT_EQ(win.exitCode, 0) << win.output;
  EXPECT_NE(win.output.find("x11 video"), std::string::npos) << win.output;
  auto a = picture(path("offscreen.png")), b = picture(path("window.png"));
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->width, b->width);
  ASSERT_EQ(a->height, b->height);
  EXPECT_TRUE(skyAbove(*b));
  EXPECT_TRUE(groundBelow(*b));
  // Same scene, same frames: only antialiased edges and the real-time sky turn may differ.
  double diff = 0;
  for (size_t i = 0; i < a->pixels.size(); ++i) diff += std::abs(int(a->pixels[i]) - int(b->pixels[i]));
  EXPECT_LT(diff / double(a->pixels.size()), 4.0);
}

// The same scripted minute in a window on a virtual display and offscreen, frame for frame (--dt):
// through the menus into a stunt level at the cheapest quality, whose scene is drawn at a reduced
// size and stretched, with the HUD at full size over it, then driving.
TEST_F(GameWindow, ScriptedDriveAtTheCheapestQualityLooksTheSameInAWindow) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string script = path("drive.input");
  {
    std::ofstream f(script);
    f << "0.3 click Canvas/MainPanel/Play\n0.6 click Canvas/ModeSelection/ModeStunt\n"
         "0.9 click Canvas/Garage/CarMenu/Continue\n1.2 click Canvas/LevelSelection/Levels/Level2\n"
         "1.4 click Canvas/LevelSelection/Play\n6.0 click Canvas/ObjectiveScreen/Window/Ok\n6.1 axis Vertical 1\n";
  }
  // A player who has set up a profile and claimed today's reward: no dialog covers the level.
  auto player = [&](const std::string& data) {
    for (const char* kv : {"QualityLevel 0", "CompanyName Zelk", "DriverName Sam", "SelectedAvatar 2",
                           "SelectedLogo 4", "NextDailyRewardToShowIndex 3",
                           "LastSavedTime \"$(date '+%Y-%m-%d %H:%M:%S %:z')\""}) {
      GameRun r = runGame("", std::string("prefs set ") + kv + " --data-dir " + data);
      ASSERT_EQ(r.exitCode, 0) << kv << ": " << r.output;
    }
  };
  player(path("offscreen-data"));
  player(path("window-data"));
  const std::string run =
      "--scene MainMenu --ad-server off --seed 2 --dt 0.0333333 --seconds 8 --size 480x270 --input " + script +
      " --screenshot ";

  GameRun off = runGame("", "--offscreen " + run + path("offscreen.png") + " --data-dir " + path("offscreen-data"));
  SKIP_WITHOUT_OFFSCREEN_GL(off);
  ASSERT_EQ(off.exitCode, 0) << off.output;
  ASSERT_NE(off.output.find("Scene \"GamePlay\" opens"), std::string::npos) << "the script did not reach the level";
  // 60 % of 480x270: the stored quality level reached the renderer through the settings.
  ASSERT_NE(off.output.find("the 3D scene at 288x162 pixels"), std::string::npos)
      << off.output.substr(off.output.size() > 300 ? off.output.size() - 300 : 0);
  GameRun win = runGame("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1280x720x24'",
                        run + path("window.png") + " --data-dir " + path("window-data"));
  SKIP_WITHOUT_X_SERVER(win);
  ASSERT_EQ(win.exitCode, 0) << win.output;
  ASSERT_NE(win.output.find("x11 video"), std::string::npos) << win.output;
  ASSERT_NE(win.output.find("Scene \"GamePlay\" opens"), std::string::npos)
      << "the window's run did not reach the level";

  auto a = picture(path("offscreen.png")), b = picture(path("window.png"));
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->width, 480);
  ASSERT_EQ(b->width, a->width);
  ASSERT_EQ(b->height, a->height);
  // A level drawn, not one flat colour: most pixels differ from the top-left corner's.
  int unlike = 0;
  for (int y = 0; y < a->height; y += 4)
    for (int x = 0; x < a->width; x += 4) unlike += distanceOf(a->pixel(x, y), a->pixel(0, 0)) > 0.1f;
  EXPECT_GT(unlike * 2, (a->width / 4) * (a->height / 4));
  const PictureDifference d = compare(*a, *b);
  std::printf("window against offscreen: mean difference %.3f of 255 per channel, %.3f %% of pixels more than 24 "
              "apart, %.3f %% not explained by antialiased edges\n",
              d.meanPerChannel, d.shareOver24 * 100, d.shareUnexplained * 100);
  RecordProperty("mean_difference_per_channel", std::to_string(d.meanPerChannel));
  EXPECT_LT(d.meanPerChannel, 2.0);
  EXPECT_LT(d.shareUnexplained, 0.005);
}
