/*
 * Advances the frame clocks and turns scaled time into fixed steps: beginFrame fills an
 * accumulator, takeFixedSteps drains it, and enterFixedStep moves the fixed clock.
 */
#include "platform/core/game_time.h"

#include <algorithm>

namespace zelk {

void GameTime::beginFrame(double realSeconds) {
  double real = std::max(0.0, realSeconds);
  // Only the delta is capped; unscaledTime_ gains the full real time.
  unscaledDeltaTime_ = float(std::min(real, double(maximumDeltaTime_)));
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += real;
  time_ += deltaTime_;
  accumulator_ += deltaTime_;
  ++frameCount_;
}

int GameTime::takeFixedSteps() {
  if (timeScale_ <= 0) return 0;
  // A little slack so that 0.02 + 0.02 + ... in floats still pays whole steps.
  const double eps = 1e-7;
  int n = 0;
  // With a step of 0.02, 0.05 accumulated pays two steps and carries 0.01 over.
  while (accumulator_ + eps >= fixedDeltaTime_ && n < maxStepsPerFrame_) {
    accumulator_ -= fixedDeltaTime_;
    ++n;
  }
  if (n == maxStepsPerFrame_ && accumulator_ >= fixedDeltaTime_) accumulator_ = 0;  // drop the debt
  if (accumulator_ < 0) accumulator_ = 0;
  return n;
}

void GameTime::enterFixedStep() {
  inFixedStep_ = true;
  fixedTime_ += fixedDeltaTime_;
}

void GameTime::leaveFixedStep() { inFixedStep_ = false; }

}  // namespace zelk
