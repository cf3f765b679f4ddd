#include <fstream>
#include <iostream>
#include <string>

#include "app/process_setup.h"
#include "app/script_driver.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zil_driver SCRIPT   (or - for standard input)\n";
        return 2;
    }
    zil::letOversizedWritesFail();
    const std::string path = argv[1];
    if (path == "-") return zil::runScript(std::cin, std::cout, std::cerr);
    std::ifstream in(path);
    if (!in) {
        std::cerr << "error: cannot open script " << path << "\n";
        return 2;
    }
    return zil::runScript(in, std::cout, std::cerr);
}
