// veska: the stand-in ERP host (see host/Cli.cpp for its commands).
#include <iostream>

#include "host/Cli.h"

int main(int argc, char** argv) {
    return host::run_cli(host::CommandArgs(argv + 1, argv + argc), std::cout, std::cerr);
}
