// Program entry: parses the command line and runs the game.
#include <iostream>

#include "app/driver.hpp"
#include "app/options.hpp"

int main(int argc, char** argv) {
    const tl::ParsedOptions parsed = tl::parseOptions(argc, argv);
    if (parsed.exitCode) {
        (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return *parsed.exitCode;
    }
    return tl::runGame(parsed.options, std::cout, std::cerr);
}
