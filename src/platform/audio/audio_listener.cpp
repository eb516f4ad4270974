/*
 * Passes the global volume and pause on to the current AudioSystem, and adds or removes this
 * component as a listener when it is enabled or disabled.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"

namespace zelk {

float AudioListener::volume() {
  AudioSystem* s = AudioSystem::current();
  // Without a system the volume reads as full, and setVolume() below has no effect.
  return s ? s->listenerVolume() : 1.0f;
}

void AudioListener::setVolume(float v) {
  if (AudioSystem* s = AudioSystem::current()) s->setListenerVolume(v);
}

bool AudioListener::pause() {
  AudioSystem* s = AudioSystem::current();
  return s && s->paused();
}

void AudioListener::setPause(bool p) {
  if (AudioSystem* s = AudioSystem::current()) s->setPaused(p);
}

void AudioListener::onEnable() {
  AudioSystem::install(engine()).addListener(this);
  registered_ = true;
}

void AudioListener::onDisable() {
  if (AudioSystem* s = engine().module<AudioSystem>()) s->removeListener(this);
  registered_ = false;
}

void AudioListener::onDestroy() {
  // Skipped when onDisable() has already run.
  if (registered_) onDisable();
}

}  // namespace zelk
