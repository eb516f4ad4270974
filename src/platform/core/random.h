#pragma once
// The one uniform random source behind every random draw of the game. Seedable so runs repeat;
// the draws are defined here (not by the standard library's distributions) so that a seed gives
// the same numbers on every platform.
#include <cstdint>

namespace zelk {

class Random {
 public:
  static void seed(uint64_t seed);
  static uint64_t currentSeed();
  static float value();                        // [0, 1]
  static float range(float minInclusive, float maxInclusive);
  static int range(int minInclusive, int maxExclusive);  // min when max <= min
  static uint32_t next();                      // raw 32 bits
};

}  // namespace zelk
