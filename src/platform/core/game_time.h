#pragma once
// Game time. Frame time is real time scaled by the one global time scale. Physics runs in fixed
// steps paid from accumulated scaled time, at most `maxStepsPerFrame` per frame, so a time scale
// of 0 runs no step at all and a long frame cannot start a spiral of catch-up steps.
#include <cstdint>

namespace zelk {

class GameTime {
 public:
  // Seconds of the current frame, scaled; inside a physics step, the fixed step.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }  // scaled seconds since start
  double unscaledTime() const { return unscaledTime_; }
  double frameTime() const { return time_; }  // scaled seconds at this frame, also inside a step
  double fixedTime() const { return fixedTime_; }
  uint64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float s) { if (s > 0) fixedDeltaTime_ = s; }
  int maxStepsPerFrame() const { return maxStepsPerFrame_; }
  void setMaxStepsPerFrame(int n) { maxStepsPerFrame_ = n < 1 ? 1 : n; }
  // A real frame longer than this (seconds) counts as this long.
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void setMaximumDeltaTime(float s) { if (s > 0) maximumDeltaTime_ = s; }

  // Applied by the window; headless runs ignore them. -1 = platform default.
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int vSyncCount() const { return vSyncCount_; }
  void setVSyncCount(int n) { vSyncCount_ = n; }

  // ----- Driven by the engine -----
  void beginFrame(double realSeconds);
  int takeFixedSteps();  // steps owed this frame; consumes their time from the accumulator
  void enterFixedStep();
  void leaveFixedStep();

 private:
  float timeScale_ = 1;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
  double accumulator_ = 0;
  float fixedDeltaTime_ = 0.02f;
  int maxStepsPerFrame_ = 8;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
  int targetFrameRate_ = -1;
  int vSyncCount_ = 1;
};

}  // namespace zelk
