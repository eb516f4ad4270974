#pragma once
// One playing sound: a clip, a read position and the gains the main thread last set. Shared by
// the main thread (which starts, stops and steers it) and the output (which reads and advances
// it); both touch it only under AudioSystem's lock.
#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace zelk {

struct AudioVoice {
  std::shared_ptr<AudioClip> clip;
  double position = 0;      // clip frames from the start
  float pitch = 1;          // playback speed factor
  bool loop = false;
  bool playing = false;     // false once a one-shot has ended or it was stopped
  bool paused = false;
  bool audible = true;      // false when more important voices use every channel
  int priority = 128;       // 0 most important .. 256 least
  uint64_t order = 0;       // start order: of equal priority the newer voice wins
  uint64_t startFrame = 0;  // engine frame it was started in (it advances from the next one)
  float volumeScale = 1;    // one-shots: the scale they were started with
  float gainLeft = 0, gainRight = 0;     // targets set by the main thread
  float rampLeft = 0, rampRight = 0;     // what the output last used (moves to the targets)
  bool rampStarted = false;

  double seconds() const { return clip && clip->sampleRate > 0 ? position / clip->sampleRate : 0; }
};

}  // namespace zelk
