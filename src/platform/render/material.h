#pragma once
// Materials: assets with named colour, float and texture properties ("_Color", "_Rotation").
// Loaded from JSON resources: {"format": 1, "shader": "lit", "colors": {"_Color": [1,1,1,1]},
// "floats": {"_Rotation": 0}, "textures": {"_MainTex": "textures/grass.png"}}.
#include <map>
#include <memory>
#include <string>

#include "platform/core/assets.h"
#include "platform/core/math.h"

namespace zelk {

class Material : public Asset {
 public:
  std::string shader = "lit";
  std::map<std::string, Color> colors;
  std::map<std::string, float> floats;
  std::map<std::string, std::string> textures;

  float getFloat(const std::string& name, float fallback = 0) const {
    auto it = floats.find(name);
    return it == floats.end() ? fallback : it->second;
  }
  void setFloat(const std::string& name, float v) { floats[name] = v; }
  Color getColor(const std::string& name, Color fallback = Color::white()) const {
    auto it = colors.find(name);
    return it == colors.end() ? fallback : it->second;
  }
  void setColor(const std::string& name, Color c) { colors[name] = c; }
  bool hasProperty(const std::string& name) const {
    return colors.count(name) || floats.count(name) || textures.count(name);
  }
  // A copy for one object (an object tinting its own material leaves the shared one alone).
  std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }

  static void registerLoader();
};

// Linear distance fog: none nearer than `start`, full `color` at `end` (metres from the camera).
struct FogSettings {
  bool enabled = false;
  Color color{0.7f, 0.78f, 0.86f, 1};
  float start = 60, end = 400;
};

// Scene-wide render settings; the sky is drawn with `skybox` (shader "skybox": colours "_SkyColor",
// "_HorizonColor", "_GroundColor", optional panorama "_MainTex", turned by "_Rotation" degrees
// about the vertical axis). Objects are lit by the directional lights plus `ambientLight`.
struct RenderSettings {
  static std::shared_ptr<Material>& skybox();
  static Color& ambientLight();
  static FogSettings& fog();
  // The scene whose SceneRenderSettings set these (0: none); unloading it restores the defaults,
  // so the next scene does not inherit the old sky.
  static int& ownerScene();
  static void reset();
};

}  // namespace zelk
