/*
 * Reads the settings of the simulated ad networks from JSON and turns them into per-network
 * models, a seed and an availability check. The parsed document is cached on first use and shared
 * by all the queries until reload clears it, so a bad value costs one field and a bad document
 * falls back to the next source or the defaults. The random generator and the placeholder test
 * used by the networks are here too.
 */
#include "platform/sdk/fill_model.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace zelk {

namespace {
constexpr const char* kSettingsResource = "ads/simulated_networks.json";

struct Loaded {
  nlohmann::json doc = nlohmann::json::object();
  bool read = false;
};
Loaded& loaded() {
  static Loaded l;
  return l;
}
std::optional<std::string> overrideText;

bool parseSettings(const std::string& text, nlohmann::json& out, const std::string& where) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    logError("Ad fill settings ", where, " are not a JSON object; using the defaults");
    return false;
  }
  out = std::move(j);
  return true;
}

// The first source that parses wins: the override text, then the file named by ZELK_AD_FILL, then
// the packaged resource, and with none of them an empty object that gives the defaults.
const nlohmann::json& settings() {
  Loaded& l = loaded();
  if (l.read) return l.doc;
  // Set before reading, so that a missing or broken source is tried and logged once, not at every
  // query.
  l.read = true;
  if (overrideText) {
    parseSettings(*overrideText, l.doc, "(override)");
    return l.doc;
  }
  if (const char* path = std::getenv("ZELK_AD_FILL"); path && *path) {
    if (auto text = Files::readFile(path)) {
      if (parseSettings(*text, l.doc, path)) return l.doc;
    } else {
      logError("Ad fill settings ", path, " cannot be read; using the packaged ones");
    }
  }
  if (auto text = Files::readResource(kSettingsResource)) parseSettings(*text, l.doc, kSettingsResource);
  return l.doc;
}

// A finite number within [lo, hi], else the fallback (logged).
double number(const nlohmann::json& j, const char* key, double fallback, double lo, double hi, const std::string& net) {
  if (!j.contains(key)) return fallback;
  const auto& v = j[key];
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi) {
    logError("Ad fill settings: ", net, ".", key, " is not a number in ", lo, "..", hi, "; using ", fallback);
    return fallback;
  }
  return v.get<double>();
}
}  // namespace

FillModel FillModels::of(const std::string& network) {
  FillModel m;
  const auto& s = settings();
  if (!s.contains("networks") || !s["networks"].is_object() || !s["networks"].contains(network)) return m;
  const auto& j = s["networks"][network];
  if (!j.is_object()) return m;
  constexpr double kLongest = 3600;
  m.initSeconds = number(j, "initSeconds", m.initSeconds, 0, kLongest, network);
  m.loadSeconds = number(j, "loadSeconds", m.loadSeconds, 0, kLongest, network);
  m.fillRate = number(j, "fillRate", m.fillRate, 0, 1, network);
  m.showFailRate = number(j, "showFailRate", m.showFailRate, 0, 1, network);
  m.advertSeconds = number(j, "advertSeconds", m.advertSeconds, 0, kLongest, network);
  m.bannerRefreshSeconds = number(j, "bannerRefreshSeconds", m.bannerRefreshSeconds, 0, kLongest, network);
  m.rewardedComplete = number(j, "rewardedComplete", m.rewardedComplete, 0, 1e6, network);
  m.rewardedSkip = number(j, "rewardedSkip", m.rewardedSkip, 0, 1e6, network);
  m.rewardedCloseEarly = number(j, "rewardedCloseEarly", m.rewardedCloseEarly, 0, 1e6, network);
  // With all three weights at 0 there would be nothing to draw from, so 0, 0, 0 becomes 1, 0, 0
  // and the video is watched to the end.
  if (m.rewardedComplete + m.rewardedSkip + m.rewardedCloseEarly <= 0) m.rewardedComplete = 1;
  return m;
}

uint64_t FillModels::seed() {
  const auto& s = settings();
  // A negative or fractional seed is not an unsigned number and gives 1 as well.
  if (s.contains("seed") && s["seed"].is_number_unsigned()) return s["seed"].get<uint64_t>();
  return 1;
}

void FillModels::requireSdkLayer() {
  const auto& s = settings();
  if (s.contains("unavailable") && s["unavailable"].is_boolean() && s["unavailable"].get<bool>())
    throw std::runtime_error("the advertising SDKs are not available on this device");
}

bool FillModels::setOverride(const std::string& json) {
  if (json.empty()) {
    overrideText.reset();
    reload();
    return true;
  }
  // Parsed into a scratch value first, so that bad text leaves the earlier override and the cached
  // settings untouched.
  nlohmann::json probe;
  if (!parseSettings(json, probe, "(override)")) return false;
  overrideText = json;
  reload();
  return true;
}

// Clears only the parsed document; an override text stays and is used again at the next read.
void FillModels::reload() { loaded() = Loaded{}; }

double FillRandom::uniform() {
  // splitmix64: a fixed sequence for a seed on every platform.
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // The shift keeps the top 53 bits, which a double holds exactly; dividing by 2^53 gives at most
  // 1 - 2^-53, so 1.0 is never returned.
  return double(z >> 11) * (1.0 / 9007199254740992.0);
}

// "MY_UNIT_1" is a placeholder; "ABC123" is not, for want of an underscore, nor is "video_1", for
// its lower case. The "ENTER_" prefix decides alone, whatever follows it.
bool isPlaceholderId(const std::string& id) {
  if (id.empty() || id.rfind("ENTER_", 0) == 0) return true;
  bool underscore = false;
  for (unsigned char c : id) {
    if (c == '_') underscore = true;
    else if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return underscore;
}

}  // namespace zelk
