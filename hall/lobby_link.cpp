#include "lobby_link.h"

namespace lb = wire::lobby;

LobbyLink::LobbyLink() {
    timeout_.setSingleShot(true);
    QObject::connect(&timeout_, &QTimer::timeout, this, [this] {
        failed(QString::fromUtf8("服务器 %1 没有回应（地址不对，或防火墙挡住了端口）").arg(where_));
    });
    QObject::connect(&socket_, &QTcpSocket::connected, this, [this] {
        lb::Request hello;
        hello.code = lb::Code::kHello;
        hello.account = account_.toStdString();
        send(hello);
    });
    QObject::connect(&socket_, &QTcpSocket::readyRead, this, [this] {
        pending_ += socket_.readAll();
        while (pending_.size() >= qsizetype(wire::kPacketSize)) {
            wire::GamePacket p;
            std::copy_n(pending_.constData(), wire::kPacketSize, p.begin());
            pending_.remove(0, wire::kPacketSize);
            received(p);
        }
    });
    QObject::connect(
        &socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
            switch (e) {
                case QAbstractSocket::ConnectionRefusedError:
                    failed(QString::fromUtf8(
                               "无法连接服务器 %1：对方拒绝连接（服务器没有运行，或端口不对）")
                               .arg(where_));
                    break;
                case QAbstractSocket::HostNotFoundError:
                    failed(QString::fromUtf8("找不到服务器 %1").arg(where_));
                    break;
                case QAbstractSocket::RemoteHostClosedError:
                    failed(QString::fromUtf8("与服务器 %1 的连接断开了").arg(where_));
                    break;
                default:
                    failed(QString::fromUtf8("无法连接服务器 %1：%2")
                               .arg(where_, socket_.errorString()));
            }
        });
}

void LobbyLink::open(const QString& host, int port, const QString& account) {
    socket_.abort();
    pending_.clear();
    tables_.clear();
    listed_ = false;
    where_ = QString("%1:%2").arg(host).arg(port);
    account_ = account;
    if (!lb::validAccount(account.toStdString())) {
        failed(QString::fromUtf8("用户名须为 1 到 16 个英文字母、数字或符号"));
        return;
    }
    if (onState) onState(QString::fromUtf8("正在连接服务器 %1…").arg(where_), false);
    timeout_.start(kAnswerMs);
    socket_.connectToHost(host, quint16(port));
}

void LobbyLink::send(const lb::Request& r) {
    socket_.write(reinterpret_cast<const char*>(r.encode().data()), wire::kPacketSize);
}

const lb::TableEntry* LobbyLink::find(const QString& name) const {
    for (const auto& [id, e] : tables_)
        if (QString::fromStdString(e.name) == name) return &e;
    return nullptr;
}

void LobbyLink::received(const wire::GamePacket& p) {
    switch (static_cast<lb::Code>(p[wire::kCommandByte])) {
        case lb::Code::kTable:
            if (auto e = lb::TableEntry::decode(p)) {
                tables_[e->id] = *e;
                if (onChanged) onChanged();
            }
            break;
        case lb::Code::kTableGone:
            tables_.erase(wire::getLe32(p, lb::kIdByte));
            if (onChanged) onChanged();
            break;
        case lb::Code::kListed:
            timeout_.stop();
            listed_ = true;
            if (onState)
                onState(
                    QString::fromUtf8("已连接服务器 %1，%2 张牌桌").arg(where_).arg(tables_.size()),
                    true);
            if (onListed) onListed();
            break;
        case lb::Code::kAnswer:
            if (auto a = lb::Answer::decode(p); a && onAnswer) onAnswer(*a);
            break;
        default:
            break;  // a server that is not a lobby's speaks of nothing we know
    }
}

void LobbyLink::failed(const QString& why) {
    timeout_.stop();
    socket_.abort();
    listed_ = false;
    tables_.clear();
    if (onChanged) onChanged();
    if (onState) onState(why, false);
}

QString resultText(lb::Result r) {
    switch (r) {
        case lb::Result::kOk:
            return QString::fromUtf8("成功");
        case lb::Result::kNoTable:
            return QString::fromUtf8("没有这张牌桌");
        case lb::Result::kWrongPassword:
            return QString::fromUtf8("密码错误");
        case lb::Result::kSeatTaken:
            return QString::fromUtf8("这个座位已经有人了");
        case lb::Result::kBadRequest:
            return QString::fromUtf8("请求无效（名称最多 64 字节，密码最多 16 个英文字符）");
        case lb::Result::kNameTaken:
            return QString::fromUtf8("已有同名的牌桌");
        case lb::Result::kNoHello:
            return QString::fromUtf8("尚未连接大厅");
        case lb::Result::kBusy:
            return QString::fromUtf8("您已在另一张牌桌就座");
        case lb::Result::kTooMany:
            return QString::fromUtf8("服务器上的牌桌太多了，请稍后再建");
    }
    return QString::fromUtf8("未知的回答");
}
