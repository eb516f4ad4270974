#pragma once
// Developer screenshots from a running game, placed on a camera. Keys act when released:
//   F  one capture of `CaptureType`: 0 the whole screen with the UI, 1 this camera only, 2 this
//      camera with its background made transparent, 3 reserved (a name is used, no file)
//   P  pause / resume (game time scale 0 / 1)
//   I / O  start / stop a frame sequence: after each 1 / `VideoRecordingFPS` game seconds the game
//      freezes and the screen is saved (resume with P, P)
//   W A S D, mouse, wheel  fly, look and zoom the camera (with `AllowMovement`)
// Files: "screenshots/<ImagePrefix><n>.png" in the data folder, n counting on from the stored
// "ImageName". A file that cannot be written is logged; the game goes on.
#include <string>

#include "platform/core/component.h"

namespace zelk {

class Camera;
class Texture;

enum ScreenshotCaptureType : int {
  Everything = 0, CameraOnly = 1, CameraOnlyTransparent = 2, PipelineCameraOnlyTransparent = 3
};
enum RotationAxes : int { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

class ScreenShotScript : public Component {
  ZELK_COMPONENT(ScreenShotScript)
 public:
  int CaptureType = Everything;
  std::string ImagePrefix = "Image ";
  int imageName = 0;
  int resolutionX = 4;  // images are this many times the screen's width and height
  float CurrentTime = 0;
  bool TakingScreenShots = false;
  bool VideoRecording = false;
  float VideoRecordingFPS = 12;  // sequence frames per game second
  bool StartRecording = false;
  bool inScreenShot = false;
  bool paused = false;
  bool AllowMovement = false;
  int axes = MouseXAndY;
  float sensitivityX = 15, sensitivityY = 15;  // degrees per unit of mouse movement
  float minimumX = -360, maximumX = 360;
  float minimumY = -60, maximumY = 60;  // pitch limits, degrees
  float rotationY = 0;
  float MoveSpeed = 20;  // units per second
  float ZoomAmount = 0;
  float MaxZoom = 100000000;
  float ZoomSpeed = 10;
  bool LockCurser = false;
  // Name of an environment variable; when set, the tool's keys act only while it is "1" (they
  // are driving and typing keys too, so the game's own scenes carry the tool switched this way).
  std::string DeveloperSwitch;

  static constexpr const char* kFolder = "screenshots";

  void start() override;
  void update() override;
  void fixedUpdate() override;

  void TakeScreenShot();
  void TakeScreenShotCamera();
  void TakeScreenShotCameraTransparent();
  void TakeScreenShotPipelineCameraTransparent();
  // Renders `camera` at width x height into `fileName` (data-folder relative); false when failed.
  bool TakeScreenShotCamera(Camera& camera, int width, int height, const std::string& fileName);
  bool TakeScreenShotCameraTransparent(Camera& camera, int width, int height, const std::string& fileName);

  // Transparent capture from the renders over black and over white (RGBA8, same size).
  static void combineBlackWhite(const Texture& black, const Texture& white, Texture& out);

  static void bind(TypeBuilder<ScreenShotScript>& b);

 private:
  std::string nextFileName(const char* logLine);  // counts, stores "ImageName", returns the path
  void moveCamera();
  bool frozeTime_ = false;  // the sequence mode set the time scale to 0
  bool keysLive_ = true;    // false while DeveloperSwitch names a variable that is not "1"
};

// Draws a fixed "Click Here" text box for demonstrations (an immediate-mode UI pass has no
// equivalent here: the box is a text label added to the scene's canvas on the first frame).
class DemoScript : public Component {
  ZELK_COMPONENT(DemoScript)
 public:
  std::string guiSkin;
  void start() override;
  static void bind(TypeBuilder<DemoScript>& b) { b.field("guiSkin", &DemoScript::guiSkin, std::string()); }
};

}  // namespace zelk
