#pragma once
// Lights and the scene's render settings as components of a scene file.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/render/material.h"

namespace zelk {

// A directional light shines along its object's forward axis (+Z), like the sun.
class Light : public Component {
  ZELK_COMPONENT(Light)
 public:
  Color color = Color::white();
  float intensity = 1;
  // The strongest light casts soft shadows within 80 m of the camera.
  bool shadows = true;
  float shadowStrength = 0.75f;  // 0 none .. 1 black where the light is blocked

  Vec3 direction() const { return object().forward(); }
  void onEnable() override;
  void onDisable() override;
  static void bind(TypeBuilder<Light>& b) {
    b.field("color", &Light::color, Color::white())
        .field("intensity", &Light::intensity, 1.0f)
        .field("shadows", &Light::shadows, true)
        .field("shadowStrength", &Light::shadowStrength, 0.75f);
  }
};

// Puts a scene's sky, ambient light and fog into RenderSettings when the scene starts (awake).
class SceneRenderSettings : public Component {
  ZELK_COMPONENT(SceneRenderSettings)
 public:
  AssetRef<Material> skybox;
  Color ambientLight{0.35f, 0.38f, 0.42f, 1};
  bool fog = false;
  Color fogColor{0.7f, 0.78f, 0.86f, 1};
  float fogStart = 60, fogEnd = 400;  // metres

  void awake() override;
  static void bind(TypeBuilder<SceneRenderSettings>& b);
};

}  // namespace zelk
