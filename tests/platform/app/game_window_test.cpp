// The game executable's rendering runs: offscreen pictures, a window on a virtual display, and the
// fallbacks and failures around them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
