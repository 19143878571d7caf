#pragma once
// The hall stand-in as a child process that a test drives through its standard
// input, as the hall cycle does: `sit` (入座), `client LINE` for the client's
// automation, `quit`. What the hall and its client print is kept in `out`; the
// reference server's event lines are read alongside.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <functional>

#include "process_util.h"
#include "reference_server.h"

class HallDriver {
  public:
    explicit HallDriver(ReferenceServer& server) : server_(server) {}
    ~HallDriver() { stop(); }

    void start(const QProcessEnvironment& env, const QStringList& args) {
        hall.setProcessEnvironment(env);
        hall.setProcessChannelMode(QProcess::MergedChannels);
        hall.start(treeBinary("dravik-hall"), args);
    }
    void stop() {
        if (hall.state() == QProcess::NotRunning) return;
        hall.write("quit\n");
        if (!hall.waitForFinished(5000)) hall.kill();
        hall.waitForFinished();
    }
    void write(const QString& line) { hall.write((line + "\n").toUtf8()); }
    void read() { out += QString::fromUtf8(hall.readAll()); }

    // On a failure: the hall's and the client's output beside the snapshots, and the
    // last of both logs in the failure message.
    void report(const QString& name) {
        server_.read();
        read();
        QDir().mkpath(QString(DRAVIK_BINARY_DIR) + "/snapshots");
        QFile log(QString(DRAVIK_BINARY_DIR) + "/snapshots/" + name + ".hall.log");
        if (log.open(QIODevice::WriteOnly)) log.write(out.toUtf8());
        ADD_FAILURE() << "hall and client output:\n"
                      << out.right(6000).toStdString() << "\nserver events (last 60):\n"
                      << server_.log.mid(std::max<qsizetype>(0, server_.log.size() - 60))
                             .join('\n')
                             .toStdString();
    }

    // Runs until `done` or the time is up, reading both logs as they come; `step`
    // every 150 ms.
    bool waitFor(const std::function<bool()>& done, int ms,
                 const std::function<void()>& step = {}) {
        QElapsedTimer t, sinceStep;
        t.start();
        sinceStep.start();
        for (;;) {
            server_.read();
            read();
            if (done()) return true;
            if (t.elapsed() > ms) return false;
            if (step && sinceStep.elapsed() >= 150) {
                step();
                sinceStep.restart();
            }
            hall.waitForReadyRead(20);
            server_.process.waitForReadyRead(20);
        }
    }
    void pause(int ms) {
        waitFor([] { return false; }, ms);
    }

    // The server's event lines from index `from` on that contain `what`.
    QStringList linesSince(qsizetype from, const QString& what) const {
        QStringList found;
        for (qsizetype i = from; i < server_.log.size(); ++i)
            if (server_.log[i].contains(what)) found << server_.log[i];
        return found;
    }

    // An automation command to the client through the hall, and the client's answer
    // (empty when none came): the first answer after it that names the same window
    // and control, so answers to earlier commands still on their way do not count.
    QString command(const QString& line) {
        const QString object = line.section(' ', 1);
        qsizetype at = out.size();
        write("client " + line);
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
            kAnswerMs);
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
            pause(300);
        }
        return false;
    }

    QProcess hall;
    QString out;  // what the hall and the client printed so far
    // How long a command's answer may take: the client answers between two of its own
    // steps, and on a loaded machine a step (a table's reset, a repaint) can be slow.
    static constexpr int kAnswerMs = 15000;

  private:
    ReferenceServer& server_;
};
