#include "core_types.h"

namespace coretest {

void registerCoreTestTypes() {
  if (types().find("Recorder")) return;
  types().add<Recorder>("Recorder").field("count", &Recorder::count).op("ping", &Recorder::ping).op("add", &Recorder::add);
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
}

}  // namespace coretest
