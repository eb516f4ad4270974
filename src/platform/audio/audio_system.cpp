#include "platform/audio/audio_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sdl_mixer_output.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/sdl_video_driver.h"

namespace zelk {

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() { closeDevice(); }

AudioSystem& AudioSystem::install(Engine& e) {
  if (auto* s = e.module<AudioSystem>()) return *s;
  auto s = std::make_shared<AudioSystem>();
  e.addModule(s);
  e.setService<AudioSystem>(s);
  return *s;
}

AudioSystem* AudioSystem::current() {
  Engine* e = Engine::current();
  return e ? e->module<AudioSystem>() : nullptr;
}

bool AudioSystem::openDevice() {
  if (output_) return true;
  deviceTried_ = true;
  std::string error;
  auto out = SdlMixerOutput::open(*this, error);
  if (!out) {
    logWarning("Audio: ", error, "; the game runs silent");
    return false;
  }
  // From now on the device thread advances the voices; what they play is decoded first.
  std::lock_guard<std::mutex> lock(mu_);
  for (auto& v : voices_)
    if (v->clip) v->clip->decodeSamples();
  output_ = std::move(out);
  return true;
}

void AudioSystem::closeDevice() {
  std::unique_ptr<AudioOutput> out;
  {
    std::lock_guard<std::mutex> lock(mu_);
    out = std::move(output_);
  }
  out.reset();  // outside the lock: closing waits for the device thread, which takes it
}

bool AudioSystem::deviceOpen() const {
  std::lock_guard<std::mutex> lock(mu_);
  return output_ != nullptr;
}

void AudioSystem::setListenerVolume(float v) { listenerVolume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

std::shared_ptr<AudioVoice> AudioSystem::startVoice(std::shared_ptr<AudioClip> clip, const AudioSource& s, bool loop,
                                                    float volumeScale) {
  auto v = std::make_shared<AudioVoice>();
  v->clip = std::move(clip);
  v->playing = v->clip && v->clip->frames() > 0;
  v->loop = loop;
  v->volumeScale = volumeScale;
  v->startFrame = frame_;
  steer(*v, s, gainsOf(s));
  std::lock_guard<std::mutex> lock(mu_);
  // The device mixes from samples; without one only the clip's length matters.
  if (output_ && v->clip) v->clip->decodeSamples();
  v->order = nextOrder_++;
  voices_.push_back(v);
  return v;
}

float AudioSystem::pitchOf(const AudioSource& s) { return std::clamp(s.pitch, 0.01f, 3.0f); }

void AudioSystem::steer(AudioVoice& v, const AudioSource& s, const Gains& g) {
  float vol = g.volume * v.volumeScale;
  v.gainLeft = vol * std::min(1.0f, 1.0f - g.pan);
  v.gainRight = vol * std::min(1.0f, 1.0f + g.pan);
  v.pitch = pitchOf(s);
  v.priority = std::clamp(s.priority, 0, 256);
}

void AudioSystem::stopVoice(AudioVoice& v) {
  std::lock_guard<std::mutex> lock(mu_);
  v.playing = false;
  v.paused = false;
}

void AudioSystem::setPausedVoice(AudioVoice& v, bool p) {
  std::lock_guard<std::mutex> lock(mu_);
  if (v.playing) v.paused = p;
}

bool AudioSystem::voicePlaying(const AudioVoice& v) const {
  std::lock_guard<std::mutex> lock(mu_);
  return v.playing && !v.paused;
}

double AudioSystem::voiceSeconds(const AudioVoice& v) const {
  std::lock_guard<std::mutex> lock(mu_);
  return v.seconds();
}

void AudioSystem::setVoiceSeconds(AudioVoice& v, double seconds) {
  std::lock_guard<std::mutex> lock(mu_);
  if (!v.clip || !std::isfinite(seconds)) return;
  v.position = std::clamp(seconds * v.clip->sampleRate, 0.0, double(v.clip->frames()));
}

size_t AudioSystem::voiceCount() const {
  std::lock_guard<std::mutex> lock(mu_);
  return voices_.size();
}

void AudioSystem::addSource(AudioSource* s) { sources_.push_back(s); }
void AudioSystem::removeSource(AudioSource* s) { sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end()); }
void AudioSystem::addListener(AudioListener* l) {
  if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}
void AudioSystem::removeListener(AudioListener* l) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}
AudioListener* AudioSystem::activeListener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

AudioSystem::Gains AudioSystem::gainsOf(const AudioSource& s) const {
  Gains g;
  if (s.mute) return g;
  float v = std::max(0.0f, s.volume) * listenerVolume_;
  if (AudioMixerGroup* group = s.outputMixerGroup.get()) v *= group->gain();
  float pan = std::clamp(s.stereoPan, -1.0f, 1.0f);
  float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
  AudioListener* l = activeListener();
  if (blend > 0 && l) {
    // Spatial part: distance roll-off and the source's side in the listener's own axes. Without
    // a listener the source is heard flat.
    Vec3 offset = s.object().position() - l->object().position();
    float d = offset.length();
    float minD = std::max(0.0f, s.minDistance), maxD = std::max(minD, s.maxDistance);
    float att = 1;
    if (s.rolloffMode == AudioRolloffMode::Linear)
      att = maxD > minD ? std::clamp((maxD - d) / (maxD - minD), 0.0f, 1.0f) : (d <= minD ? 1.0f : 0.0f);
    else if (d > minD)
      att = d >= maxD ? minD / maxD : minD / d;
    float spatialPan = 0;
    if (d > 1e-4f) spatialPan = std::clamp((l->object().rotation().inverse() * offset).x / d, -1.0f, 1.0f);
    v *= 1 + (att - 1) * blend;
    pan += (spatialPan - pan) * blend;
  }
  g.volume = v;
  g.pan = pan;
  return g;
}

void AudioSystem::advanceWithoutDevice(double seconds, uint64_t frame) {
  if (paused_ || seconds <= 0) return;
  for (auto& v : voices_) {
    if (!v->playing || v->paused || v->startFrame >= frame || !v->clip) continue;
    const double frames = double(v->clip->frames());
    v->position += seconds * std::max(0.0f, v->pitch) * v->clip->sampleRate;
    if (v->position >= frames) {
      if (v->loop && frames > 0) v->position = std::fmod(v->position, frames);
      else {
        v->position = frames;
        v->playing = false;
      }
    }
  }
}

void AudioSystem::render(Engine& e) {
  if (!deviceTried_ && realVideoDriver()) openDevice();
  std::lock_guard<std::mutex> lock(mu_);
  const bool mixing = output_ != nullptr;
  if (!mixing) advanceWithoutDevice(e.time().unscaledDeltaTime(), frame_);
  for (AudioSource* s : sources_) {
    auto& shots = s->oneShots_;
    shots.erase(std::remove_if(shots.begin(), shots.end(), [](const std::shared_ptr<AudioVoice>& v) { return !v->playing; }),
                shots.end());
    if (s->voice_) s->voice_->loop = s->loop;
    // Without a device only the pace of the voices shows (play state, time); loudness, pan and
    // which voices are heard are worked out by a mix that asks for them.
    if (mixing) continue;
    if (s->voice_) s->voice_->pitch = pitchOf(*s);
    for (auto& v : shots) v->pitch = pitchOf(*s);
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const std::shared_ptr<AudioVoice>& v) { return !v->playing; }),
                voices_.end());
  if (mixing) steerForMix();
  ++frame_;
}

void AudioSystem::steerForMix() {
  // Steer every voice from its source: loudness, pan, pitch, priority.
  for (AudioSource* s : sources_) {
    if (!s->voice_ && s->oneShots_.empty()) continue;
    Gains g = gainsOf(*s);
    if (s->voice_) steer(*s->voice_, *s, g);
    for (auto& v : s->oneShots_) steer(*v, *s, g);
  }
  // Only the most important voices are heard; the rest keep their place in silence.
  // The list is kept between frames: a steady frame sorts in place without allocating.
  byPriority_.clear();
  for (auto& v : voices_) byPriority_.push_back(v.get());
  // Start orders are unique, so the order is total and a plain sort (no buffer) is stable.
  if (byPriority_.size() > size_t(kMaxAudibleVoices)) {
    std::sort(byPriority_.begin(), byPriority_.end(), [](AudioVoice* a, AudioVoice* b) {
      return a->priority != b->priority ? a->priority < b->priority : a->order > b->order;
    });
  }
  for (size_t i = 0; i < byPriority_.size(); ++i) byPriority_[i]->audible = i < size_t(kMaxAudibleVoices);
}

void AudioSystem::mix(float* out, int frames, int rate) {
  std::lock_guard<std::mutex> lock(mu_);
  if (paused_ || rate <= 0) return;
  // Without a device nobody mixes each frame, so the voices are steered when a mix is asked for
  // (on the thread that steps the engine).
  if (!output_) steerForMix();
  for (auto& vp : voices_) {
    AudioVoice& v = *vp;
    if (!v.playing || v.paused || !v.clip || !v.clip->samplesReady() || v.clip->frames() == 0) continue;
    const AudioClip& c = *v.clip;
    const double step = double(std::max(0.0f, v.pitch)) * c.sampleRate / rate;
    const double len = double(c.frames());
    if (!v.rampStarted) {
      v.rampLeft = v.gainLeft;
      v.rampRight = v.gainRight;
      v.rampStarted = true;
    }
    // Gains move to their targets over this buffer, so volume changes do not click.
    const float dl = (v.gainLeft - v.rampLeft) / float(frames), dr = (v.gainRight - v.rampRight) / float(frames);
    float gl = v.rampLeft, gr = v.rampRight;
    for (int f = 0; f < frames; ++f, gl += dl, gr += dr) {
      if (v.position >= len) {
        if (!v.loop) {
          v.playing = false;
          break;
        }
        v.position = std::fmod(v.position, len);
      }
      size_t i0 = size_t(v.position);
      size_t i1 = i0 + 1 < c.frames() ? i0 + 1 : (v.loop ? 0 : i0);
      float t = float(v.position - double(i0));
      float l, r;
      if (c.channels == 1) {
        l = r = c.samples[i0] + (c.samples[i1] - c.samples[i0]) * t;
      } else {
        l = c.samples[i0 * 2] + (c.samples[i1 * 2] - c.samples[i0 * 2]) * t;
        r = c.samples[i0 * 2 + 1] + (c.samples[i1 * 2 + 1] - c.samples[i0 * 2 + 1]) * t;
      }
      if (v.audible) {
        out[f * 2] += l * gl;
        out[f * 2 + 1] += r * gr;
      }
      v.position += step;
    }
    v.rampLeft = v.gainLeft;
    v.rampRight = v.gainRight;
  }
}

}  // namespace zelk
