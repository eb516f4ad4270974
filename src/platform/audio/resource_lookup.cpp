/*
 * Resolves a loosely written resource name to an existing file. Exact checks come first, and
 * folders are walked ignoring case only when those fail, so an exact match with an extension beats
 * a differently cased match without one.
 */
#include "platform/audio/resource_lookup.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/core/files.h"

namespace zelk {
namespace fs = std::filesystem;

namespace {
std::string lower(std::string s) {
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// Walks `relative` one component at a time, taking the entry whose name matches ignoring case.
std::optional<std::string> findIgnoringCase(const std::string& relative) {
  fs::path dir = Files::resourceDir();
  std::string out;
  std::error_code ec;
  // With "Sounds/Click.wav" on disk, "sounds/click.WAV" matches "Sounds", then "Click.wav", and
  // out collects the spelling on disk.
  for (const auto& part : fs::path(relative)) {
    std::string want = lower(part.string());
    // A trailing slash gives an empty last component, hence no match.
    if (want.empty() || want == "." || want == "..") return std::nullopt;
    std::optional<std::string> match;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
      if (lower(it->path().filename().string()) == want) {
        match = it->path().filename().string();
        break;
      }
    if (!match) return std::nullopt;
    dir /= *match;
    out += (out.empty() ? "" : "/") + *match;
  }
  return fs::is_regular_file(dir, ec) ? std::optional<std::string>(out) : std::nullopt;
}
}  // namespace

std::optional<std::string> findResource(const std::string& name, const std::vector<std::string>& extensions) {
  // Resource names stay inside the resource folder.
  if (name.empty() || name.find("..") != std::string::npos || name[0] == '/') return std::nullopt;
  if (Files::resourceExists(name)) return name;
  for (auto& ext : extensions)
    if (Files::resourceExists(name + ext)) return name + ext;
  if (auto p = findIgnoringCase(name)) return p;
  for (auto& ext : extensions)
    if (auto p = findIgnoringCase(name + ext)) return p;
  return std::nullopt;
}

}  // namespace zelk
