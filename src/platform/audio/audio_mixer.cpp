/*
 * Builds a tree of volume groups from JSON, finds groups by path or name and computes their gain.
 * parse() creates the groups in file order and then ties exposed parameters to them, so setFloat()
 * and clearFloat() change a group's own volumeDb. gain() reads those volumes afresh on each call,
 * so a change on a parent reaches its children without any update step. The mixer owns the groups;
 * parent, mixer and parameter links are plain pointers that are valid only while it lives.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/audio/resource_lookup.h"
#include "platform/core/files.h"

namespace zelk {

float decibelsToGain(float db) {
  if (!(db > kSilenceDb)) return 0;  // also NaN
  // 0 dB gives 1 and -6 dB about 0.5; the cap at 20 dB limits the gain to 10.
  return std::pow(10.0f, std::min(db, 20.0f) / 20.0f);
}

// Zero and negative gains are caught before the logarithm, which has no finite value for them.
float gainToDecibels(float gain) { return gain <= 0 ? kSilenceDb : std::max(kSilenceDb, 20.0f * std::log10(gain)); }

// Multiplies the gains from this group up to the root: -6 dB under a root at -6 dB gives about
// 0.25, and one silent ancestor gives 0.
float AudioMixerGroup::gain() const {
  float g = 1;
  for (const AudioMixerGroup* p = this; p; p = p->parent) g *= decibelsToGain(p->volumeDb);
  return g;
}

bool AudioMixer::setFloat(const std::string& parameter, float db) {
  auto it = exposed_.find(parameter);
  // Not-a-number has to be refused here, because clamp() would let it through.
  if (it == exposed_.end() || !std::isfinite(db)) return false;
  it->second.group->volumeDb = std::clamp(db, kSilenceDb, 20.0f);
  return true;
}

bool AudioMixer::getFloat(const std::string& parameter, float& db) const {
  auto it = exposed_.find(parameter);
  if (it == exposed_.end()) return false;
  db = it->second.group->volumeDb;
  return true;
}

bool AudioMixer::clearFloat(const std::string& parameter) {
  auto it = exposed_.find(parameter);
  if (it == exposed_.end()) return false;
  // fileValue was recorded by parse() after clamping, so this undoes any number of setFloat()
  // calls.
  it->second.group->volumeDb = it->second.fileValue;
  return true;
}

// Matches whole trailing parts of the path: "Music" finds "Master/Music" but not
// "Master/GameMusic". An empty subPath returns all groups. The size test keeps the index of the
// slash from going below zero.
std::vector<AudioMixerGroup*> AudioMixer::findMatchingGroups(const std::string& subPath) const {
  std::vector<AudioMixerGroup*> out;
  for (auto& g : groups) {
    const std::string& p = g->groupPath;
    bool match = subPath.empty() || p == subPath ||
                 (p.size() > subPath.size() && p.compare(p.size() - subPath.size(), subPath.size(), subPath) == 0 &&
                  p[p.size() - subPath.size() - 1] == '/');
    if (match) out.push_back(g.get());
  }
  return out;
}

// Full paths are tried over all groups before names, so a path match wins over an earlier group
// with that name. Among equal names the first listed wins.
AudioMixerGroup* AudioMixer::group(const std::string& pathOrName) const {
  for (auto& g : groups)
    if (g->groupPath == pathOrName) return g.get();
  for (auto& g : groups)
    if (g->name == pathOrName) return g.get();
  return nullptr;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::share(AudioMixerGroup* g) {
  if (!g || g->mixer != this) return nullptr;
  // The aliasing constructor points at the group but counts references on the mixer. The mixer
  // must itself be held by a shared_ptr, or shared_from_this() throws.
  return std::shared_ptr<AudioMixerGroup>(shared_from_this(), g);
}

std::shared_ptr<AudioMixer> AudioMixer::parse(const std::string& text, std::string& error) {
  using nlohmann::json;
  // The false turns exceptions off; a syntax error gives a discarded value, tested next.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return nullptr;
  }
  if (doc.value("format", 0) != 1) {
    error = "\"format\" must be 1";
    return nullptr;
  }
  auto m = std::make_shared<AudioMixer>();
  // A missing list becomes an empty array, kept alive by the reference, and ends in the error
  // below.
  const json& groups = doc.contains("groups") ? doc["groups"] : json::array();
  if (!groups.is_array() || groups.empty()) {
    error = "\"groups\" must be a list with at least the root group";
    return nullptr;
  }
  for (size_t i = 0; i < groups.size(); ++i) {
    const json& g = groups[i];
    std::string at = "groups[" + std::to_string(i) + "]";
    if (!g.is_object() || !g.contains("name") || !g["name"].is_string() || g["name"].get<std::string>().empty()) {
      error = at + " needs a \"name\"";
      return nullptr;
    }
    auto group = std::make_shared<AudioMixerGroup>();
    group->name = g["name"].get<std::string>();
    group->mixer = m.get();
    if (g.contains("volume")) {
      if (!g["volume"].is_number()) {
        error = at + ".volume must be a number of decibels";
        return nullptr;
      }
      group->volumeDb = std::clamp(g["volume"].get<float>(), kSilenceDb, 20.0f);
    }
    if (g.contains("parent")) {
      std::string parent = g["parent"].is_string() ? g["parent"].get<std::string>() : "";
      // Looks only among the groups added so far, so a parent must be listed before its children.
      // This also rules out cycles, which would keep gain() from ending.
      group->parent = m->group(parent);
      if (!group->parent) {
        error = at + ": parent \"" + parent + "\" is not a group listed before it";
        return nullptr;
      }
      // The parent's path is already complete, so "Music" under "Master" becomes "Master/Music".
      group->groupPath = group->parent->groupPath + "/" + group->name;
    } else if (!m->groups.empty()) {
      error = at + " needs a \"parent\": only the first group is the root";
      return nullptr;
    } else {
      group->groupPath = group->name;
    }
    // Added last, so a group cannot find itself as its parent.
    m->groups.push_back(group);
  }
  if (doc.contains("exposed")) {
    if (!doc["exposed"].is_object()) {
      error = "\"exposed\" must map parameter names to group names";
      return nullptr;
    }
    // Runs after all groups exist, so a parameter can name any of them by path or name.
    for (auto& [param, target] : doc["exposed"].items()) {
      AudioMixerGroup* g = target.is_string() ? m->group(target.get<std::string>()) : nullptr;
      if (!g) {
        error = "exposed parameter \"" + param + "\" names no group";
        return nullptr;
      }
      m->exposed_[param] = {g, g->volumeDb};
    }
  }
  return m;
}

void AudioMixer::registerLoader() {
  Assets::registerLoader<AudioMixer>([](const std::string& name, std::string& error) -> std::shared_ptr<Asset> {
    auto file = findResource(name, {".json"});
    // A missing file and an unreadable one both end in the error below.
    auto text = file ? Files::readResource(*file) : std::nullopt;
    if (!text) {
      error = "no such audio mixer in the resources";
      return nullptr;
    }
    return parse(*text, error);
  });
}

void AudioMixerGroup::registerLoader() {
  Assets::registerLoader<AudioMixerGroup>([](const std::string& name, std::string& error) -> std::shared_ptr<Asset> {
    // Splits at the last colon, so a mixer name may contain colons but a group name may not:
    // "Audio/Main:Master/Music" asks mixer "Audio/Main" for group "Master/Music".
    auto colon = name.rfind(':');
    if (colon == std::string::npos) {
      error = "a mixer group is named \"<mixer>:<group>\"";
      return nullptr;
    }
    std::string mixerError;
    // Goes through Assets instead of calling parse(), so the mixer is loaded as an asset of its
    // own type.
    auto mixer = std::static_pointer_cast<AudioMixer>(
        Assets::loadAny(typeid(AudioMixer), name.substr(0, colon), &mixerError));
    if (!mixer) {
      error = "mixer \"" + name.substr(0, colon) + "\": " + mixerError;
      return nullptr;
    }
    AudioMixerGroup* g = mixer->group(name.substr(colon + 1));
    if (!g) {
      error = "the mixer has no group \"" + name.substr(colon + 1) + "\"";
      return nullptr;
    }
    // Shares ownership with the mixer, so a source holding its group keeps the mixer alive.
    return mixer->share(g);
  });
}

}  // namespace zelk
