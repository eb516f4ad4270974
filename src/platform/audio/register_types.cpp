/*
 * Makes the audio types available to an engine by registering the asset loaders, the scene
 * components and a factory that installs the audio system.
 */
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"

namespace zelk {

void registerAudioTypes() {
  AudioClip::registerLoader();
  AudioMixer::registerLoader();
  AudioMixerGroup::registerLoader();
  registerTypes<AudioSource, AudioListener>();
  Engine::registerModuleFactory(AudioSystem::kOrder, [](Engine& e) { AudioSystem::install(e); });
}

}  // namespace zelk
