/*
 * Opens the SDL audio device and feeds it from the audio system's mix. Opening settles the real
 * rate, channel count and sample format, then hooks a callback that mixes stereo floats into a
 * scratch buffer and converts them to the device's layout. The audio system must outlive this
 * object, since the callback reaches it through a raw pointer.
 */
#include "platform/audio/sdl_mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/audio_system.h"

namespace zelk {

namespace {
constexpr int kRate = 48000;       // frames per second asked of the device
constexpr int kChunkFrames = 1024; // ~21 ms per callback at 48 kHz
}  // namespace

std::unique_ptr<SdlMixerOutput> SdlMixerOutput::open(AudioSystem& system, std::string& error) {
  std::unique_ptr<SdlMixerOutput> out(new SdlMixerOutput());
  out->system_ = &system;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("no audio subsystem: ") + SDL_GetError();
      return nullptr;
    }
    out->initedAudio_ = true;
  }
  if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 2, kChunkFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    error = std::string("cannot open the audio device: ") + Mix_GetError();
    if (out->initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Cleared so that the destructor, which runs on this return, does not quit the subsystem a
    // second time.
    out->initedAudio_ = false;
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  if ((format != AUDIO_F32SYS && format != AUDIO_S16SYS) || channels < 1 || rate <= 0) {
    Mix_CloseAudio();
    if (out->initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    out->initedAudio_ = false;
    error = "the audio device wants a sample format the game does not write";
    return nullptr;
  }
  out->rate_ = rate;
  out->channels_ = channels;
  out->floatFormat_ = format == AUDIO_F32SYS;
  // Hooked last because the callback may run at once on the audio thread and reads the rate,
  // channels and format set above.
  Mix_HookMusic(&SdlMixerOutput::fill, out.get());
  return out;
}

SdlMixerOutput::~SdlMixerOutput() {
  Mix_HookMusic(nullptr, nullptr);  // waits for a running callback (it holds the device lock)
  Mix_CloseAudio();
  if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on SDL's audio thread.
void SdlMixerOutput::fill(void* selfPtr, unsigned char* stream, int bytes) {
  auto* self = static_cast<SdlMixerOutput*>(selfPtr);
  const int sampleBytes = self->floatFormat_ ? 4 : 2;
  const int frames = bytes / (sampleBytes * self->channels_);
  // The buffer only grows, so callbacks of a steady size allocate once.
  if (self->scratchFrames_ < frames) {
    self->scratch_.reset(new float[size_t(frames) * 2]);
    self->scratchFrames_ = frames;
  }
  float* mix = self->scratch_.get();
  // mix adds to what is there and writes nothing while the system is paused, so the buffer must
  // start as silence.
  std::fill(mix, mix + size_t(frames) * 2, 0.0f);
  self->system_->mix(mix, frames, self->rate_);
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < self->channels_; ++c) {
      // Mono devices get the average; extra channels beyond the front pair stay silent.
      float v = self->channels_ == 1 ? 0.5f * (mix[f * 2] + mix[f * 2 + 1]) : c < 2 ? mix[f * 2 + c] : 0.0f;
      // Voices can sum past full scale: 1.5 becomes 1, which the 16-bit branch turns into 32767
      // instead of overflowing.
      v = std::clamp(v, -1.0f, 1.0f);
      size_t i = size_t(f) * self->channels_ + c;
      if (self->floatFormat_) std::memcpy(stream + i * 4, &v, 4);
      else {
        auto s = int16_t(v * 32767.0f);
        std::memcpy(stream + i * 2, &s, 2);
      }
    }
}

}  // namespace zelk
