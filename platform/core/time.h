#pragma once
// Frame time and fixed-step time as the components see them.
#include <cstdint>

namespace engine {

class Time {
 public:
  // Inside a physics step this is the fixed step, as movers there expect.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float step) { fixedDeltaTime_ = step; }
  // Seconds since start at the beginning of this frame.
  float time() const { return static_cast<float>(time_); }
  double timeExact() const { return time_; }
  double fixedTime() const { return fixedTime_; }
  uint64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  // Settings the game writes; headless runs keep them for whoever presents frames.
  int targetFrameRate = -1;
  int vSyncCount = 0;
  int qualityLevel = 2;

 private:
  friend class Scene;
  float deltaTime_ = 0;
  float fixedDeltaTime_ = 0.02f;
  double time_ = 0;
  double fixedTime_ = 0;
  double accumulator_ = 0;
  uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
