/*
 * Loads materials from JSON resources and holds the render settings shared by the whole process.
 * The loader reports a failure through its error string and a null result, never a half-filled
 * material. The settings are function-local statics handed out by reference, so callers read and
 * write the same values.
 */
#include "platform/render/material.h"

#include <nlohmann/json.hpp>

#include "platform/core/files.h"

namespace zelk {

void Material::registerLoader() {
  Assets::registerLoader<Material>([](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
    auto text = Files::readResource(path);
    if (!text) {
      error = "file not found in the resources";
      return nullptr;
    }
    // With exceptions switched off, a syntax error yields a discarded value, which is tested next.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      error = "not a JSON material";
      return nullptr;
    }
    auto m = std::make_shared<Material>();
    // The typed reads below throw on a wrong type, such as a string among the floats; catching
    // here turns that into a load error.
    try {
      m->shader = j.value("shader", std::string("lit"));
      if (j.contains("colors"))
        for (auto& [k, v] : j["colors"].items()) {
          std::vector<float> c = v.get<std::vector<float>>();
          if (c.size() < 3) throw std::runtime_error("colour " + k + " needs 3 or 4 numbers");
          // Alpha defaults to opaque, so [1, 0, 0] is read as 1, 0, 0, 1.
          m->colors[k] = {c[0], c[1], c[2], c.size() > 3 ? c[3] : 1.0f};
        }
      if (j.contains("floats"))
        for (auto& [k, v] : j["floats"].items()) m->floats[k] = v.get<float>();
      if (j.contains("textures"))
        for (auto& [k, v] : j["textures"].items()) m->textures[k] = v.get<std::string>();
    } catch (const std::exception& e) {
      error = std::string("malformed material: ") + e.what();
      return nullptr;
    }
    return m;
  });
}

std::shared_ptr<Material>& RenderSettings::skybox() {
  static std::shared_ptr<Material> sky;
  return sky;
}

Color& RenderSettings::ambientLight() {
  static Color ambient{0.35f, 0.38f, 0.42f, 1};
  return ambient;
}

FogSettings& RenderSettings::fog() {
  static FogSettings f;
  return f;
}

int& RenderSettings::ownerScene() {
  static int scene = 0;
  return scene;
}

void RenderSettings::reset() {
  skybox() = nullptr;
  // Repeats the starting value in ambientLight(); the two must be changed together.
  ambientLight() = {0.35f, 0.38f, 0.42f, 1};
  fog() = {};
  ownerScene() = 0;
}

}  // namespace zelk
