#pragma once
// Failures the command reports as bad input (exit status 2): the message says what and where.
#include <stdexcept>
#include <string>

namespace app {

struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace app
