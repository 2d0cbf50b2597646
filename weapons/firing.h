#pragma once
// The fire logic of the on-screen fire buttons. For now it holds the flag the character's
// movement writes: while the character moves, the standing fire animation may not play.
#include "platform/core/component.h"

namespace isledrop {

class Firing : public engine::Component {
 public:
  bool animhik = false;  // the character is moving
};

}  // namespace isledrop
