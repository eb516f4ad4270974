#pragma once
// Cameras: each enabled camera on an active object draws the scene every frame, in order of
// `depth` (lowest first), into its target texture or the screen. Perspective projection; the view
// looks along the object's forward axis (+Z) with its up axis up.
#include <vector>

#include "platform/core/component.h"
#include "platform/render/render_texture.h"

namespace zelk {

enum class CameraClear { Skybox, SolidColor, Depth, Nothing };
ZELK_ENUM_NAMES(CameraClear, "Skybox", "SolidColor", "Depth", "Nothing");

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

class Camera : public Component {
  ZELK_COMPONENT(Camera)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f, farClipPlane = 1000;  // metres
  CameraClear clearFlags = CameraClear::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
  float depth = 0;
  AssetRef<RenderTexture> targetTexture;

  void setTargetTexture(std::shared_ptr<RenderTexture> t) { targetTexture = {t ? t->path() : "", std::move(t)}; }
  // Pixel size of what it draws into: its target, else the screen.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const { return float(pixelWidth()) / float(pixelHeight()); }
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;

  // Screen pixels (origin bottom-left) and depth in metres along the view; z < 0 behind it.
  Vec3 worldToScreenPoint(Vec3 world) const;
  Ray screenPointToRay(Vec2 screen) const;

  // Draws this camera now, into its target (or the screen); nothing without a GPU renderer
  // except that the null renderer fills the target with the clear colour.
  void Render();

  // The camera tagged "MainCamera" that is enabled, else the enabled screen camera of lowest depth.
  static Camera* main();
  // Enabled cameras on active objects, sorted by depth (equal depths in the order enabled). The
  // list is valid until the next call.
  static const std::vector<Camera*>& allCameras();

  // Enabled cameras on active objects register themselves, so that finding them each frame does
  // not walk the whole scene.
  void onEnable() override;
  void onDisable() override;

  static void bind(TypeBuilder<Camera>& b);
};

}  // namespace zelk
