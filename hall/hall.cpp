#include "hall.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <iostream>

#include "create_dialog.h"
#include "platform/data_folder.h"
#include "record/record_folder.h"

namespace lb = wire::lobby;

namespace {

// A table as one line on standard output, for scripts and tests: its seats (an account,
// "?account" reserved, "*bot*", "-" free), its watchers, whether a game is on, its name.
QString tableLine(const lb::TableEntry& e) {
    QStringList seats;
    for (int k = 0; k < 6; ++k) {
        const QString a = QString::fromStdString(e.accounts[k]);
        switch (e.seats[k]) {
            case lb::SeatKind::kFree:
                seats << "-";
                break;
            case lb::SeatKind::kPerson:
                seats << a;
                break;
            case lb::SeatKind::kBot:
                seats << "*bot*";
                break;
            case lb::SeatKind::kReserved:
                seats << "?" + a;
                break;
        }
    }
    return QString("lobby table %1 seats %2 watchers %3 %4 %5")
        .arg(e.id)
        .arg(seats.join(' '))
        .arg(e.watchers)
        .arg(e.gameOn ? "playing" : "waiting")
        .arg(QString::fromStdString(e.name));
}

}  // namespace

Hall::Hall(QString caption, QString tableCaption, QString clientPath)
    : caption_(std::move(caption)),
      tableCaption_(std::move(tableCaption)),
      clientPath_(std::move(clientPath)) {
    setWindowTitle(caption_);
    build();
    lobby_.onState = [this](const QString& text, bool ok) {
        lobbyState_->setText(text);
        lobbyState_->setStyleSheet(ok ? "color: #a8e0a0;" : "color: #ffb080;");
        note("lobby: " + text);
    };
    lobby_.onChanged = [this] { tablesChanged(); };
    lobby_.onListed = [this] {
        if (joinWhenListed_) join();
    };
    lobby_.onAnswer = [this](const lb::Answer& a) { answered(a); };
    bus_.onMessage = [this](std::uint32_t m, std::uint32_t w, std::uint32_t l) {
        received(m, w, l);
    };
    if (!bus_.open(caption_.toStdString()))
        note(QString::fromUtf8("无法打开大厅窗口端点 %1").arg(caption_));
    // Is a game on? Asked every five seconds while the client runs.
    auto* query = new QTimer(this);
    QObject::connect(query, &QTimer::timeout, [this] {
        if (clientRunning()) bus_.send(tableTarget().toStdString(), 1125, 0, 0);
    });
    query->start(5000);
}

void Hall::build() {
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QString::fromUtf8("Dravik 大厅"));
    title->setStyleSheet("font-size: 18px; font-weight: bold; color: #f2d27a;");
    layout->addWidget(title);
    auto* row = new QHBoxLayout;
    server_ = new QLineEdit;
    user_ = new QLineEdit;
    row->addWidget(new QLabel(QString::fromUtf8("服务器")));
    row->addWidget(server_);
    row->addWidget(new QLabel(QString::fromUtf8("用户名")));
    row->addWidget(user_);
    auto* connect = new QPushButton(QString::fromUtf8("连接"));
    row->addWidget(connect);
    layout->addLayout(row);
    lobbyState_ = new QLabel;
    layout->addWidget(lobbyState_);
    tables_ = new TablesView;
    tables_->setTables(&lobby_.tables());
    auto* scroll = new QScrollArea;
    scroll->setWidget(tables_);
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(TablesView::kCellH + 8);
    layout->addWidget(scroll, 3);
    auto* actions = new QHBoxLayout;
    auto* create = new QPushButton(QString::fromUtf8("新建牌桌"));
    auto* watch = new QPushButton(QString::fromUtf8("旁观"));
    auto* sit = new QPushButton(QString::fromUtf8("快速入座"));
    sit->setToolTip(QString::fromUtf8("服务器自己的牌桌，有空座就坐"));
    actions->addWidget(create);
    actions->addWidget(watch);
    actions->addWidget(sit);
    actions->addStretch();
    actions->addWidget(new QLabel(QString::fromUtf8("双击空座入座")));
    layout->addLayout(actions);
    status_ = new QLabel;
    status_->setStyleSheet("font-size: 14px; color: #f2d27a;");
    layout->addWidget(status_);
    showStatus(QString::fromUtf8("客户端未运行"));
    auto* posts = new QHBoxLayout;
    for (int m : {22, 771, 1024, 1125}) {
        auto* b = new QPushButton(QString::fromUtf8("发送 %1").arg(m));
        QObject::connect(b, &QPushButton::clicked, [this, m] { post(m); });
        posts->addWidget(b);
    }
    layout->addLayout(posts);
    log_ = new QListWidget;
    log_->setMaximumHeight(110);
    layout->addWidget(log_);
    auto* recordsRow = new QHBoxLayout;
    recordsRow->addWidget(new QLabel(QString::fromUtf8("牌桌录像（双击回放）")));
    auto* refresh = new QPushButton(QString::fromUtf8("刷新"));
    recordsRow->addWidget(refresh);
    layout->addLayout(recordsRow);
    records_ = new QListWidget;
    records_->setMaximumHeight(90);
    layout->addWidget(records_);
    QObject::connect(refresh, &QPushButton::clicked, [this] { listRecords(); });
    QObject::connect(records_, &QListWidget::itemDoubleClicked, [this](QListWidgetItem* item) {
        replay(item->data(Qt::UserRole).toString());
    });
    listRecords();
    setStyleSheet("background: #0b3d1e; color: #e8e0c0;");
    resize(940, 760);
    QObject::connect(connect, &QPushButton::clicked, [this] { connectLobby(); });
    QObject::connect(sit, &QPushButton::clicked, [this] { launch(false); });
    QObject::connect(create, &QPushButton::clicked, [this] { createTable(); });
    QObject::connect(watch, &QPushButton::clicked, [this] { watchSelected(); });
    tables_->onSit = [this](std::uint32_t table, int seat) {
        auto it = lobby_.tables().find(table);
        if (it == lobby_.tables().end()) return;
        const QString password = passwordFor(it->second);
        if (it->second.isPrivate && password.isEmpty()) return;
        reserve(table, seat, false, password);
    };
}

void Hall::connectLobby() {
    const QStringList hp = server_->text().split(':');
    lobby_.open(hp.value(0, "127.0.0.1"), hp.value(1, "24680").toInt(), user_->text());
}

QString Hall::passwordFor(const lb::TableEntry& e) {
    if (!e.isPrivate) return {};
    return QInputDialog::getText(
        this, QString::fromUtf8("私密牌桌"),
        QString::fromUtf8("“%1”的密码").arg(QString::fromStdString(e.name)), QLineEdit::Password);
}

void Hall::sitDown() {
    if (!target_) {
        launch(false);
        return;
    }
    if (!lobby_.ready()) {
        joinWhenListed_ = true;
        note(QString::fromUtf8("等大厅连上后入座"));
        return;
    }
    join();
}

void Hall::join() {
    joinWhenListed_ = false;
    const lb::TableEntry* e = lobby_.find(target_->table);
    if (!e) {
        lb::Request r;
        r.code = lb::Code::kCreate;
        r.name = target_->table.toStdString();
        r.password = target_->password.toStdString();
        r.botsFill = true;
        createdForTarget_ = true;
        lobby_.send(r);
        return;
    }
    int seat = target_->seat;
    for (int k = 0; seat < 0 && k < 6; ++k)
        if (e->seats[k] == lb::SeatKind::kFree) seat = k;
    reserve(e->id, std::max(seat, 0), target_->watch, target_->password);
}

void Hall::reserve(std::uint32_t table, int seat, bool watch, const QString& password) {
    lb::Request r;
    r.code = watch ? lb::Code::kWatch : lb::Code::kSit;
    r.table = table;
    r.seat = seat;
    r.password = password.toStdString();
    lobby_.send(r);
}

void Hall::answered(const lb::Answer& a) {
    std::cout << "lobby answer " << int(a.to) << " " << int(a.result) << " table " << a.table
              << std::endl;
    if (a.result != lb::Result::kOk) {
        note(QString::fromUtf8("大厅：%1").arg(resultText(a.result)));
        showStatus(resultText(a.result));
        createdForTarget_ = false;
        return;
    }
    if (a.to == lb::Code::kCreate) {
        tables_->select(a.table);
        if (createdForTarget_) {
            createdForTarget_ = false;
            reserve(a.table, std::max(target_->seat, 0), target_->watch, target_->password);
        }
        return;
    }
    launch(a.to == lb::Code::kWatch);
}

void Hall::tablesChanged() {
    tables_->setTables(&lobby_.tables());
    for (const auto& [id, e] : lobby_.tables()) {
        const QString line = tableLine(e);
        if (printed_[id] == line) continue;
        printed_[id] = line;
        std::cout << line.toStdString() << std::endl;
    }
    for (auto it = printed_.begin(); it != printed_.end();) {
        if (lobby_.tables().count(it->first)) {
            ++it;
            continue;
        }
        std::cout << "lobby table " << it->first << " gone" << std::endl;
        it = printed_.erase(it);
    }
}

void Hall::watchSelected() {
    auto it = lobby_.tables().find(tables_->selected());
    if (it == lobby_.tables().end()) {
        note(QString::fromUtf8("先点选一张牌桌"));
        return;
    }
    const QString password = passwordFor(it->second);
    if (it->second.isPrivate && password.isEmpty()) return;
    reserve(it->first, 0, true, password);
}

void Hall::createTable() {
    CreateDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (auto r = dialog.request()) lobby_.send(*r);
}

// A client that went back to the hall is sent to a table again (22); otherwise a new
// client starts, with the spectator's line (no final '$') to watch.
void Hall::launch(bool watch) {
    if (clientRunning()) {
        if (watch != clientWatches_) {
            note(QString::fromUtf8("请先关闭牌桌窗口：旁观和入座用不同的客户端"));
            return;
        }
        post(22);
        showStatus(QString::fromUtf8("再次入座…"));
        return;
    }
    const QStringList hp = server_->text().split(':');
    const QString host = hp.value(0, "127.0.0.1");
    const QString port = hp.value(1, "24680");
    QString line;
    if (watch) {
        line = QString("%1$%2$%3$%4$%5$0")
                   .arg(user_->text(), key, host, port, QString::fromUtf8("旁观"));
    } else {
        // name$key$host$port$location$mode$proxy$pport$puser$ppass$custom$hall$table$
        line = QString("%1$%2$%3$%4$%5$0$$0$$$")
                   .arg(user_->text(), key, host, port, QString::fromUtf8("本地牌桌"));
        if (!tableCaption_.isEmpty())
            line += QString("1$%1$%2$").arg(caption_, tableCaption_);
        else
            line += "0$$$";
    }
    auto* proc = new QProcess(this);
    proc->setProcessChannelMode(QProcess::ForwardedChannels);
    proc->start(clientPath_, QStringList{line});
    client_ = proc;
    clientWatches_ = watch;
    note(QString::fromUtf8("启动客户端: %1").arg(line));
    QObject::connect(proc, &QProcess::finished, [this](int code, QProcess::ExitStatus) {
        note(QString::fromUtf8("客户端已结束，状态 %1").arg(code));
        showStatus(QString::fromUtf8("客户端未运行"));
        listRecords();
    });
    showStatus(QString::fromUtf8("客户端启动中"));
}

// The client's records folder: in its data folder, which is its program folder
// (DRAVIK_HOME, else the client's own folder) when that can be written.
QString Hall::recordsFolder() const {
    QString home = qEnvironmentVariable("DRAVIK_HOME");
    if (home.isEmpty()) home = QFileInfo(clientPath_).absolutePath();
    return QString::fromStdString(platform::dataFolderFor(home.toStdString())) + "/" +
           record::kFolderName;
}

// The client ends with the hall (QProcess kills it) without telling its end to a
// window half gone: its finished handler reads the hall's lists, which the widget's
// destructor deletes before the process, a child too, is killed.
Hall::~Hall() {
    if (client_) client_->disconnect();
}

// One line per recorded table, newest first: its date, time and room, read from the
// file's name ("20261211-213005-room.drec").
void Hall::listRecords() {
    records_->clear();
    const auto files = record::listRecords(recordsFolder().toStdString());
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        const QString path = QString::fromStdString(*it);
        const QString name = QFileInfo(path).completeBaseName();
        QString text = name;
        if (name.size() >= 15 && name[8] == '-')
            text = QString("%1-%2-%3 %4:%5:%6 %7")
                       .arg(name.mid(0, 4), name.mid(4, 2), name.mid(6, 2), name.mid(9, 2),
                            name.mid(11, 2), name.mid(13, 2), name.mid(16));
        auto* item = new QListWidgetItem(text, records_);
        item->setData(Qt::UserRole, path);
    }
}

void Hall::replay(const QString& path) {
    auto* proc = new QProcess(this);
    proc->setProcessChannelMode(QProcess::ForwardedChannels);
    proc->start(clientPath_, QStringList{"--replay", path});
    note(QString::fromUtf8("回放: %1").arg(path));
    QObject::connect(proc, &QProcess::finished, proc, &QObject::deleteLater);
}

// A line for the client's standard input (its automation commands).
void Hall::toClient(const QString& line) {
    if (!clientRunning()) {
        note(QString::fromUtf8("客户端未运行"));
        return;
    }
    client_->write((line + "\n").toUtf8());
}

void Hall::post(std::uint32_t m) {
    const QString target = tableTarget();
    bool ok = bus_.send(target.toStdString(), m, 0, 0);
    note(QString("post %1 to %2: %3").arg(m).arg(target).arg(ok ? "ok" : "no such window"));
}

QString Hall::tableTarget() const {
    return tableCaption_.isEmpty() || clientWatches_ ? QString("dravik") : tableCaption_;
}

void Hall::showStatus(const QString& text) {
    status_->setText(QString::fromUtf8("客户端：%1").arg(text));
}

// What the client's messages say of it.
void Hall::statusFrom(std::uint32_t m, std::uint32_t w) {
    if (m == platform::WM_SYSCOMMAND) {
        // The client restores the hall when it leaves a table (or loses it).
        if (w == platform::SC_RESTORE) {
            showStatus(QString::fromUtf8("已回到大厅，可再次入座"));
            listRecords();  // the table just left is among them
        }
        if (w == platform::SC_MINIMIZE) showStatus(QString::fromUtf8("在牌桌上"));
        return;
    }
    static const std::pair<std::uint32_t, const char*> kStates[] = {
        {22, "连接服务器中"}, {771, "已登录"},      {1126, "已登录"},
        {1125, "游戏中"},     {1024, "未在游戏中"}, {1127, "已发牌"},
    };
    for (const auto& [msg, text] : kStates)
        if (m == msg) showStatus(QString::fromUtf8(text));
}

void Hall::received(std::uint32_t m, std::uint32_t w, std::uint32_t l) {
    if (m == 0) return;  // a look-up of the window, not a message
    statusFrom(m, w);
    QString line = QString("%1 recv %2 %3 %4")
                       .arg(QTime::currentTime().toString("HH:mm:ss.zzz"))
                       .arg(m)
                       .arg(w)
                       .arg(l);
    std::cout << line.toStdString() << std::endl;
    log_->addItem(line);
    log_->scrollToBottom();
    // Logged in at a table: its window comes up. The client brings it up by itself only
    // when the table is full, and a client the hall sent back (22) to a lobby table that
    // is still filling would stay on the task bar.
    if (m == 771)
        bus_.send(tableTarget().toStdString(), platform::WM_SYSCOMMAND, platform::SC_RESTORE, 0);
    if (m == platform::WM_SYSCOMMAND && w == platform::SC_RESTORE) showNormal();
    if (m == platform::WM_SYSCOMMAND && w == platform::SC_MINIMIZE) showMinimized();
}

void Hall::note(const QString& s) {
    std::cout << QTime::currentTime().toString("HH:mm:ss.zzz").toStdString() << " "
              << s.toStdString() << std::endl;
    log_->addItem(s);
    log_->scrollToBottom();
}
