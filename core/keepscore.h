#pragma once
// The run's kill score, shared by every instance and drawn in a box on screen.
#include "platform/core/component.h"

namespace isledrop {

class Keepscore : public engine::Component {
 public:
  static inline int Score = 0;  // lives as long as the program; nothing resets it

  void onGui() override;
};

void registerKeepscoreTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
