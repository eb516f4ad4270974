// Rendering through SDL's offscreen driver with the GLES 3.0 backend: the demo scene, render
// targets with read-back, batching, particles, the UI overlay, the render scale of the quality
// levels, captures and shader errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/app/window.h"
#include "platform/core/assets.h"
#include "platform/core/files.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/gl_backend.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/rect_transform.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {

constexpr int kWidth = 320, kHeight = 180;

// One offscreen window and backend per test: every test starts from a fresh GPU state.
class GlRender : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowConfig config;
    config.offscreen = true;
    config.width = kWidth;
    config.height = kHeight;
    std::string error;
    if (!window_.open(config, error)) GTEST_SKIP() << "No offscreen GLES 3.0 context on this machine: " << error;
    backend_ = createGlesBackend(error);
    ASSERT_TRUE(backend_) << error;
    Renderer::setBackend(backend_);
  }
  void TearDown() override {
    Renderer::setBackend(nullptr);
    Renderer::setOverlaySource(nullptr);
    RenderSettings::reset();
    backend_.reset();
    window_.close();
  }

  Texture screen() {
    Texture t;
    EXPECT_TRUE(Renderer::readScreen(t));
    return t;
  }

  Window window_;
  std::shared_ptr<RenderBackend> backend_;
};

float distance(Color a, Color b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

// Distance of `c` from the colour segment a..b (the sky's gradient between horizon and zenith).
float distanceToSegment(Color c, Color a, Color b) {
  float best = 1;
  for (int i = 0; i <= 50; ++i) best = std::min(best, distance(c, lerp(a, b, float(i) / 50.0f)));
  return best;
}

std::shared_ptr<Material> unlit(Color c) {
  auto m = std::make_shared<Material>();
  m->shader = "unlit";
  m->setColor("_Color", c);
  return m;
}

SceneObject* addBox(TestGame& game, const std::string& name, Vec3 pos, std::shared_ptr<Material> m,
                    Vec3 scale = Vec3::one()) {
  SceneObject* o = game.engine().createObject(name);
  o->setPosition(pos);
  o->setLocalScale(scale);
  o->addComponent<MeshFilter>()->shape = MeshShape::Box;
  o->addComponent<MeshRenderer>()->setSharedMaterial(std::move(m));
  return o;
}

struct QualityLevel {
  explicit QualityLevel(int level) { QualitySettings::setLevel(level); }
  ~QualityLevel() { QualitySettings::setLevel(QualitySettings::kDefaultLevel); }
};

Camera* addCamera(TestGame& game, Vec3 pos, CameraClear clear, Color background) {
  SceneObject* o = game.engine().createObject("Camera");
  o->setPosition(pos);
  auto* c = o->addComponent<Camera>();
  c->clearFlags = clear;
  c->backgroundColor = background;
  return c;
}

}  // namespace

TEST_F(GlRender, DemoSceneShowsTheSkyAboveTheLitGround) {
  TestGame game;
  ASSERT_TRUE(game.loadScene("RenderDemo"));
  game.step(2);
  ASSERT_EQ(Screen::width(), kWidth);
  Texture shot = screen();
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);

  // Upper rows, below the HUD's top bar (a tenth of the height): the sky material's gradient
  // between its horizon and zenith colours (a few cloud pixels aside).
  auto sky = RenderSettings::skybox();
  ASSERT_TRUE(sky);
  Color zenith = sky->getColor("_SkyColor"), horizon = sky->getColor("_HorizonColor");
  int skyLike = 0, samples = 0;
  for (int y = kHeight * 13 / 100; y < kHeight * 20 / 100; y += 2)
    for (int x = 4; x < kWidth; x += 16, ++samples)
      if (distanceToSegment(shot.pixel(x, y), horizon, zenith) < 0.06f) ++skyLike;
  EXPECT_GE(skyLike * 10, samples * 7) << skyLike << " of " << samples << " top pixels look like the sky";

  // The HUD's title: white letters where its label is laid out, on the darker top bar.
  SceneObject* title = game.find("HUD/TopBar/Title");
  ASSERT_TRUE(title);
  Rect box = title->getComponent<RectTransform>()->screenBounds();  // bottom-left origin
  int letters = 0;
  for (int y = int(box.y); y < int(box.y + box.height); ++y)
    for (int x = int(box.x); x < int(box.x + box.width); ++x) {
      Color c = shot.pixel(x, kHeight - 1 - y);
      letters += std::min({c.r, c.g, c.b}) > 0.85f;
    }
  EXPECT_GT(letters, 20) << "title box " << box.x << "," << box.y << " " << box.width << "x" << box.height;
  Color bar = shot.pixel(kWidth * 7 / 10, 2), below = shot.pixel(kWidth * 7 / 10, kHeight * 15 / 100);
  EXPECT_LT(bar.b, below.b - 0.2f);

  // Bottom centre, between the HUD's panels: the flat ground, lit by ambient light plus the sun at
  // its angle, with the ground texture's light grey (about 0.92) and the material tint.
  SceneObject* sun = game.find("Sun");
  ASSERT_TRUE(sun);
  Light* light = sun->getComponent<Light>();
  float sunOnGround = std::max(0.0f, dot(Vec3::up(), -light->direction().normalized())) * light->intensity;
  Color tint = game.find("Ground")->getComponent<MeshRenderer>()->drawnMaterial()->getColor("_Color");
  Color ambient = RenderSettings::ambientLight();
  Color expected{tint.r * 0.92f * (ambient.r + light->color.r * sunOnGround),
                 tint.g * 0.92f * (ambient.g + light->color.g * sunOnGround),
                 tint.b * 0.92f * (ambient.b + light->color.b * sunOnGround), 1};
  for (int x : {kWidth / 2 - 40, kWidth / 2 + 40}) {
    Color ground = shot.pixel(x, kHeight - 4);
    EXPECT_LT(distance(ground, expected), 0.08f) << "ground at x " << x << ": " << ground.r << " " << ground.g << " "
                                                 << ground.b << ", expected " << expected.r << " " << expected.g
                                                 << " " << expected.b;
    EXPECT_GT(ground.g, ground.r);  // green, not the sky's blue
  }
}

TEST_F(GlRender, CameraRendersIntoItsTargetAndReadsBackTopRowFirst) {
  TestGame game;
  // The screen camera sees blue; the target camera sees red with a green box in its upper half.
  addCamera(game, {0, 0, -10}, CameraClear::SolidColor, {0, 0, 1, 1});
  Camera* cam = addCamera(game, {0, 0, -10}, CameraClear::SolidColor, {1, 0, 0, 1});
  auto target = RenderTexture::create(64, 32);
  cam->setTargetTexture(target);
  addBox(game, "Box", {0, 2, 0}, unlit({0, 1, 0, 1}), {3, 3, 3});
  game.step();

  Texture rt;
  ASSERT_TRUE(Renderer::readPixels(target.get(), rt));
  ASSERT_EQ(rt.width, 64);
  ASSERT_EQ(rt.height, 32);
  EXPECT_LT(distance(rt.pixel(1, 31), {1, 0, 0, 1}), 0.02f);   // bottom-left corner: background
  EXPECT_LT(distance(rt.pixel(32, 10), {0, 1, 0, 1}), 0.02f);  // above the middle: the box
  EXPECT_LT(distance(rt.pixel(32, 28), {1, 0, 0, 1}), 0.02f);  // below it: background again

  Texture s = screen();
  EXPECT_LT(distance(s.pixel(5, 5), {0, 0, 1, 1}), 0.02f);
  EXPECT_LT(distance(s.pixel(kWidth / 2, kHeight / 3), {0, 1, 0, 1}), 0.02f);

  // Render() on demand draws again with what changed since.
  cam->backgroundColor = {1, 1, 0, 1};
  cam->Render();
  ASSERT_TRUE(Renderer::readPixels(target.get(), rt));
  EXPECT_LT(distance(rt.pixel(1, 31), {1, 1, 0, 1}), 0.02f);

  // A target larger than the GPU allows is refused, in the log; the frame goes on.
  auto huge = RenderTexture::create(1 << 17, 4);
  cam->setTargetTexture(huge);
  game.step(2);
  EXPECT_FALSE(Renderer::readPixels(huge.get(), rt));
  EXPECT_TRUE(game.log().contains("Render target of 131072x4 is larger than this GPU allows"));
  EXPECT_LT(distance(screen().pixel(5, 5), {0, 0, 1, 1}), 0.02f);
}

TEST_F(GlRender, ObjectsSharingMeshAndMaterialDrawAsOneInstancedCall) {
  TestGame game;
  addCamera(game, {0, 5, -40}, CameraClear::SolidColor, Color::black());
  auto shared = unlit({0.8f, 0.8f, 0.8f, 1});
  std::vector<SceneObject*> boxes;
  for (int i = 0; i < 100; ++i)
    boxes.push_back(addBox(game, "Box" + std::to_string(i), {float(i % 10) * 2 - 9, 0, float(i / 10) * 2}, shared));
  addBox(game, "Behind", {0, 0, -80}, shared);  // behind the camera: culled
  game.step();
  RenderStats st = Renderer::stats();
  EXPECT_EQ(st.drawCalls, 1);
  EXPECT_EQ(st.instancedObjects, 100);
  EXPECT_EQ(st.triangles, 100 * 12);

  // Each tinted own copy is a material of its own: one more draw per copy.
  boxes[0]->getComponent<MeshRenderer>()->SetColor({1, 0, 0, 1});
  boxes[1]->getComponent<MeshRenderer>()->SetColor({0, 1, 0, 1});
  game.step();
  EXPECT_EQ(Renderer::stats().drawCalls, 3);
}

// Particle systems share one upload per frame; each must still draw its own points.
TEST_F(GlRender, EveryParticleSystemDrawsItsOwnPoints) {
  TestGame game;
  addCamera(game, {0, 0, -10}, CameraClear::SolidColor, Color::black());
  struct Effect {
    float x;
    Color color;
  };
  const Effect effects[] = {{-3, {1, 0, 0, 1}}, {3, {0, 1, 0, 1}}, {0, {0, 0, 1, 1}}};
  for (const Effect& f : effects) {
    SceneObject* o = game.engine().createObject("Effect");
    o->setPosition({f.x, 0, 0});
    auto* ps = o->addComponent<ParticleSystem>();
    ps->emissionRate = 0;
    ps->startSpeed = 0;
    ps->startLifetime = ParticleSystem::kInfinite;
    ps->startSize = 1.5f;
    ps->startColor = f.color;
    ps->simulationSpace = SimulationSpace::World;
    ps->Emit(f.x < 0 ? 3 : 1);  // the first drawn holds more points than the others
  }
  game.step();
  Texture s = screen();
  // x = +-3 m at 10 m, 60 degrees of view over 16:9: about 47 pixels either side of the centre.
  EXPECT_LT(distance(s.pixel(kWidth / 2 - 47, kHeight / 2), {1, 0, 0, 1}), 0.05f);
  EXPECT_LT(distance(s.pixel(kWidth / 2 + 47, kHeight / 2), {0, 1, 0, 1}), 0.05f);
  EXPECT_LT(distance(s.pixel(kWidth / 2, kHeight / 2), {0, 0, 1, 1}), 0.05f);
  EXPECT_LT(distance(s.pixel(kWidth / 2, 10), Color::black()), 0.02f);
}

TEST_F(GlRender, UiDrawListIsDrawnOverTheSceneInBottomLeftPixels) {
  TestGame game;
  addCamera(game, {0, 0, -10}, CameraClear::SolidColor, {0, 0, 1, 1});
  UiDrawList list;
  UiVertex v{{0, 0}, {0, 0}, {1, 0, 0, 1}};
  auto at = [&](float x, float y, Color c) {
    UiVertex p = v;
    p.position = {x, y};
    p.color = c;
    return p;
  };
  list.use(nullptr, {});
  list.quad(at(0, 0, {1, 0, 0, 1}), at(40, 0, {1, 0, 0, 1}), at(40, 20, {1, 0, 0, 1}), at(0, 20, {1, 0, 0, 1}));
  Color half{0, 1, 0, 0.5f};  // half-transparent green over blue
  list.quad(at(100, 100, half), at(140, 100, half), at(140, 140, half), at(100, 140, half));
  Renderer::setOverlaySource([&](Engine&) { return &list; });
  game.step();
  Texture s = screen();
  EXPECT_LT(distance(s.pixel(10, kHeight - 5), {1, 0, 0, 1}), 0.02f);  // bottom-left of the screen
  EXPECT_LT(distance(s.pixel(10, 5), {0, 0, 1, 1}), 0.02f);
  EXPECT_LT(distance(s.pixel(120, kHeight - 120), {0, 0.5f, 0.5f, 1}), 0.03f);
  EXPECT_EQ(Renderer::stats().drawCalls, 1);  // one command: same texture, same clip
}

TEST_F(GlRender, RenderScaleDrawsTheSceneSmallerAndTheUiAtFullResolution) {
  TestGame game;
  const Color blue{0, 0, 1, 1}, yellow{1, 1, 0, 1}, white{1, 1, 1, 1};
  addCamera(game, {0, 0, -10}, CameraClear::SolidColor, blue);
  addBox(game, "Box", {0, 0, 0}, unlit(yellow), {3, 3, 3});
  // A UI line one pixel wide over the background, left of the box.
  UiDrawList list;
  list.use(nullptr, {});
  auto at = [&](float x, float y) { return UiVertex{{x, y}, {0, 0}, white}; };
  list.quad(at(40, 0), at(41, 0), at(41, kHeight), at(40, kHeight));
  Renderer::setOverlaySource([&](Engine&) { return &list; });

  // Along the middle row: where the box's edges fall and how many pixels blend its colour with
  // the background's (only a stretched, linearly filtered scene has any).
  struct Row {
    int left = -1, right = -1, blended = 0;
  };
  auto middleRow = [&](const Texture& s) {
    Row r;
    for (int x = 42; x < kWidth; ++x) {
      Color c = s.pixel(x, kHeight / 2);
      if (distance(c, yellow) < 0.02f) {
        if (r.left < 0) r.left = x;
        r.right = x;
      } else if (distance(c, blue) > 0.02f) {
        ++r.blended;
      }
    }
    return r;
  };

  Row full;
  {
    QualityLevel q(QualitySettings::kDefaultLevel);
    game.step();
    ASSERT_EQ(QualitySettings::current().renderScale, 1.0f);
    full = middleRow(screen());
    ASSERT_GT(full.left, 60);
    EXPECT_EQ(full.blended, 0);
  }
  struct Case {
    int level;
    int sceneWidth, sceneHeight;
  };
  // From the cheapest level up, then back: every change of level makes the target anew.
  for (Case c : {Case{0, 192, 108}, Case{1, 240, 135}, Case{2, 272, 153}, Case{5, kWidth, kHeight},
                 Case{0, 192, 108}}) {
    QualityLevel q(c.level);
    game.step();
    RenderStats st = Renderer::stats();
    EXPECT_EQ(st.sceneWidth, c.sceneWidth) << "level " << c.level;
    EXPECT_EQ(st.sceneHeight, c.sceneHeight) << "level " << c.level;
    Texture s = screen();
    ASSERT_EQ(s.width, kWidth);
    ASSERT_EQ(s.height, kHeight);
    // The scene covers the whole screen: the box where it is at full size, give or take the edge
    // pixels that blend into the background.
    Row r = middleRow(s);
    EXPECT_NEAR(r.left, full.left, 3) << "level " << c.level;
    EXPECT_NEAR(r.right, full.right, 3) << "level " << c.level;
    EXPECT_LT(distance(s.pixel(0, 0), blue), 0.02f);
    EXPECT_LT(distance(s.pixel(kWidth - 1, kHeight - 1), blue), 0.02f);
    EXPECT_EQ(r.blended > 0, c.sceneWidth < kWidth) << "level " << c.level << ": " << r.blended << " blended pixels";
    // The UI line stays one pixel wide and sharp.
    for (int y : {2, kHeight / 2, kHeight - 3}) {
      EXPECT_LT(distance(s.pixel(40, y), white), 0.02f) << "level " << c.level << " row " << y;
      EXPECT_LT(distance(s.pixel(39, y), blue), 0.02f) << "level " << c.level << " row " << y;
      EXPECT_LT(distance(s.pixel(41, y), blue), 0.02f) << "level " << c.level << " row " << y;
    }
  }

  // A smaller screen (a resized window) at the cheapest level: a smaller target, the same picture.
  QualityLevel q(0);
  Screen::set(160, 90);
  game.step();
  EXPECT_EQ(Renderer::stats().sceneWidth, 96);
  EXPECT_EQ(Renderer::stats().sceneHeight, 54);
  Texture small = screen();
  EXPECT_EQ(small.width, 160);
  EXPECT_LT(distance(small.pixel(80, 45), yellow), 0.02f);
  EXPECT_LT(distance(small.pixel(10, 45), blue), 0.02f);
}

TEST_F(GlRender, SkyRotationTurnsTheBackdrop) {
  TestGame game;
  auto sky = std::make_shared<Material>();
  sky->shader = "skybox";
  sky->setFloat("_CloudAmount", 0.5f);
  RenderSettings::skybox() = sky;
  SceneObject* camObj = &addCamera(game, {0, 1, 0}, CameraClear::Skybox, Color::black())->object();
  camObj->setEulerAngles({-30, 0, 0});  // looking up into the clouds
  game.step();
  Texture before = screen();
  sky->setFloat("_Rotation", 40);
  game.step();
  Texture after = screen();
  int changed = 0;
  for (size_t i = 0; i < before.pixels.size(); i += 4) changed += std::abs(int(before.pixels[i]) - int(after.pixels[i])) > 8;
  EXPECT_GT(changed, kWidth * kHeight / 20);
}

TEST_F(GlRender, PanoramaSkyTurnsByItsRotationAngle) {
  TestGame game;
  // Three vertical bands around the horizon: red, green (straight ahead, +Z), blue.
  std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
  Assets::put(typeid(Texture), "tests/render/bands.png", Texture::fromPixels(3, 1, px));
  auto sky = std::make_shared<Material>();
  sky->shader = "skybox";
  sky->textures["_MainTex"] = "tests/render/bands.png";
  RenderSettings::skybox() = sky;
  addCamera(game, {0, 1, 0}, CameraClear::Skybox, Color::black());
  game.step();
  EXPECT_LT(distance(screen().pixel(kWidth / 2, kHeight / 2), {0, 1, 0, 1}), 0.05f);
  sky->setFloat("_Rotation", 120);  // the backdrop turns a third of the way round
  game.step();
  EXPECT_LT(distance(screen().pixel(kWidth / 2, kHeight / 2), {1, 0, 0, 1}), 0.05f);
}

TEST_F(GlRender, LargerCaptureRendersTheScreenCamerasAtTheMultipliedSize) {
  TestGame game;
  addCamera(game, {0, 0, -10}, CameraClear::SolidColor, {0, 0, 1, 1});
  addBox(game, "Box", {0, 0, 0}, unlit({1, 1, 0, 1}), {2, 2, 2});
  std::string path = (std::filesystem::path(game.dataDir()) / "capture.png").string();
  Renderer::captureScreenshot(path, 2);
  game.step();
  auto bytes = Files::readFile(path);
  ASSERT_TRUE(bytes);
  std::string error;
  auto t = Texture::decode(*bytes, error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->width, kWidth * 2);
  EXPECT_EQ(t->height, kHeight * 2);
  EXPECT_LT(distance(t->pixel(kWidth, kHeight), {1, 1, 0, 1}), 0.02f);
  EXPECT_LT(distance(t->pixel(4, 4), {0, 0, 1, 1}), 0.02f);
}

TEST_F(GlRender, StrongestLightCastsShadowsOnTheGround) {
  for (bool shadows : {true, false}) {
    TestGame game;
    RenderSettings::ambientLight() = {0.2f, 0.2f, 0.2f, 1};
    Camera* cam = addCamera(game, {0, 10, -10}, CameraClear::SolidColor, Color::black());
    cam->object().setEulerAngles({45, 0, 0});
    SceneObject* sunObj = game.engine().createObject("Sun");
    sunObj->setEulerAngles({90, 0, 0});  // straight down
    auto* sun = sunObj->addComponent<Light>();
    sun->intensity = 0.6f;
    sun->shadows = shadows;
    auto white = std::make_shared<Material>();
    white->setColor("_Color", Color::white());
    SceneObject* ground = game.engine().createObject("Ground");
    ground->setLocalScale({4, 1, 4});
    ground->addComponent<MeshFilter>()->shape = MeshShape::Plane;
    ground->addComponent<MeshRenderer>()->setSharedMaterial(white);
    addBox(game, "Floating", {0, 3, 5}, white);
    game.step();
    Texture s = screen();
    auto at = [&](Vec3 world) {
      Vec3 p = cam->worldToScreenPoint(world);
      return s.pixel(int(p.x), kHeight - 1 - int(p.y));
    };
    Color under = at({0, 0, 5}), beside = at({3, 0, 5});
    EXPECT_NEAR(beside.r, 0.8f, 0.03f);
    EXPECT_NEAR(under.r, shadows ? 0.2f + 0.6f * 0.25f : 0.8f, 0.05f) << (shadows ? "with" : "without") << " shadows";
  }
}

TEST_F(GlRender, MeshFromAnObjFileNamedInASceneIsDrawn) {
  TestGame game;
  std::string errors;
  ASSERT_TRUE(game.loadText(R"({"format": 1, "objects": [
      {"name": "Camera", "position": [0, 0, -5],
       "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [0, 0, 1, 1]}]},
      {"name": "Panel", "components": [{"type": "MeshFilter", "mesh": "tests/render/panel.obj"},
                                       {"type": "MeshRenderer", "material": "materials/paint_red.json"}]}]})",
                            &errors))
      << errors;
  game.step();
  Texture s = screen();
  Color centre = s.pixel(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, centre.b + 0.1f) << centre.r << " " << centre.g << " " << centre.b;  // the red panel, lit by ambient
  EXPECT_LT(distance(s.pixel(4, 4), {0, 0, 1, 1}), 0.02f);
}

TEST_F(GlRender, ShaderThatDoesNotCompileIsReportedByNameAndStage) {
  std::string error;
  GLuint p = buildGlProgram("broken", shaders::kUiVertex, "#version 300 es\nvoid main() { oops; }\n", error);
  EXPECT_EQ(p, 0u);
  EXPECT_NE(error.find("shader \"broken\" (fragment stage) failed to compile"), std::string::npos) << error;
}
