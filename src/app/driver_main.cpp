// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/script_driver.h"
#include "process/process_setup.h"

// Runs one script, named by path or given as "-" for standard input, through runScript and returns
// its status; a usage error, a folder or a file that cannot be opened returns 2 before any line
// runs.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zil_driver SCRIPT   (or - for standard input)\n";
        return 2;
    }
    // Set up before the script runs, so that every write of the driver's output is covered.
    zil::letOversizedWritesFail();
    const std::string path = argv[1];
    std::error_code ignored;
    // For "-" the check looks at /dev/stdin, so a folder redirected onto standard input is refused
    // like a folder named on the command line; the error code is ignored, so a path that cannot be
    // checked goes on to the open below.
    if (path == "-" ? std::filesystem::is_directory("/dev/stdin", ignored)
                    : std::filesystem::is_directory(path, ignored)) {
        std::cerr << "error: the script " << path << " is a folder\n";
        return 2;
    }
    if (path == "-") {
        const int status = zil::runScript(std::cin, std::cout, std::cerr);
        // Standard input reports a read error only through its C stream.
        if (status == 0 && std::ferror(stdin)) {
            std::cerr << "error: the script cannot be read whole from standard input\n";
            return 2;
        }
        return status;
    }
    std::ifstream in(path);
    if (!in) {
        // The reason is the errno that the failed open left, as strerror text.
        std::cerr << "error: cannot open script " << path << " (" << std::strerror(errno) << ")\n";
        return 2;
    }
    return zil::runScript(in, std::cout, std::cerr);
}
