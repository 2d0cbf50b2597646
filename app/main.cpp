#include <unistd.h>

#include <csignal>
#include <iostream>

#include "app/cli.h"
#include "app/output.h"

int main(int argc, char** argv) {
  // A reader that goes away (`isledrop run ... | head`) makes writes fail with EPIPE, which the
  // command reports, instead of killing it without a word.
  std::signal(SIGPIPE, SIG_IGN);
  app::Output out(STDOUT_FILENO, false, "stdout", "the output");
  return app::runCli({argv, argv + argc}, out, std::cerr);
}
