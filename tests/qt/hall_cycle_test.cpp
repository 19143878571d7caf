// The hall cycle between real processes: the hall stand-in starts the client, the
// client plays at the reference server, leaves by its exit dialog and is seated again
// by the hall's connect-again (22), three times, all in one client process. The test
// drives the hall through its standard input; the hall passes the client's automation
// commands on ("client click FORM CONTROL INDEX").
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <set>

#include "process_util.h"
#include "reference_server.h"

namespace {

// The process holding the TCP socket whose own end is `localPort` and whose other
// end is `remotePort` on this machine; 0 when there is none.
qint64 socketOwner(int localPort, int remotePort) {
    QString inode;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(table);
        if (!f.open(QIODevice::ReadOnly)) continue;
        f.readLine();  // the heading
        while (!f.atEnd()) {
            const QStringList w = QString::fromLatin1(f.readLine()).simplified().split(' ');
            if (w.size() < 10) continue;
            bool ok1 = false, ok2 = false;
            const int local = w[1].section(':', 1).toInt(&ok1, 16);
            const int remote = w[2].section(':', 1).toInt(&ok2, 16);
            if (ok1 && ok2 && local == localPort && remote == remotePort) inode = w[9];
        }
    }
    if (inode.isEmpty()) return 0;
    const QString want = "socket:[" + inode + "]";
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const qint64 id = pid.toLongLong(&numeric);
        if (!numeric) continue;
        QDir fds("/proc/" + pid + "/fd");
        for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
            char target[128];
            const ssize_t n =
                ::readlink(fds.filePath(fd).toLocal8Bit().constData(), target, sizeof target - 1);
            if (n > 0 && QString::fromLatin1(target, n) == want) return id;
        }
    }
    return 0;
}

// The parent of a process, from /proc/PID/stat (the field after the state).
qint64 parentOf(qint64 pid) {
    QFile f(QString("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QString stat = QString::fromLatin1(f.readAll());
    return stat.mid(stat.lastIndexOf(')') + 2).section(' ', 1, 1).toLongLong();
}

class HallCycle : public ::testing::Test {
  protected:
    QTemporaryDir bus, home;
    ReferenceServer server;
    QProcess hall;
    QString out;  // what the hall and the client printed so far

    void TearDown() override {
        server.read();
        readHall();
        if (HasFailure()) {
            QDir().mkpath(QString(DRAVIK_BINARY_DIR) + "/snapshots");
            QFile log(QString(DRAVIK_BINARY_DIR) + "/snapshots/" + currentTestName() + ".hall.log");
            if (log.open(QIODevice::WriteOnly)) log.write(out.toUtf8());
            ADD_FAILURE() << "hall and client output:\n"
                          << out.right(6000).toStdString() << "\nserver events (last 60):\n"
                          << server.log.mid(std::max<qsizetype>(0, server.log.size() - 60))
                                 .join('\n')
                                 .toStdString();
        }
        if (hall.state() != QProcess::NotRunning) {
            hall.write("quit\n");
            if (!hall.waitForFinished(5000)) hall.kill();
            hall.waitForFinished();
        }
    }

    void readHall() { out += QString::fromUtf8(hall.readAll()); }

    // Runs until `done` or the time is up, reading both logs as they come; `step`
    // every 150 ms.
    bool waitFor(const std::function<bool()>& done, int ms,
                 const std::function<void()>& step = {}) {
        QElapsedTimer t, sinceStep;
        t.start();
        sinceStep.start();
        for (;;) {
            server.read();
            readHall();
            if (done()) return true;
            if (t.elapsed() > ms) return false;
            if (step && sinceStep.elapsed() >= 150) {
                step();
                sinceStep.restart();
            }
            hall.waitForReadyRead(20);
            server.process.waitForReadyRead(20);
        }
    }

    // The server's event lines from index `from` on that contain `what`.
    QStringList linesSince(qsizetype from, const QString& what) const {
        QStringList found;
        for (qsizetype i = from; i < server.log.size(); ++i)
            if (server.log[i].contains(what)) found << server.log[i];
        return found;
    }

    // An automation command to the client through the hall, and the client's answer
    // (empty when none came): the first answer after it that names the same window
    // and control, so answers to earlier commands still on their way do not count.
    QString command(const QString& line) {
        const QString object = line.section(' ', 1);
        qsizetype at = out.size();
        hall.write(("client " + line + "\n").toUtf8());
        QString answer;
        waitFor(
            [&] {
                for (;;) {
                    const qsizetype a = out.indexOf("automation: ", at);
                    const qsizetype end = a < 0 ? -1 : out.indexOf('\n', a);
                    if (end < 0) return false;
                    at = end;
                    const QString text = out.mid(a + 12, end - a - 12).trimmed();
                    if (text.section(':', 0, 0).endsWith(object)) {
                        answer = text;
                        return true;
                    }
                }
            },
            5000);
        return answer;
    }

    // A click on the client's control; a control that is not yet shown (the table
    // still filling, the dialog not yet up) is tried again.
    bool click(const QString& what, int ms = 10000) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            const QString answer = command("click " + what);
            if (answer.startsWith("clicked")) return true;
            if (answer.isEmpty()) return false;  // the client did not answer
            waitFor([] { return false; }, 300);
        }
        return false;
    }
};

// Sit (入座), 开始, the round played by clicking 提示 and 出牌 (the countdown answering
// what the clicks miss), 退出 and its dialog's OK, back in the hall; then 入座 again, which is the
// hall's 22 to the same client, three tables in all. The server saw three logins, each over a
// connection of the one client process the hall started.
TEST_F(HallCycle, OneClientProcessSitsPlaysLeavesAndSitsAgainThreeTimes) {
    const int port =
        server.start({"--seed", "7", "--turn-seconds", "1", "--simple"}, currentTestName());
    ASSERT_GT(port, 0);
    QProcessEnvironment env = testEnvironment(bus.path());
    env.insert("DRAVIK_HOME", home.path());
    env.insert("DRAVIK_SCREEN", "1024x768");
    env.insert("DRAVIK_CAMERA", "none");
    hall.setProcessEnvironment(env);
    hall.setProcessChannelMode(QProcess::MergedChannels);
    hall.start(treeBinary("dravik-hall"),
               {"--server", QString("127.0.0.1:%1").arg(port), "--user", "me"});
    ASSERT_TRUE(hall.waitForStarted());

    std::set<qint64> loginProcesses;
    for (int table = 1; table <= 3; ++table) {
        SCOPED_TRACE(testing::Message() << "table " << table);
        const qsizetype from = server.log.size();
        const qsizetype hallFrom = out.size();
        // The first 入座 starts the client; later ones are the hall's 22 to it.
        hall.write("sit\n");
        ASSERT_TRUE(waitFor([&] { return !linesSince(from, "human me").isEmpty(); }, 20000))
            << "not seated";
        const QStringList logins = linesSince(from, "login me from ");
        ASSERT_EQ(logins.size(), 1);
        const int clientPort = logins[0].section(':', -1).toInt();
        const qint64 owner = socketOwner(clientPort, port);
        EXPECT_NE(owner, 0) << logins[0].toStdString();
        loginProcesses.insert(owner);
        const QString seat =
            linesSince(from, "human me")[0].section(" human", 0, 0).section(' ', -1);

        // Seated: the hall heard the login (771) and the table window is up again.
        ASSERT_TRUE(waitFor([&] { return out.indexOf("recv 771", hallFrom) >= 0; }, 10000));
        waitFor([] { return false; }, 1000);
        ASSERT_TRUE(click("MainForm AnNiu 2"));  // 开始
        ASSERT_TRUE(
            waitFor([&] { return !linesSince(from, "seat " + seat + " ready").isEmpty(); }, 10000))
            << "开始 sent no ready request";
        ASSERT_TRUE(waitFor([&] { return out.indexOf("recv 1127", hallFrom) >= 0; }, 30000))
            << "the hall never heard of the deal";
        // The player at the mouse: 不叫 to a decision, 提示 and then 出牌 on a turn (the
        // hint passes where nothing beats the table); whatever is not up is refused.
        // What he misses, the countdown answers.
        const auto player = [&] {
            hall.write(
                "client click MainForm OperationNotP 1\n"
                "client click MainForm Operation 1\n"
                "client click MainForm Operation 0\n");
        };
        ASSERT_TRUE(
            waitFor([&] { return !linesSince(from, "round 1 over").isEmpty(); }, 180000, player))
            << "the round did not end";
        EXPECT_TRUE(linesSince(from, "seat " + seat + " refused play").isEmpty());
        EXPECT_FALSE(linesSince(from, "seat " + seat + " plays").isEmpty());
        EXPECT_GT(out.mid(hallFrom).count("automation: clicked MainForm Operation 1"), 0)
            << "no turn answered by the mouse";

        // Should three turns in a row have run out, the player counts as away and the
        // table window went down; he brings it back from the task bar.
        ASSERT_EQ(command("restore MainForm"), "restored MainForm");
        const qsizetype leaveFrom = out.size();
        ASSERT_TRUE(click("MainForm AnNiu 8"));  // 退出
        ASSERT_TRUE(click("frmExit pbCloseMe"));
        ASSERT_TRUE(
            waitFor([&] { return !linesSince(from, "seat " + seat + " leaves").isEmpty(); }, 10000))
            << "no leave packet";
        ASSERT_TRUE(waitFor(
            [&] {
                return out.indexOf(QString("recv %1 %2 0").arg(0x0112).arg(0xF120), leaveFrom) >= 0;
            },
            10000))
            << "the hall was not brought back";
        EXPECT_EQ(command("click MainForm AnNiu 2"),
                  "cannot click MainForm AnNiu 2: the window is not shown")
            << "the table window went down";
    }
    EXPECT_EQ(server.count("login me from "), 3);
    ASSERT_EQ(loginProcesses.size(), 1u) << "the logins came from different processes";
    const qint64 client = *loginProcesses.begin();
    EXPECT_EQ(parentOf(client), hall.processId()) << "the hall's own client";
    EXPECT_EQ(::kill(static_cast<pid_t>(client), 0), 0) << "the client is still running";
    EXPECT_EQ(out.count(QString::fromUtf8("启动客户端")), 1);
    EXPECT_FALSE(out.contains(QString::fromUtf8("客户端已结束")));
}

}  // namespace
