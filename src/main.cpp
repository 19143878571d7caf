// The table client: the hall starts it with the launch line as its arguments;
// `--replay FILE [--speed X] [--from N]` replays a recorded table instead.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/replay_session.h"
#include "dravik_version.h"
#include "platform/qt/qt_automation.h"
#include "platform/qt/qt_platform.h"
#include "resources/embedded_resources.h"

namespace {

bool automation() {
    const char* a = std::getenv("DRAVIK_AUTOMATION");
    return a && std::string(a) == "1";
}

}  // namespace

constexpr const char* kUsage =
    "usage: dravik 'ACCOUNT$KEY$HOST$PORT$ROOM$'   sit at a table (the hall's launch line)\n"
    "       dravik --replay FILE [--speed X] [--from N]   play a recorded table again\n"
    "       dravik --help | --version\n";

int main(int argc, char** argv) {
    // Before the toolkit, which needs a display.
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::printf("dravik %s\n", dravik::kVersion);
        return 0;
    }
    QApplication qapp(argc, argv);
    platform::QtPlatform qt;
    auto startSnapshots = [&] {
        if (const char* dir = std::getenv("DRAVIK_SNAPSHOT"); dir && *dir)
            qt.adapter.startSnapshots(dir);
    };
    // DRAVIK_AUTOMATION=1: a test clicks controls by commands on standard input.
    platform::QtAutomation automate(qt.windows, qt.adapter);
    if (automation()) automate.listen();
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Only the words "--help" and "--replay" are options: anything else is the
    // hall's launch line, whose first field (an account name) may well start with
    // "--" too.
    if (args.size() == 1 && args[0] == "--help") {
        std::printf("%s", kUsage);
        return 0;
    }
    if (auto replayArgs = app::parseReplayArguments(args)) {
        app::ReplaySession session(qt.platform(), resources::embeddedStore(),
                                   record::readRecordFile(replayArgs->path), *replayArgs,
                                   automation());
        session.printLine = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
        startSnapshots();
        platform::QtEventLoop::guard([&] { session.start(); });
        return qapp.exec();
    }
    if (std::getenv("DRAVIK_EXIT_ON_FIRST_PAINT")) qt.adapter.exitOnFirstPaint("MainForm");
    if (const char* file = std::getenv("DRAVIK_INPUT_LATENCY"); file && *file)
        qt.adapter.logInputLatency(file);
    app::Client client(qt.platform(), resources::embeddedStore());
    startSnapshots();
    // The window system hands over the command line as one text.
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    platform::QtEventLoop::guard([&] { client.start(line); });
    return qapp.exec();
}
