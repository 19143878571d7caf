#pragma once
// The hall window: the lobby of the server's tables (lobby_link.h, tables_view.h), the
// client it starts at a table with the launch line (the spectator's line to watch),
// the messages between the two, and the list of recorded tables.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QWidget>
#include <map>
#include <optional>

#include "lobby_link.h"
#include "platform/qt/qt_hall_bus.h"
#include "tables_view.h"

class Hall : public QWidget {
  public:
    Hall(QString caption, QString tableCaption, QString clientPath);
    ~Hall() override;

    void setServer(const QString& s) { server_->setText(s); }
    void setUser(const QString& s) { user_->setText(s); }
    QString key = "key";

    // Where a script's 入座 goes: a table by name (created, bots filling, when there is
    // none), a seat or watching, and the table's password.
    struct Target {
        QString table, password;
        int seat = -1;  // -1 with `watch` false: any free seat
        bool watch = false;
    };
    void setTarget(const Target& t) { target_ = t; }

    void connectLobby();
    // 入座: to the target table when there is one (a reservation first), else the
    // server's own tables; a client that went back to the hall goes again (22).
    void sitDown();
    void toClient(const QString& line);
    void post(std::uint32_t m);

  private:
    void build();
    void join();
    void reserve(std::uint32_t table, int seat, bool watch, const QString& password);
    void answered(const wire::lobby::Answer& a);
    void tablesChanged();
    void watchSelected();
    void createTable();
    void launch(bool watch);
    QString recordsFolder() const;
    void listRecords();
    void replay(const QString& path);
    QString tableTarget() const;
    bool clientRunning() const { return client_ && client_->state() != QProcess::NotRunning; }
    void showStatus(const QString& text);
    void statusFrom(std::uint32_t m, std::uint32_t w);
    void received(std::uint32_t m, std::uint32_t w, std::uint32_t l);
    void note(const QString& s);
    QString passwordFor(const wire::lobby::TableEntry& e);

    QString caption_, tableCaption_, clientPath_;
    QLineEdit* server_;
    QLineEdit* user_;
    QListWidget* log_;
    QLabel* status_;
    QLabel* lobbyState_;
    QListWidget* records_;
    TablesView* tables_;
    QProcess* client_ = nullptr;
    bool clientWatches_ = false;
    platform::QtHallBus bus_;
    LobbyLink lobby_;
    std::optional<Target> target_;
    bool joinWhenListed_ = false;
    bool createdForTarget_ = false;
    std::map<std::uint32_t, QString> printed_;  // each table's line as last printed
};
