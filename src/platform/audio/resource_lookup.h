#pragma once
// Finds a packaged resource the way the game names it: "Sounds/Effects/Clicks/ClickSound" may
// omit the file extension and may differ in letter case from the files on disk (resources are
// authored on systems that ignore case).
#include <optional>
#include <string>
#include <vector>

namespace zelk {

// The path relative to the resource folder of the first file that matches `name` exactly, then
// with one of `extensions` (".wav"), then ignoring case component by component.
std::optional<std::string> findResource(const std::string& name, const std::vector<std::string>& extensions);

}  // namespace zelk
