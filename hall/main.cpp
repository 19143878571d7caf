// dravik-hall: the stand-in for the game hall, and the lobby of the reference server's
// tables. It owns the hall window (caption "Brenmoor" unless told otherwise), lists the
// server's tables with their seats (docs/LOBBY.md), reserves a seat or a watching place
// and starts the client with a launch line built from the server address and the user
// name (the spectator's line to watch), shows every message it receives with the time,
// minimises and restores itself on the client's system commands, and posts 22, 771,
// 1024 or 1125 to the client on request. It shows the client's state as its messages
// tell it, asks it every few seconds whether a game is on (1125), and its 入座 seats a
// client that went back to the hall again (22) instead of starting another one. It
// lists the tables the client recorded (newest first); a double-click replays one
// (`dravik --replay FILE`).
//
// Options: --client PATH   the client program (default: dravik beside this one)
//          --server H:P    the game server (default 127.0.0.1:24680)
//          --user NAME     the account name (default player1)  --key KEY
//          --caption TEXT  the hall window's caption (custom captions when given
//                          with --table-caption)
//          --table-caption TEXT
//          --table NAME    入座 goes to this table of the lobby (created, bots filling,
//                          when there is none)  --password P  --seat N (1..6) | --watch
//          --sit           入座 at once
// Standard input takes lines "post N" (N one of 22, 771, 1024, 1125), "sit" (入座),
// "client LINE" (LINE goes to the client's standard input: with DRAVIK_AUTOMATION=1
// the client takes "click FORM CONTROL [INDEX]" there) and "quit"; every received
// message is printed as "HH:MM:SS.mmm recv MSG WPARAM LPARAM", every table of the
// lobby as "lobby table ID seats ..." when it changes, every lobby answer as "lobby
// answer CODE RESULT table ID"; the client's own output passes through.
#include <unistd.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QSocketNotifier>
#include <cstdio>
#include <string>

#include "dravik_version.h"
#include "hall.h"
#include "platform/qt/qt_render.h"

int main(int argc, char** argv) {
    // Before the toolkit, which needs a display.
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::printf("dravik-hall %s\n", dravik::kVersion);
        return 0;
    }
    QApplication app(argc, argv);
    platform::installFonts();
    QCommandLineParser p;
    p.addOption(
        {"client", "client program", "path", QCoreApplication::applicationDirPath() + "/dravik"});
    p.addOption({"server", "game server host:port", "address", "127.0.0.1:24680"});
    p.addOption({"user", "account name", "name", "player1"});
    p.addOption({"key", "login key", "key", "key"});
    p.addOption({"caption", "hall window caption", "text", "Brenmoor"});
    p.addOption({"table-caption", "table window caption", "text", ""});
    p.addOption({"table", "the lobby's table to sit at or watch", "name", ""});
    p.addOption({"password", "the table's password", "password", ""});
    p.addOption({"seat", "the seat, 1..6 (seats 1, 3, 5 and 2, 4, 6 are the teams)", "n", ""});
    p.addOption({"watch", "watch the table instead of sitting"});
    p.addOption({"sit", "sit (or watch) at once"});
    p.setApplicationDescription(
        "The game hall's stand-in and the lobby of the server's tables. Standard input takes: "
        "sit (入座), post N (22, 771, 1024 or "
        "1125 to the client), client LINE (to the client's standard input; with "
        "DRAVIK_AUTOMATION=1 the client takes 'click FORM CONTROL [INDEX]' and 'restore FORM'), "
        "quit.");
    p.addHelpOption();
    p.addOption({"version", "print the version and exit"});
    // --help prints the usage and exits 0; anything not understood prints one line
    // and the usage and exits 2.
    if (!p.parse(app.arguments()) || !p.positionalArguments().isEmpty()) {
        const QString what = p.errorText().isEmpty()
                                 ? "unexpected argument " + p.positionalArguments().value(0)
                                 : p.errorText();
        std::fprintf(stderr, "dravik-hall: %s\n%s", qPrintable(what), qPrintable(p.helpText()));
        return 2;
    }
    if (p.isSet("help")) {
        std::printf("%s", qPrintable(p.helpText()));
        return 0;
    }
    if (p.isSet("version")) {
        std::printf("dravik-hall %s\n", dravik::kVersion);
        return 0;
    }

    Hall hall(p.value("caption"), p.value("table-caption"), p.value("client"));
    hall.setServer(p.value("server"));
    hall.setUser(p.value("user"));
    hall.key = p.value("key");
    if (!p.value("table").isEmpty()) {
        Hall::Target t;
        t.table = p.value("table");
        t.password = p.value("password");
        t.watch = p.isSet("watch");
        bool ok = true;
        if (!p.value("seat").isEmpty()) t.seat = p.value("seat").toInt(&ok) - 1;
        if (!ok || t.seat < -1 || t.seat > 5) {
            std::fprintf(stderr, "dravik-hall: --seat takes 1..6\n");
            return 2;
        }
        hall.setTarget(t);
    }
    hall.show();
    hall.connectLobby();
    if (p.isSet("sit")) hall.sitDown();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;  // a line may come in pieces
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buf[256];
        ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(buf, n);
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            const QString verb = line.section(' ', 0, 0);
            if (verb == "post") hall.post(line.section(' ', 1, 1).toUInt());
            if (verb == "sit") hall.sitDown();
            if (verb == "client") hall.toClient(line.section(' ', 1));
            if (verb == "quit") app.quit();
        }
    });
    return app.exec();
}
