#pragma once
// The authoring pass of ZELKUIStyleApply over a scene file's JSON: for every object carrying the
// component, the switched-on properties of its record (current theme, kind `Type`, position
// `selectedStyleIndex`) are written onto the element component of that kind beside it; effects,
// the state-machine animator and the sound sources are added, set or removed; the component's
// `selectedStyleNames` is refilled. A pass stops without changes when the kind's list is empty,
// the index is outside it or the object has no element of the kind.
//
// A sound source is created by one pass and set by the next (as while editing, where the pass
// repeats every frame), so applyUntilStable() repeats passes until nothing changes.
//
// Sound slots: `Source1` is the first AudioSource of the element's own object; `Source2` (an
// input field's end-of-edit sound) lives on the child object "EndEditSound", since a reference
// by object path cannot tell two sources of one object apart.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ui_style/zelk_ui_style.h"

namespace zelk {

struct StyleChange {
  std::string objectPath;
  std::string what;  // "Text \"Title\"", "adds AudioSource", ...
};

class StyleAuthoring {
 public:
  explicit StyleAuthoring(const ZELKUIStyle& theme) : theme_(theme) {}

  // One pass over every object of `scene` (a scene file's root object). Returns the changes.
  std::vector<StyleChange> applyOnce(nlohmann::ordered_json& scene);
  // Passes until a pass changes nothing (at most a few); the changes of all passes.
  std::vector<StyleChange> applyUntilStable(nlohmann::ordered_json& scene);

 private:
  void applyObject(nlohmann::ordered_json& object, const std::string& path, std::vector<StyleChange>& changes);
  const ZELKUIStyle& theme_;
};

}  // namespace zelk
