#pragma once
// Scenes for the vehicle tests: flat ground, a car from a template, optional extra objects.
#include <string>

namespace zelk::test {

// `car` is a template path; `carOverrides` the JSON body of the root's CarController override
// (e.g. "\"topSpeed\": 60"); `extra` more object entries, each with a leading comma; `placement`
// the car's position (and rotation) entries.
inline std::string carScene(const std::string& car = "templates/vehicles/electricsedan.json",
                            const std::string& carOverrides = "", const std::string& extra = "",
                            const std::string& placement = R"("position": [0, 0.3, 0])") {
  std::string ov = carOverrides.empty() ? "" : ", \"overrides\": { \"\": { \"CarController\": { " + carOverrides + " } } }";
  return R"({ "format": 1, "objects": [
    { "name": "Ground", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider", "size": [2000, 1, 2000], "friction": 1 } ] },
    { "template": ")" + car + R"(", "name": "Car", )" + placement + ov + R"( })" + extra + R"(
  ] })";
}

}  // namespace zelk::test
