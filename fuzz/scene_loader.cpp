// Scene text through the schema into a scene: whatever the bytes, validation returns (with or
// without errors) and never crashes, hangs or leaks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/register.h"
#include "platform/core/runtime.h"
#include "platform/core/schema.h"
#include "platform/scenefile/scene_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  app::registerTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Runtime runtime;
  engine::validateSceneText(runtime, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.yaml");
  return 0;
}
