/*
 * Produces a repeatable number sequence from one shared state: seed() spreads a 64-bit seed over
 * four 32-bit words, and the float and integer draws take their bits from next(), which advances
 * those words.
 */
#include "platform/core/random.h"

namespace zelk {
namespace {
// xoshiro128** with a splitmix64 seeder.
struct State {
  uint32_t s[4];
  uint64_t seed;
};
State& st() {
  static State s = [] {
    State x{};
    x.seed = 0;
    return x;
  }();
  return s;
}
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
bool seeded = false;
}  // namespace

void Random::seed(uint64_t seed) {
  State& s = st();
  s.seed = seed;
  uint64_t x = seed;
  uint64_t a = splitmix(x), b = splitmix(x);
  s.s[0] = uint32_t(a);
  s.s[1] = uint32_t(a >> 32);
  s.s[2] = uint32_t(b);
  s.s[3] = uint32_t(b >> 32);
  seeded = true;
}

uint64_t Random::currentSeed() { return st().seed; }

uint32_t Random::next() {
  // Without an earlier seed() the sequence is that of seed 0. Four zero words would make next()
  // return 0 forever.
  if (!seeded) seed(0);
  uint32_t* s = st().s;
  uint32_t result = rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 11);
  return result;
}

// The top 24 bits fit a float exactly; dividing by 16777215 makes 1.0 reachable.
float Random::value() { return float(next() >> 8) / float((1u << 24) - 1); }

float Random::range(float a, float b) { return a + (b - a) * value(); }

int Random::range(int a, int b) {
  // An empty range returns without drawing, so the sequence does not advance.
  if (b <= a) return a;
  uint64_t span = uint64_t(int64_t(b) - int64_t(a));
  return int(int64_t(a) + int64_t((uint64_t(next()) * span) >> 32));
}

}  // namespace zelk
