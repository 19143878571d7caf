#pragma once
// The hall's connection to the server's lobby (docs/LOBBY.md): it says hello with the
// user's account, keeps the table list as the server tells it, sends the user's
// requests and says in words why a server cannot be reached.
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <map>

#include "wire/lobby.h"

class LobbyLink : public QObject {
  public:
    LobbyLink();

    void open(const QString& host, int port, const QString& account);
    bool ready() const { return listed_; }
    void send(const wire::lobby::Request& r);
    const std::map<std::uint32_t, wire::lobby::TableEntry>& tables() const { return tables_; }
    const wire::lobby::TableEntry* find(const QString& name) const;

    std::function<void()> onChanged;  // the list changed
    std::function<void()> onListed;   // the first list is complete
    std::function<void(const wire::lobby::Answer&)> onAnswer;
    // The connection's state in words, and whether the lobby works.
    std::function<void(const QString&, bool ok)> onState;

    // How long a server may take to accept the connection and list its tables.
    static constexpr int kAnswerMs = 5000;

  private:
    void received(const wire::GamePacket& p);
    void failed(const QString& why);

    QTcpSocket socket_;
    QTimer timeout_;
    QByteArray pending_;
    QString where_, account_;
    bool listed_ = false;
    std::map<std::uint32_t, wire::lobby::TableEntry> tables_;
};

// The answer's result in the user's words.
QString resultText(wire::lobby::Result r);
