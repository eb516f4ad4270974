#pragma once
// The audio of one engine: the voices of every sound source, the listener volume (the game's
// global mute) and the output. Without an audio device (headless runs, tests) the null output
// advances every voice by the frame's real time, so play state and time behave as they would
// with sound; with a device the SDL2_mixer output mixes and advances them on its own thread.
//
// Sounds play on real time: a paused game (time scale 0) keeps its music running; use
// setPaused to hold every voice.
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_voice.h"
#include "platform/core/engine.h"

namespace zelk {

class AudioSource;
class AudioListener;
class AudioOutput;

class AudioSystem : public EngineModule {
 public:
  static constexpr int kOrder = 800;         // after physics, before rendering
  static constexpr int kMaxAudibleVoices = 32;

  AudioSystem();
  ~AudioSystem() override;

  // Adds the module and service to `e` (once); returns it.
  static AudioSystem& install(Engine& e);
  // The current engine's audio, or null.
  static AudioSystem* current();

  // Opens the audio device through SDL2_mixer; false (logged once) when there is none. Windowed
  // runs open it by themselves on the first frame with a real video driver.
  bool openDevice();
  void closeDevice();
  bool deviceOpen() const;

  // Global listener volume 0..1 (0 mutes the game), and a pause of every voice.
  float listenerVolume() const { return listenerVolume_; }
  void setListenerVolume(float v);
  bool paused() const { return paused_; }
  void setPaused(bool p) { paused_ = p; }

  // ----- Used by sources and listeners -----
  std::shared_ptr<AudioVoice> startVoice(std::shared_ptr<AudioClip> clip, const AudioSource& s, bool loop,
                                         float volumeScale);
  void stopVoice(AudioVoice& v);
  void setPausedVoice(AudioVoice& v, bool paused);
  bool voicePlaying(const AudioVoice& v) const;
  double voiceSeconds(const AudioVoice& v) const;
  void setVoiceSeconds(AudioVoice& v, double seconds);
  void addSource(AudioSource* s);
  void removeSource(AudioSource* s);
  void addListener(AudioListener* l);
  void removeListener(AudioListener* l);
  AudioListener* activeListener() const;

  // Loudness and pan of a source as heard now: volume, mute, mixer groups, listener volume,
  // and for spatial sources the roll-off and direction from the listener.
  struct Gains {
    float volume = 0;  // 0..1+
    float pan = 0;     // -1 left .. 1 right
  };
  Gains gainsOf(const AudioSource& s) const;

  size_t voiceCount() const;

  // Mixes every audible voice into `out` (interleaved stereo floats, `frames` long, added to
  // what is there) at `rate` frames per second, and advances them. The output calls it.
  void mix(float* out, int frames, int rate);

  // EngineModule
  // Phase 7: without a device, advance the voices and keep their pace; with one, steer every
  // voice (loudness, pan, pitch, which are heard).
  void render(Engine& e) override;

 private:
  void advanceWithoutDevice(double seconds, uint64_t frame);
  void steerForMix();  // under mu_
  static void steer(AudioVoice& v, const AudioSource& s, const Gains& g);
  static float pitchOf(const AudioSource& s);

  mutable std::mutex mu_;
  std::vector<std::shared_ptr<AudioVoice>> voices_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioVoice*> byPriority_;  // render's scratch: voices by priority
  std::vector<AudioListener*> listeners_;
  std::unique_ptr<AudioOutput> output_;
  bool deviceTried_ = false;
  float listenerVolume_ = 1;
  bool paused_ = false;
  uint64_t nextOrder_ = 1;
  uint64_t frame_ = 0;
};

}  // namespace zelk
