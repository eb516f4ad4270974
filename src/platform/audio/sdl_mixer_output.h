#pragma once
// The audio device, opened through SDL2_mixer. The game's own mixer (AudioSystem::mix) feeds the
// device through SDL2_mixer's music hook, so pitch, pan, priorities and mixer groups behave the
// same with and without a device.
#include <memory>
#include <string>

namespace zelk {

class AudioSystem;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
};

class SdlMixerOutput : public AudioOutput {
 public:
  // Null with `error` set when there is no usable device.
  static std::unique_ptr<SdlMixerOutput> open(AudioSystem& system, std::string& error);
  ~SdlMixerOutput() override;

 private:
  SdlMixerOutput() = default;
  static void fill(void* self, unsigned char* stream, int bytes);
  AudioSystem* system_ = nullptr;
  int rate_ = 48000;
  int channels_ = 2;
  bool floatFormat_ = true;
  bool initedAudio_ = false;
  std::unique_ptr<float[]> scratch_;
  int scratchFrames_ = 0;
};

}  // namespace zelk
