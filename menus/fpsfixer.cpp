#include "menus/fpsfixer.h"

#include "platform/core/object.h"
#include "platform/core/time.h"

namespace isledrop {

// A sync count other than 0 would override the target frame rate.
void fpsfixer::start() { time().vSyncCount = 0; }

void fpsfixer::update() {
  if (time().targetFrameRate != targetfps) time().targetFrameRate = targetfps;
}

void registerFpsfixerTypes(engine::TypeRegistry& registry) {
  registry.add<fpsfixer>("fpsfixer")
      .field("targetfps", &fpsfixer::targetfps, "frames per second asked of the engine")
      .field("test", &fpsfixer::test, "given by the scene; nothing reads it");
}

}  // namespace isledrop
