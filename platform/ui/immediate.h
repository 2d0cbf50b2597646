#pragma once
// The immediate-mode interface: components draw boxes from their onGui callback each frame;
// the list holds what the latest frame drew, for a display back end, tests and traces.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace engine {

struct GuiBox {
  Vec4 rect;  // x, y, width, height in screen pixels
  std::string text;
};

class ImmediateGui : public SceneSystem {
 public:
  explicit ImmediateGui(Scene& scene) : scene_(scene) {}
  void box(Vec4 rect, std::string text);
  // The boxes of the frame that drew last.
  const std::vector<GuiBox>& boxes() const { return boxes_; }

 private:
  Scene& scene_;
  std::vector<GuiBox> boxes_;
  uint64_t frame_ = 0;
};

}  // namespace engine
