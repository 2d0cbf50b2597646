#include <iostream>

#include "app/cli.h"

int main(int argc, char** argv) { return app::runCli({argv, argv + argc}, std::cout, std::cerr); }
