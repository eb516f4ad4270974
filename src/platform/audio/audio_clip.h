#pragma once
// Sound clips: assets decoded from packaged WAV (PCM 8/16/24/32-bit, float, ADPCM) and Ogg Vorbis
// resources into 32-bit float frames at the file's own rate and channel count (1 or 2). Named
// like "Sounds/Effects/Clicks/ClickSound"; the extension may be left out (see resource_lookup.h).
// An Ogg Vorbis clip reads only its header when loaded and decodes its samples when a device is
// to play them (AudioSystem asks for them): music costs nothing in a run without sound output.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/field_codec.h"

namespace zelk {

class AudioClip : public Asset {
 public:
  std::vector<float> samples;  // interleaved; empty until decodeSamples() for a clip still encoded
  int channels = 1;
  int sampleRate = 44100;      // frames per second

  size_t frames() const {
    if (!encoded_.empty()) return encodedFrames_;
    return channels > 0 ? samples.size() / size_t(channels) : 0;
  }
  // True when `samples` holds the whole clip.
  bool samplesReady() const { return encoded_.empty(); }
  // Decodes a clip still encoded; false (samples left empty) when its data cannot be decoded.
  bool decodeSamples();
  double length() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0; }  // seconds
  // The file name without folder and extension ("ClickSound").
  std::string name() const;

  // Decodes a whole file held in memory; null with `error` set when it is no sound we read.
  static std::shared_ptr<AudioClip> decode(const std::string& bytes, std::string& error);
  // A clip made in code (tests, generated tones).
  static std::shared_ptr<AudioClip> fromSamples(std::vector<float> samples, int channels, int sampleRate);

  // Loads by resource name at run time. A clip that cannot be loaded logs one error for its
  // name (not one per call) and gives null: the caller plays nothing.
  static std::shared_ptr<AudioClip> load(const std::string& name);

  static void registerLoader();

 private:
  std::string encoded_;       // Ogg Vorbis bytes while not decoded
  size_t encodedFrames_ = 0;  // their length from the stream's header
};

// A clip named in a scene file that cannot be loaded is not a load error: it logs one error
// (AudioClip::load) and the field stays empty, so the scene runs and that sound plays nothing.
template <>
struct FieldTraits<AssetRef<AudioClip>> {
  static const char* kind() { return "sound path"; }
  static bool read(AssetRef<AudioClip>* d, const json& v, FieldReadContext& ctx) {
    if (v.is_null()) {
      if (d) *d = {};
      return true;
    }
    if (!v.is_string()) return detail::wrongType(ctx, "sound path", v);
    auto clip = AudioClip::load(v.get<std::string>());
    if (d) *d = AssetRef<AudioClip>{v.get<std::string>(), std::move(clip)};
    return true;
  }
  static void copy(AssetRef<AudioClip>& d, const AssetRef<AudioClip>& s, RemapContext&) { d = s; }
};

}  // namespace zelk
