/*
 * Collects the boxes of one frame: the first box of a new frame clears the older ones.
 */
#include "platform/ui/immediate.h"

#include "platform/core/runtime.h"

namespace engine {

void ImmediateGui::box(Vec4 rect, std::string text) {
  const uint64_t now = scene_.runtime().time().frameCount();
  if (now != frame_) {
    boxes_.clear();
    frame_ = now;
  }
  boxes_.push_back({rect, std::move(text)});
}

}  // namespace engine
