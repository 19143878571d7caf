// The hall's lobby parts on their own: the table view's seats under the mouse (a
// double-click sits only on a free seat), and a server that cannot be reached said in
// words, whether nothing listens or something listens and never answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTcpServer>

#include "hall/lobby_link.h"
#include "hall/tables_view.h"

namespace {

namespace lb = wire::lobby;

void mouse(QWidget& w, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

TEST(LobbyView, ADoubleClickSitsOnAFreeSeatOnly) {
    std::map<std::uint32_t, lb::TableEntry> tables;
    for (std::uint32_t id : {4u, 9u}) {
        lb::TableEntry& e = tables[id];
        e.id = id;
        e.name = id == 4 ? "Friday" : "周五";
        e.isPrivate = id == 9;
        e.botsFill = true;
        e.seats = {lb::SeatKind::kPerson, lb::SeatKind::kFree, lb::SeatKind::kReserved,
                   lb::SeatKind::kBot,    lb::SeatKind::kFree, lb::SeatKind::kFree};
        e.accounts = {"ann", "", "bea", "bot4s3", "", ""};
    }
    TablesView view;
    view.resize(TablesView::kCellW * 2, TablesView::kCellH);
    view.setTables(&tables);
    std::vector<std::pair<std::uint32_t, int>> sits;
    view.onSit = [&](std::uint32_t t, int seat) { sits.push_back({t, seat}); };
    struct Case {
        int table, seat;
        bool sits;
    } cases[] = {
        {0, 1, true},  {0, 0, false}, {0, 2, false},  // a person, a reservation
        {0, 3, false}, {1, 5, true},  {1, 4, true},   // a bot; the second table's free seats
    };
    for (const Case& c : cases) {
        sits.clear();
        mouse(view, QEvent::MouseButtonDblClick, view.seatRect(c.table, c.seat).center());
        ASSERT_EQ(sits.size(), c.sits ? 1u : 0u) << c.table << " " << c.seat;
        if (c.sits) {
            EXPECT_EQ(sits[0], std::make_pair(c.table ? 9u : 4u, c.seat));
        }
    }
    // A click selects the table under it, its seats or its middle alike.
    mouse(view, QEvent::MouseButtonPress, view.cell(1).center());
    EXPECT_EQ(view.selected(), 9u);
    mouse(view, QEvent::MouseButtonPress, view.seatRect(0, 3).center());
    EXPECT_EQ(view.selected(), 4u);
    // No seat of one table reaches into the other's cell.
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(view.cell(0).contains(view.seatRect(0, k))) << k;
    QDir().mkpath(QString(DRAVIK_BINARY_DIR) + "/snapshots");
    EXPECT_TRUE(view.grab().save(QString(DRAVIK_BINARY_DIR) + "/snapshots/lobby-view.png"));
}

// Runs the event loop until the link says something that is not "connecting".
QString stateAfter(LobbyLink& link, const QString& host, int port, int ms,
                   const QString& account = "ann") {
    QString said;
    bool ok = true;
    link.onState = [&](const QString& text, bool good) {
        said = text;
        ok = good;
    };
    link.open(host, port, account);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && (said.isEmpty() || said.startsWith(QString::fromUtf8("正在连接"))))
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(ok) << said.toStdString();
    return said;
}

TEST(LobbyView, AServerThatCannotBeReachedIsSaidInWords) {
    LobbyLink link;
    int closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    EXPECT_TRUE(
        stateAfter(link, "127.0.0.1", closedPort, 3000).contains(QString::fromUtf8("拒绝连接")));

    // Something listens but never answers the hello (not a lobby, or a stuck one).
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString said =
        stateAfter(link, "127.0.0.1", silent.serverPort(), LobbyLink::kAnswerMs + 3000);
    EXPECT_TRUE(said.contains(QString::fromUtf8("没有回应"))) << said.toStdString();

    // An account the server would refuse is said before any connection is tried.
    EXPECT_TRUE(stateAfter(link, "127.0.0.1", silent.serverPort(), 1000, QString::fromUtf8("安 妮"))
                    .contains(QString::fromUtf8("用户名")));
}

}  // namespace
