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

#include "hall_driver.h"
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
    HallDriver driver{server};
    QProcess& hall = driver.hall;
    QString& out = driver.out;

    void TearDown() override {
        if (HasFailure()) driver.report(currentTestName());
        driver.stop();
    }
    bool waitFor(const std::function<bool()>& done, int ms,
                 const std::function<void()>& step = {}) {
        return driver.waitFor(done, ms, step);
    }
    QStringList linesSince(qsizetype from, const QString& what) const {
        return driver.linesSince(from, what);
    }
    QString command(const QString& line) { return driver.command(line); }
    bool click(const QString& what, int ms = 10000) { return driver.click(what, ms); }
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
    driver.start(env, {"--server", QString("127.0.0.1:%1").arg(port), "--user", "me"});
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
