/*
 * Parses the command line and picks one way to run: print the help or the version, run the batch
 * test, or start the app. The value returned is the process's exit code; a bad command line gives
 * 2.
 */
#include <cstdio>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/PlatformFactory.h"
#include "play/StageBatchTest.h"

int main(int argc, char** argv) {
    CommandLine::Result parsed = CommandLine::Parse(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "boardwright: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.showHelp) {
        std::printf("%s", CommandLine::Usage().c_str());
        return 0;
    }
    if (parsed.options.showVersion) {
        std::printf("boardwright %s\n", BW_VERSION);
        return 0;
    }
    // Returns before an App is built; without a seed on the command line the batch uses 1.
    if (const auto& range = parsed.options.batchTest) {
        return StageBatchTest::Run(range->first, range->second, parsed.options.edit,
                                   parsed.options.seed.value_or(1));
    }
    App app(parsed.options, MakeServices(parsed.options));
    if (!app.Start()) {
        std::fprintf(stderr, "boardwright: %s\n", app.error().c_str());
        return app.startFailureCode();
    }
    return app.Run();
}
