// veska: the stand-in ERP host (see host/Cli.cpp for its commands).
#include <iostream>

#include "host/Cli.h"
#include "host/ErrorLog.h"

int main(int argc, char** argv) {
    host::keep_error_log();
    return host::run_cli(host::CommandArgs(argv + 1, argv + argc), std::cout, std::cerr);
}
