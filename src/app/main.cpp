// The tombola binary: parses the flags, opens the settings store, builds the
// engine and either runs a scenario script or the app itself.

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_runtime.hpp"
#include "app/cli_options.hpp"
#include "app/record_cli.hpp"

int main(int argc, char** argv) {
    using namespace tombola;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto code = app::RecordCli::run(args)) return *code;
    app::CliResult cli = app::parseCli(args);
    if (!cli.error.empty()) {
        std::fprintf(stderr, "tombola: %s\n%s\n", cli.error.c_str(), app::usageLine());
        return 2;
    }
    const app::CliOptions& o = cli.options;
    if (o.help) {
        std::printf("%s\n       %s\n       %s\n", app::usageLine(),
                    app::RecordCli::exportUsage() + 7, app::RecordCli::verifyUsage() + 7);
        return 0;
    }
    if (o.version) {
        std::printf("tombola %s (%s)\n", TOMBOLA_VERSION, TOMBOLA_PLATFORM);
        return 0;
    }
    return app::runApp(o);
}
