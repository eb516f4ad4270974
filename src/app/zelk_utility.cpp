/*
 * Finds or creates the scene's sound manager and hangs new audio sources under it, and looks up
 * the default clips and mixer groups. The lookups return null for what they cannot find.
 */
#include "app/zelk_utility.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/resource_lookup.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

namespace {
// A clip that is not packaged is no error here: the caller plays nothing.
std::shared_ptr<AudioClip> optionalClip(const char* path) {
  // Looking first keeps a missing clip from reaching AudioClip::load.
  if (!findResource(path, {".wav", ".ogg", ".mp3"})) return nullptr;
  return AudioClip::load(path);
}
}  // namespace

SceneObject* ZELKUtility::GetSoundManagerObject() {
  Engine& e = Engine::get();
  if (SceneObject* o = e.find(kSoundManagerObjectName)) return o;
  return e.createObject(kSoundManagerObjectName);
}

AudioSource* ZELKUtility::AddAudioSourceWithName(const std::string& name) {
  SceneObject* manager = GetSoundManagerObject();
  // A new object is made on each call, even when the name has been used before.
  SceneObject* o = Engine::get().createObject(name, manager);
  return o->addComponent<AudioSource>();
}

std::shared_ptr<AudioClip> ZELKUtility::GetButtonClickDefaultAudioClip() { return optionalClip(kButtonClickClipPath); }

std::shared_ptr<AudioClip> ZELKUtility::GetBackgroundMusicDefaultAudioClip() {
  return optionalClip(kBackgroundMusicClipPath);
}

AudioMixerGroup* ZELKUtility::GetDefaultAudioMixerGroupWithGroupName(const std::string& name) {
  std::string error;
  // The cast gives null both for a mixer that did not load and for an asset of another type, so
  // one test covers both.
  auto mixer = std::dynamic_pointer_cast<AudioMixer>(Assets::loadAny(typeid(AudioMixer), kGameAudioMixerPath, &error));
  if (!mixer) {
    logInfo("No Audio Mixer Found");
    return nullptr;
  }
  std::vector<AudioMixerGroup*> groups = mixer->findMatchingGroups(name);
  logInfo("Got Audio Mixer");
  return groups.empty() ? nullptr : groups.front();
}

}  // namespace zelk
