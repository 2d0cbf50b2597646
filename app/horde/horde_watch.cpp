#include "app/horde/horde_watch.h"

#include <algorithm>

#include "enemies/chasing.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace app {

// A strike and a death each show as a flag turning on: isAttacking stays on for the strike's
// 1.4 s and is off for at least one late frame before the next, and shouldUpdate goes off at
// the death for good.
void HordeWatch::lateUpdate() {
  zombies = 0;
  for (size_t i = 0; i < scene().rootCount(); ++i)
    for (isledrop::Chasing* zombie : scene().root(i).getComponentsInChildren<isledrop::Chasing>()) {
      Watched& w = watch(*zombie);
      if (zombie->isAttacking && !w.striking) ++strikes;
      w.striking = zombie->isAttacking;
      if (!zombie->shouldUpdate && !w.dead) ++kills;
      w.dead = !zombie->shouldUpdate;
      if (!w.dead) ++zombies;
    }
  std::erase_if(watched_, [](const Watched& w) { return !w.zombie; });
}

HordeWatch::Watched& HordeWatch::watch(isledrop::Chasing& zombie) {
  auto seen =
      std::find_if(watched_.begin(), watched_.end(), [&](const Watched& w) { return w.zombie.get() == &zombie; });
  if (seen != watched_.end()) return *seen;
  ++spawned;
  return watched_.emplace_back(Watched{&zombie});
}

}  // namespace app
