// Input-script text: it parses, or fails with an InputScriptError; nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    app::parseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz-input.yaml");
  } catch (const app::InputScriptError&) {
  }
  return 0;
}
