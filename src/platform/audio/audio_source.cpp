/*
 * Turns calls on a scene object's sound source into voices held by the engine's audio system. Play
 * creates one main voice, and one-shots gather beside it in their own list; pausing, seeking and
 * time queries act on the main voice only, while disabling or destroying the source stops both
 * kinds. The source registers itself at awake and unregisters on destruction, because the system
 * keeps a raw pointer to it and visits it each frame.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

void AudioSource::bind(TypeBuilder<AudioSource>& b) {
  b.field("clip", &AudioSource::clip)
      .field("outputMixerGroup", &AudioSource::outputMixerGroup)
      .field("mute", &AudioSource::mute, false)
      .field("bypassEffects", &AudioSource::bypassEffects, false)
      .field("bypassListenerEffects", &AudioSource::bypassListenerEffects, false)
      .field("bypassReverbZones", &AudioSource::bypassReverbZones, false)
      .field("playOnCreate", &AudioSource::playOnCreate, true)
      .field("loop", &AudioSource::loop, false)
      .field("priority", &AudioSource::priority, 128)
      .field("volume", &AudioSource::volume, 1.0f)
      .field("pitch", &AudioSource::pitch, 1.0f)
      .field("stereoPan", &AudioSource::stereoPan, 0.0f)
      .field("spatialBlend", &AudioSource::spatialBlend, 0.0f)
      .field("reverbZoneMix", &AudioSource::reverbZoneMix, 1.0f)
      .field("rolloffMode", &AudioSource::rolloffMode, AudioRolloffMode::Logarithmic)
      .field("minDistance", &AudioSource::minDistance, 1.0f)
      .field("maxDistance", &AudioSource::maxDistance, 500.0f)
      .method("Play", &AudioSource::Play)
      .method("Stop", &AudioSource::Stop)
      .method("Pause", &AudioSource::Pause)
      .method("UnPause", &AudioSource::UnPause)
      .method("SetVolume", &AudioSource::SetVolume)
      .method("SetPitch", &AudioSource::SetPitch)
      .method("SetMute", &AudioSource::SetMute);
}

namespace {
// Installs the audio module if the engine has none yet, so starting a sound always has a system to
// go to; system() only looks one up.
AudioSystem* systemOf(const Component& c) { return &AudioSystem::install(c.engine()); }
}  // namespace

void AudioSource::awake() {
  // addSource does not check for duplicates, so registered_ keeps a repeated awake from listing
  // the source twice.
  if (AudioSystem* s = systemOf(*this); s && !registered_) {
    s->addSource(this);
    registered_ = true;
    system_ = s;
  }
}

AudioSystem* AudioSource::system() const { return system_ ? system_ : engine().module<AudioSystem>(); }

void AudioSource::onEnable() {
  if (playOnCreate && clip) Play();
}

void AudioSource::onDisable() { stopAll(); }

void AudioSource::onDestroy() {
  // The system shares ownership of the voices, so a looping one left running would play on after
  // its source is gone.
  stopAll();
  if (registered_)
    if (AudioSystem* s = system()) s->removeSource(this);
  registered_ = false;
}

void AudioSource::stopAll() {
  AudioSystem* s = system();
  if (!s) return;
  // This only clears the voice's play state; the system drops the voice from its own list at its
  // next render.
  if (voice_) s->stopVoice(*voice_);
  voice_.reset();
  for (auto& v : oneShots_) s->stopVoice(*v);
  oneShots_.clear();
}

void AudioSource::Play() {
  AudioSystem* s = systemOf(*this);
  // The old voice ends even if nothing new starts, so Play without a clip or on an inactive source
  // acts as Stop.
  if (voice_) s->stopVoice(*voice_);
  voice_.reset();
  if (!clip || !isActiveAndEnabled()) return;  // no clip: plays nothing
  voice_ = s->startVoice(clip.asset, *this, loop, 1);
}

void AudioSource::Stop() {
  if (voice_)
    if (AudioSystem* s = system()) s->stopVoice(*voice_);
  voice_.reset();
}

void AudioSource::Pause() {
  if (voice_)
    if (AudioSystem* s = system()) s->setPausedVoice(*voice_, true);
}

void AudioSource::UnPause() {
  if (voice_)
    if (AudioSystem* s = system()) s->setPausedVoice(*voice_, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
  if (!c || !isActiveAndEnabled()) return;
  // The system's render removes the voice from this list once it has ended.
  oneShots_.push_back(systemOf(*this)->startVoice(std::move(c), *this, false, volumeScale));
}

bool AudioSource::isPlaying() const {
  AudioSystem* s = system();
  return s && voice_ && s->voicePlaying(*voice_);
}

float AudioSource::time() const {
  AudioSystem* s = system();
  return s && voice_ ? float(s->voiceSeconds(*voice_)) : 0.0f;
}

void AudioSource::setTime(float seconds) {
  // The system clamps the position to the clip: 5 seconds into a 2-second clip lands on its end.
  if (AudioSystem* s = system(); s && voice_) s->setVoiceSeconds(*voice_, seconds);
}

void AudioSource::setClip(const std::string& name) { setClip(AudioClip::load(name)); }

void AudioSource::setClip(std::shared_ptr<AudioClip> c) {
  Stop();  // a new clip starts with the next Play
  // Braced initialisers run left to right, so the path is read before c is moved from.
  clip = AssetRef<AudioClip>{c ? c->path() : std::string(), std::move(c)};
}

void AudioSource::setOutputMixerGroup(AudioMixerGroup* g) {
  auto shared = g && g->mixer ? g->mixer->share(g) : nullptr;
  outputMixerGroup = AssetRef<AudioMixerGroup>{shared ? g->mixer->path() + ":" + g->groupPath : std::string(), shared};
}

float AudioSource::effectiveVolume() const {
  AudioSystem* s = system();
  return s ? s->gainsOf(*this).volume : 0.0f;
}

float AudioSource::effectivePan() const {
  AudioSystem* s = system();
  return s ? s->gainsOf(*this).pan : 0.0f;
}

}  // namespace zelk
