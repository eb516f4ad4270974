/*
 * Turns WAV and Ogg Vorbis files into interleaved float samples of one or two channels. The loader
 * finds and reads the resource, and decode() picks the format by its signature. WAV is converted
 * at once, while an Ogg clip keeps its encoded bytes plus the channels, rate and length from its
 * header. decodeSamples() later swaps those bytes for samples; whether encoded_ is empty tells the
 * two states apart.
 */
#include "platform/audio/audio_clip.h"

#include <SDL.h>

#include <cstring>
#include <mutex>
#include <set>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "platform/audio/resource_lookup.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace zelk {
namespace {

const std::vector<std::string> kExtensions = {".wav", ".ogg"};

// One decoded sample of SDL audio format `fmt` at `p`, in -1..1.
float sampleAt(const Uint8* p, SDL_AudioFormat fmt) {
  // Values are put together byte by byte, so neither the host's byte order nor the alignment of p
  // matters. Little-endian bytes 00 40 make 0x4000, which is 16384 / 32768 = 0.5.
  const bool big = SDL_AUDIO_ISBIGENDIAN(fmt);
  auto u16 = [&] { return big ? Uint16(p[0] << 8 | p[1]) : Uint16(p[1] << 8 | p[0]); };
  auto u32 = [&] {
    return big ? Uint32(p[0]) << 24 | Uint32(p[1]) << 16 | Uint32(p[2]) << 8 | p[3]
               : Uint32(p[3]) << 24 | Uint32(p[2]) << 16 | Uint32(p[1]) << 8 | p[0];
  };
  switch (SDL_AUDIO_BITSIZE(fmt)) {
    // Unsigned 8-bit sound has its silence at 128, so 192 gives 0.5 and 0 gives -1.
    case 8: return SDL_AUDIO_ISSIGNED(fmt) ? float(int8_t(p[0])) / 128.0f : (float(p[0]) - 128.0f) / 128.0f;
    case 16: return float(int16_t(u16())) / 32768.0f;
    case 32: {
      Uint32 v = u32();
      if (SDL_AUDIO_ISFLOAT(fmt)) {
        float f;
        // Copies the bit pattern; a cast would convert the integer's value instead.
        std::memcpy(&f, &v, 4);
        return f;
      }
      // A double holds every 32-bit integer exactly, so rounding happens once, in the final
      // conversion to float.
      return float(double(int32_t(v)) / 2147483648.0);
    }
    default: return 0;
  }
}

std::shared_ptr<AudioClip> decodeWav(const std::string& bytes, std::string& error) {
  SDL_AudioSpec wav{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  // The 1 makes SDL close rw itself, also when loading fails.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &buf, &len)) {
    error = std::string("unreadable WAV: ") + SDL_GetError();
    return nullptr;
  }
  const int inCh = wav.channels, outCh = inCh >= 2 ? 2 : 1;  // more channels: the front pair
  const int bytesPer = SDL_AUDIO_BITSIZE(wav.format) / 8;
  if (inCh < 1 || bytesPer < 1 || wav.freq <= 0) {
    SDL_FreeWAV(buf);
    error = "WAV without channels or rate";
    return nullptr;
  }
  // Rounds down, so an incomplete last frame is dropped: 1003 bytes of 16-bit stereo give 250
  // frames and leave 3 bytes unread.
  const size_t frames = len / size_t(bytesPer * inCh);
  std::vector<float> s(frames * size_t(outCh));
  // Input steps by inCh and output by outCh. With 6 channels, frame 1, channel 1 reads sample 7
  // and writes s[3].
  for (size_t f = 0; f < frames; ++f)
    for (int c = 0; c < outCh; ++c) s[f * outCh + c] = sampleAt(buf + (f * inCh + c) * bytesPer, wav.format);
  SDL_FreeWAV(buf);
  return AudioClip::fromSamples(std::move(s), outCh, wav.freq);
}

// The whole stream as float frames (the front pair of more channels); false when unreadable.
bool decodeOggSamples(const std::string& bytes, std::vector<float>& s, int& outCh, int& rate) {
  int channels = 0;
  short* out = nullptr;
  int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()),
                                        &channels, &rate, &out);
  if (frames < 0 || !out || channels < 1 || rate <= 0) {
    if (out) free(out);
    return false;
  }
  outCh = channels >= 2 ? 2 : 1;
  s.assign(size_t(frames) * size_t(outCh), 0.0f);
  for (size_t f = 0; f < size_t(frames); ++f)
    for (int c = 0; c < outCh; ++c) s[f * size_t(outCh) + size_t(c)] = float(out[f * size_t(channels) + size_t(c)]) / 32768.0f;
  // stb_vorbis allocates this buffer with malloc and leaves freeing it to the caller.
  free(out);
  return true;
}

// Channels, rate and length from the stream's headers; false when they cannot be read.
bool readOggHeader(const std::string& bytes, int& outCh, int& rate, size_t& frames) {
  int err = 0;
  stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()), &err,
                                         nullptr);
  if (!v) return false;
  // The info is a copy, so it can still be read after the close below; the length has to be asked
  // for before it.
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  frames = stb_vorbis_stream_length_in_samples(v);
  stb_vorbis_close(v);
  if (info.channels < 1 || info.sample_rate <= 0) return false;
  outCh = info.channels >= 2 ? 2 : 1;
  rate = int(info.sample_rate);
  return true;
}

}  // namespace

// Cuts the folders first, so a dot in a folder name is not taken for the extension.
// "Sounds/Clicks/Step.wav" gives "Step"; only the last dot counts, so "Step.2.wav" gives "Step.2".
std::string AudioClip::name() const {
  std::string p = path();
  auto slash = p.find_last_of('/');
  if (slash != std::string::npos) p = p.substr(slash + 1);
  auto dot = p.find_last_of('.');
  return dot == std::string::npos ? p : p.substr(0, dot);
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::vector<float> samples, int channels, int sampleRate) {
  auto c = std::make_shared<AudioClip>();
  c->samples = std::move(samples);
  c->channels = channels;
  c->sampleRate = sampleRate;
  return c;
}

std::shared_ptr<AudioClip> AudioClip::decode(const std::string& bytes, std::string& error) {
  // The size is tested first because compare() throws when its start lies past the end. Bytes 4 to
  // 7 hold the RIFF size and are skipped.
  if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0)
    return decodeWav(bytes, error);
  if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) {
    auto c = std::make_shared<AudioClip>();
    if (!readOggHeader(bytes, c->channels, c->sampleRate, c->encodedFrames_)) {
      error = "unreadable Ogg Vorbis data";
      return nullptr;
    }
    c->encoded_ = bytes;
    return c;
  }
  error = "not a WAV or Ogg Vorbis sound";
  return nullptr;
}

bool AudioClip::decodeSamples() {
  // WAV clips and clips made in code never have encoded bytes, so they are ready from the start.
  if (encoded_.empty()) return true;
  // Decoding writes to copies, so a failure leaves the channels and rate from the header in place.
  int rate = sampleRate, ch = channels;
  const bool ok = decodeOggSamples(encoded_, samples, ch, rate);
  if (ok) {
    channels = ch;
    sampleRate = rate;
  } else {
    samples.clear();
    logError("Sound \"", path(), "\": unreadable Ogg Vorbis data; it plays nothing");
  }
  // Comes after the samples are filled, because from here frames() counts them instead of using
  // the header's length. The bytes go on failure too: the clip then counts as ready with no
  // samples, and the error is logged once.
  encoded_.clear();
  encoded_.shrink_to_fit();
  return ok;
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& name) {
  static std::mutex mu;
  static std::set<std::string> reported;
  std::string error;
  auto a = std::static_pointer_cast<AudioClip>(Assets::loadAny(typeid(AudioClip), name, &error));
  if (!a) {
    // The lock covers only the set of names already reported; loading runs outside it. insert()
    // reports true only for a new name, which gives one log line per name.
    std::lock_guard<std::mutex> lock(mu);
    if (reported.insert(name).second) logError("Sound \"", name, "\": ", error);
  }
  return a;
}

// Each step that fails returns null with its own reason in error, which load() logs with the name.
void AudioClip::registerLoader() {
  Assets::registerLoader<AudioClip>([](const std::string& name, std::string& error) -> std::shared_ptr<Asset> {
    auto file = findResource(name, kExtensions);
    if (!file) {
      error = "no such sound in the resources";
      return nullptr;
    }
    auto bytes = Files::readResource(*file);
    if (!bytes) {
      error = "cannot read \"" + *file + "\"";
      return nullptr;
    }
    return decode(*bytes, error);
  });
}

}  // namespace zelk
