#pragma once
// JSON as the command prints it. Text that is not valid UTF-8 (a file name from the command
// line, say) is printed with U+FFFD in its place rather than stopping the run half-way.
#include <string>

#include <nlohmann/json.hpp>

namespace app {

template <class Json>
std::string jsonText(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace app
