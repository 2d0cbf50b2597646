#pragma once
// `destroyerofelectricity`: a short-lived effect object that removes itself two seconds after
// its first frame, so one switched on late lives two seconds from then.
#include "platform/core/component.h"

namespace isledrop {

class destroyerofelectricity : public engine::Component {
 public:
  void update() override;

 private:
  bool removalOrdered_ = false;  // the first frame's removal order is the one that counts
};

void registerShortLivedEffectTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
