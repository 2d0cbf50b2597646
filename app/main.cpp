#include <iostream>

#include "app/cli.h"
#include "app/register.h"
#include "platform/core/schema.h"

int main(int argc, char** argv) {
  app::registerTypes(engine::types());
  return app::runCli({argv, argv + argc}, std::cout, std::cerr);
}
