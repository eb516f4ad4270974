/*
 * Turns key presses into saved images, pauses and camera movement. fixedUpdate() reads the
 * sequence keys and copies StartRecording to TakingScreenShots, which update() uses to time the
 * frames. Key captures first take a numbered name from nextFileName(); screen captures then go to
 * the renderer, while camera captures render into an off-screen target and are written as PNG.
 * Pausing and the sequence both set the game's time scale, and `frozeTime_` marks the sequence's
 * share of that. DemoScript is separate and only adds a label to a canvas.
 */
#include "tools/screenshot_script.h"

#include <cstdlib>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/png.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/store/preferences.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zelk {

// The defaults repeat the member initialisers in the class, so change both together. The camera
// captures are overloaded, and the casts select the versions without parameters.
void ScreenShotScript::bind(TypeBuilder<ScreenShotScript>& b) {
  using S = ScreenShotScript;
  b.field("CaptureType", &S::CaptureType, int(Everything))
      .field("ImagePrefix", &S::ImagePrefix, std::string("Image "))
      .field("imageName", &S::imageName, 0)
      .field("resolutionX", &S::resolutionX, 4)
      .field("CurrentTime", &S::CurrentTime, 0.0f)
      .field("TakingScreenShots", &S::TakingScreenShots, false)
      .field("VideoRecording", &S::VideoRecording, false)
      .field("VideoRecordingFPS", &S::VideoRecordingFPS, 12.0f)
      .field("StartRecording", &S::StartRecording, false)
      .field("inScreenShot", &S::inScreenShot, false)
      .field("paused", &S::paused, false)
      .field("AllowMovement", &S::AllowMovement, false)
      .field("axes", &S::axes, int(MouseXAndY))
      .field("sensitivityX", &S::sensitivityX, 15.0f)
      .field("sensitivityY", &S::sensitivityY, 15.0f)
      .field("minimumX", &S::minimumX, -360.0f)
      .field("maximumX", &S::maximumX, 360.0f)
      .field("minimumY", &S::minimumY, -60.0f)
      .field("maximumY", &S::maximumY, 60.0f)
      .field("rotationY", &S::rotationY, 0.0f)
      .field("MoveSpeed", &S::MoveSpeed, 20.0f)
      .field("ZoomAmount", &S::ZoomAmount, 0.0f)
      .field("MaxZoom", &S::MaxZoom, 100000000.0f)
      .field("ZoomSpeed", &S::ZoomSpeed, 10.0f)
      .field("LockCurser", &S::LockCurser, false)
      .field("DeveloperSwitch", &S::DeveloperSwitch, std::string())
      .method("TakeScreenShot", static_cast<void (S::*)()>(&S::TakeScreenShot))
      .method("TakeScreenShotCamera", static_cast<void (S::*)()>(&S::TakeScreenShotCamera))
      .method("TakeScreenShotCameraTransparent", static_cast<void (S::*)()>(&S::TakeScreenShotCameraTransparent))
      .method("TakeScreenShotPipelineCameraTransparent", &S::TakeScreenShotPipelineCameraTransparent);
}

void ScreenShotScript::start() {
  // The stored number replaces whatever value the scene gave `imageName`.
  imageName = prefs().getInt("ImageName");
  if (!DeveloperSwitch.empty()) {
    // The variable is read once, so later changes to it have no effect. An unset variable yields
    // null, which is tested before the string is built; any value but "1", even "true", turns the
    // keys off.
    const char* value = std::getenv(DeveloperSwitch.c_str());
    keysLive_ = value && std::string(value) == "1";
  }
}

std::string ScreenShotScript::nextFileName(const char* logLine) {
  inScreenShot = true;
  logInfo(logLine);
  // The number is advanced and stored before anything is captured, so a failed capture leaves a
  // gap instead of having its number reused. With 7 stored and the default prefix, the result is
  // "screenshots/Image 8.png".
  imageName += 1;
  prefs().setInt("ImageName", imageName);
  // A folder that cannot be made shows up as a failed write, logged there.
  Files::makeDirs(Files::dataPath(kFolder));
  return std::string(kFolder) + "/" + ImagePrefix + std::to_string(imageName) + ".png";
}

void ScreenShotScript::TakeScreenShot() {
  const std::string file = nextFileName("Taking Screen Shot");
  logInfo("Capturing Screen Shot");
  // The factor is held to 1..16 for this capture only; the camera captures multiply by
  // `resolutionX` as it is.
  Renderer::captureScreenshot(Files::dataPath(file), std::clamp(resolutionX, 1, 16));
  logInfo("Done Screen Shot Capture");
}

void ScreenShotScript::TakeScreenShotCamera() {
  const std::string file = nextFileName("Taking Screen Shot");
  // A `resolutionX` of 0 gives a 0 x 0 image, which renderInto refuses, so the capture ends in a
  // logged error with its number already used.
  if (auto* cam = getComponent<Camera>())
    TakeScreenShotCamera(*cam, Screen::width() * resolutionX, Screen::height() * resolutionX, file);
  else logError("ScreenShotScript on \"", object().path(), "\" has no camera to capture");
}

void ScreenShotScript::TakeScreenShotCameraTransparent() {
  const std::string file = nextFileName("Taking Screen Shot");
  if (auto* cam = getComponent<Camera>())
    TakeScreenShotCameraTransparent(*cam, Screen::width() * resolutionX, Screen::height() * resolutionX, file);
  else logError("ScreenShotScript on \"", object().path(), "\" has no camera to capture");
}

void ScreenShotScript::TakeScreenShotPipelineCameraTransparent() {
  // Called for its side effects: the counter still moves on, so the next capture skips a number.
  nextFileName("Taking Screen Shot (reserved pipeline: no file is written)");
}

namespace {
// Renders `camera` once into a new target of the given size and reads it back; the camera's own
// target is put back.
bool renderInto(Engine& e, Camera& camera, int width, int height, Texture& out) {
  if (width <= 0 || height <= 0) return false;
  auto target = RenderTexture::create(width, height, 24);
  const AssetRef<RenderTexture> saved = camera.targetTexture;
  camera.setTargetTexture(target);
  Renderer::backend().renderCamera(e, camera);
  // The result is kept rather than returned at once, so the camera gets its own target back after
  // a failed read too.
  const bool ok = Renderer::readPixels(target.get(), out);
  camera.targetTexture = saved;
  return ok;
}
}  // namespace

bool ScreenShotScript::TakeScreenShotCamera(Camera& camera, int width, int height, const std::string& fileName) {
  Texture image;
  if (!renderInto(engine(), camera, width, height, image)) {
    logError("Screenshot \"", fileName, "\": the camera could not be read back");
    return false;
  }
  return writePng(image, fileName, false);
}

// A pixel of colour c and opacity a renders as c*a over black and c*a + 255*(1-a) over white, so a
// = 1 - (white - black) / 255. Only the red channel is used to find it. For red 100 over black and
// 227 over white, a is 128/255, the restored red is 100 / 0.502 = 199 and the stored alpha is 128.
void ScreenShotScript::combineBlackWhite(const Texture& black, const Texture& white, Texture& out) {
  out.width = black.width;
  out.height = black.height;
  out.pixels.assign(black.pixels.size(), 0);
  // The shorter buffer sets the limit, so neither is read past its end; output pixels beyond it
  // keep the zeros assigned above.
  const size_t n = std::min(black.pixels.size(), white.pixels.size()) / 4;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* b = &black.pixels[i * 4];
    const uint8_t* w = &white.pixels[i * 4];
    const float a = std::clamp((float(b[0]) - float(w[0])) / 255.0f + 1.0f, 0.0f, 1.0f);
    uint8_t* o = &out.pixels[i * 4];
    // Skipping also avoids dividing by zero below.
    if (a <= 0) continue;  // pure background: transparent black
    // The clamp matters because opacity comes from red alone. Red 10 over black and 200 over white
    // give a = 0.255, and a green of 100 would then become 392, too large for a byte.
    for (int c = 0; c < 3; ++c) o[c] = uint8_t(std::clamp(std::lround(float(b[c]) / a), 0L, 255L));
    o[3] = uint8_t(std::lround(a * 255));
  }
}

// Renders the same view twice, over black and over white, and derives opacity from the difference.
// Anything that changes between the two renders would be taken for transparency, so nothing should
// advance the scene between them.
bool ScreenShotScript::TakeScreenShotCameraTransparent(Camera& camera, int width, int height,
                                                       const std::string& fileName) {
  const CameraClear savedClear = camera.clearFlags;
  const Color savedBackground = camera.backgroundColor;
  camera.clearFlags = CameraClear::SolidColor;
  Texture black, white, out;
  camera.backgroundColor = {0, 0, 0, 1};
  bool ok = renderInto(engine(), camera, width, height, black);
  camera.backgroundColor = {1, 1, 1, 1};
  ok = ok && renderInto(engine(), camera, width, height, white);
  // Restored before `ok` is tested, so a failed render does not leave the camera with a solid
  // white or black background.
  camera.clearFlags = savedClear;
  camera.backgroundColor = savedBackground;
  if (!ok) {
    logError("Screenshot \"", fileName, "\": the camera could not be read back");
    return false;
  }
  combineBlackWhite(black, white, out);
  return writePng(out, fileName, true);
}

void ScreenShotScript::update() {
  if (!keysLive_) return;
  const Input& in = engine().input();
  GameTime& time = engine().time();
  if (AllowMovement) moveCamera();
  if (in.getKeyUp(Key::F)) {
    switch (CaptureType) {
      case Everything: TakeScreenShot(); break;
      case CameraOnly: TakeScreenShotCamera(); break;
      case CameraOnlyTransparent: TakeScreenShotCameraTransparent(); break;
      case PipelineCameraOnlyTransparent: TakeScreenShotPipelineCameraTransparent(); break;
      default: break;
    }
  }
  if (in.getKeyUp(Key::P)) {
    // A sequence freeze leaves `paused` false, so the first P after it only sets the flag and the
    // second one restarts time. Resuming sets the scale to 1, not to its value before the pause.
    if (paused) {
      paused = false;
      time.setTimeScale(1);
      logInfo("Resume");
    } else {
      logInfo("Pause");
      paused = true;
      time.setTimeScale(0);
    }
  }
  if (TakingScreenShots) {
    CurrentTime += time.deltaTime();
    logInfo("Current time", CurrentTime);
    // The first test guards the division. At 12 frames per second the threshold is 0.083 s; with
    // updates of 0.02 s it is passed on the fifth, at 0.10 s, and the excess is dropped by the
    // reset to 0.
    if (VideoRecordingFPS > 0 && CurrentTime > 1 / VideoRecordingFPS) {
      CurrentTime = 0;
      time.setTimeScale(0);
      frozeTime_ = true;
      // Going through invoke lets the stop key cancel a capture that is still pending.
      invoke("TakeScreenShot", 0);
    }
  }
  // This comes after the F key handling, so a key capture raises and clears the flag within one
  // update. A capture made outside this method keeps it up until the next update.
  if (inScreenShot) {
    logInfo("Out of Screen Shot");
    inScreenShot = false;
  }
}

void ScreenShotScript::fixedUpdate() {
  if (!keysLive_) return;
  const Input& in = engine().input();
  if (in.getKey(Key::I) || in.getKeyUp(Key::I)) StartRecording = true;
  // Tested after I, so stopping wins when both keys are down.
  if (in.getKey(Key::O) || in.getKeyUp(Key::O)) {
    StartRecording = false;
    cancelInvoke("TakeScreenShot");
  }
  // Overwritten on each fixed step while the keys are live, so start a sequence through
  // `StartRecording`; a value written directly to `TakingScreenShots` does not last.
  TakingScreenShots = StartRecording;
  // Only a freeze of the tool's own sequence is undone; pauses of the game keep their time scale.
  if (!StartRecording && frozeTime_) {
    engine().time().setTimeScale(1);
    frozeTime_ = false;
  }
}

void ScreenShotScript::moveCamera() {
  const Input& in = engine().input();
  SceneObject& o = object();
  const float dt = engine().time().deltaTime();
  // At 20 units per second and a 0.02 s frame this is 0.4 units. The keys add up, so W and D
  // together move about 0.57.
  const float step = MoveSpeed * dt;
  if (in.getKey(Key::W)) o.translate({0, 0, step});
  if (in.getKey(Key::S)) o.translate({0, 0, -step});
  if (in.getKey(Key::A)) o.translate({-step, 0, 0});
  if (in.getKey(Key::D)) o.translate({step, 0, 0});
  const float mx = in.getAxis("Mouse X"), my = in.getAxis("Mouse Y");
  if (axes == MouseX) {
    o.rotate({0, mx * sensitivityX, 0});
  } else {
    const float yaw = o.localEulerAngles().y + (axes == MouseXAndY ? mx * sensitivityX : 0);
    // Pitch is accumulated in `rotationY` instead of being read back from the object, so the
    // limits apply to a continuous value. From 55, a mouse movement of 1 would reach 70 and is
    // held at 60, which is applied as -60.
    rotationY = std::clamp(rotationY + my * sensitivityY, minimumY, maximumY);
    o.setLocalEulerAngles({-rotationY, yaw, 0});
  }
  const float s = in.getAxis("Mouse ScrollWheel");
  logInfo("Zoom Value ", s);
  if (s != 0) {
    ZoomAmount = std::clamp(ZoomAmount + s, -MaxZoom, MaxZoom);
    // The step shrinks to the room left before MaxZoom and is 0 once the total reaches it. Far
    // from the limit, a wheel value of 0.1 moves the camera 0.1 * 10 = 1 unit.
    const float distance = std::min(std::fabs(s), MaxZoom - std::fabs(ZoomAmount)) * ZoomSpeed;
    o.translate({0, 0, s > 0 ? distance : -distance});
  }
}

void DemoScript::start() {
  Canvas* canvas = engine().findObjectOfType<Canvas>();
  if (!canvas) return;
  SceneObject* box = engine().createObject("Click Here", &canvas->object());
  auto* rt = box->addComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->pivot = {0, 1};
  // Subtracting half of the 200 width centres the box, because its pivot is at its left edge: on a
  // 1280 wide screen it spans 540 to 740.
  rt->anchoredPosition = {float(Screen::width()) / 2 - 100, -50};
  rt->sizeDelta = {200, 30};
  auto* text = box->addComponent<Text>();
  text->text = "Click Here";
}

}  // namespace zelk
