#pragma once
// `isledrop validate`: each scene loads whole, and so does the input script kept beside it.
#include <ostream>
#include <string>
#include <vector>

#include "app/scene_catalog.h"

namespace app {

// "ok <file>" on `out` for each good file, every error found on `err`; false if any failed.
bool validateScenes(const SceneCatalog& catalog, const std::vector<std::string>& scenes, std::ostream& out,
                    std::ostream& err);

}  // namespace app
