#pragma once
// Follows the horde arena's zombies frame by frame, so a trace can show the horde as it grows:
// how many stand, how many have come, their strikes and the kills.
#include <vector>

#include "platform/core/component.h"

namespace isledrop {
class Chasing;
}

namespace app {

class HordeWatch : public engine::Component {
 public:
  int zombies = 0;  // alive in the world now
  int spawned = 0;  // every zombie that has been in the world
  int strikes = 0;
  int kills = 0;

  void lateUpdate() override;

 private:
  struct Watched {
    engine::Ref<isledrop::Chasing> zombie;
    bool striking = false;
    bool dead = false;
  };
  Watched& watch(isledrop::Chasing& zombie);

  std::vector<Watched> watched_;  // in the order they were first seen
};

}  // namespace app
