/*
 * Registers the test components with the engine's type registry, giving the names by which their
 * fields and operations are reached.
 */
#include "core_types.h"

namespace coretest {

void registerCoreTestTypes() {
  // Each World calls this, but a static local is initialized only once, so the types are added a
  // single time per process.
  [[maybe_unused]] static const bool registered = [] {
    types()
        .add<Recorder>("Recorder")
        .field("count", &Recorder::count)
        .op("ping", &Recorder::ping)
        .op("add", &Recorder::add);
    types()
        .add<Linker>("Linker")
        .field("target", &Linker::target)
        .field("recorder", &Linker::recorder)
        .field("many", &Linker::many)
        .field("binding", &Linker::binding)
        .field("value", &Linker::value);
    types().add<Ticker>("Ticker").field("ticks", &Ticker::ticks);
    types().add<Spawner>("Spawner");
    types().add<Hook>("Hook").op("run", &Hook::run);
    types().add<WakeHook>("WakeHook");
    return true;
  }();
}

}  // namespace coretest
