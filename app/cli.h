#pragma once
// The `isledrop` command line. Exit status: 0 on success, 2 for bad arguments or bad scene,
// input-script, trace or profile data (the message goes to `err`; a scene the run changes to
// is checked when it starts), 1 for an internal fault.
#include <ostream>
#include <string>
#include <vector>

namespace app {

// `args` includes the program name first, as argv does. The types must be registered first
// (app/register.h).
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
