#include "fault_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cerrno>

namespace faulttest {

namespace {

constexpr std::size_t kPacket = 272;

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

void nonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

FaultRelay::FaultRelay(std::uint16_t serverPort) : serverPort_(serverPort) {}

FaultRelay::~FaultRelay() {
    stop_ = true;
    if (wake_[1] >= 0) {
        const char c = 0;
        (void)!::write(wake_[1], &c, 1);
    }
    if (thread_.joinable()) thread_.join();
    for (auto& l : live_) closeLink(*l);
    for (int fd : {listener_, wake_[0], wake_[1]})
        if (fd >= 0) ::close(fd);
}

bool FaultRelay::start() {
    if (::pipe(wake_) != 0) return false;
    nonBlocking(wake_[0]);
    static std::atomic<int> next{21000 + ::getpid() % 9000};
    for (int tries = 0; tries < 2000 && port_ == 0; ++tries) {
        const int p = next.fetch_add(1);
        if (p > 32767) {
            next = 20000;
            continue;
        }
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a = loopback(static_cast<std::uint16_t>(p));
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 16) == 0) {
            nonBlocking(fd);
            listener_ = fd;
            port_ = static_cast<std::uint16_t>(p);
        } else {
            ::close(fd);
        }
    }
    if (port_ == 0) return false;
    thread_ = std::thread([this] { run(); });
    return true;
}

void FaultRelay::onRelayThread(std::function<void()> f) {
    std::unique_lock<std::mutex> lock(mutex_);
    commands_.push_back(std::move(f));
    const std::uint64_t mine = ++commandsQueued_;
    const char c = 1;
    (void)!::write(wake_[1], &c, 1);
    done_.wait_for(lock, std::chrono::seconds(5), [&] { return commandsRun_ >= mine; });
}

void FaultRelay::cut() {
    onRelayThread([this] {
        for (auto& l : live_) closeLink(*l);
        live_.clear();
    });
}

void FaultRelay::stall() {
    onRelayThread([this] { stalled_ = true; });
}

void FaultRelay::resume() {
    onRelayThread([this] {
        stalled_ = false;
        for (auto& l : live_) flush(*l);
    });
}

void FaultRelay::halfOpen() {
    onRelayThread([this] {
        for (auto& l : live_)
            if (l->server >= 0) {
                ::close(l->server);
                l->server = -1;
                l->toServer.clear();
            }
    });
}

void FaultRelay::inject(const std::string& bytes) {
    onRelayThread([this, bytes] {
        if (live_.empty() || live_.back()->server < 0) return;
        live_.back()->toServer += bytes;
        flush(*live_.back());
    });
}

std::vector<FaultRelay::LinkRecord> FaultRelay::links() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return records_;
}

std::size_t FaultRelay::linkCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return records_.size();
}

int FaultRelay::openClientSides() const { return openClients_; }

void FaultRelay::closeLink(Link& l) {
    if (l.client >= 0) {
        ::close(l.client);
        --openClients_;
    }
    if (l.server >= 0) ::close(l.server);
    l.client = l.server = -1;
}

void FaultRelay::acceptOne() {
    const int c = ::accept(listener_, nullptr, nullptr);
    if (c < 0) return;
    ++openClients_;
    auto l = std::make_unique<Link>();
    l->client = c;
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(serverPort_);
    const bool reached = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        LinkRecord r;
        r.accepted = Clock::now();
        r.reachedServer = reached;
        records_.push_back(r);
        l->record = records_.size() - 1;
    }
    if (!reached) {
        // Nobody at the server's port: the client's connection goes as it came.
        ::close(s);
        closeLink(*l);
        return;
    }
    nonBlocking(c);
    nonBlocking(s);
    const int one = 1;
    ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    l->server = s;
    live_.push_back(std::move(l));
}

void FaultRelay::flush(Link& l) {
    if (stalled_) return;
    auto write = [](int fd, std::string& pending) {
        while (fd >= 0 && !pending.empty()) {
            const ssize_t n = ::send(fd, pending.data(), pending.size(), MSG_NOSIGNAL);
            if (n <= 0) return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
            pending.erase(0, static_cast<std::size_t>(n));
        }
        return true;
    };
    if (!write(l.server, l.toServer)) l.serverEof = true;
    if (!write(l.client, l.toClient)) l.clientEof = true;
}

void FaultRelay::pump(Link& l, bool fromClient) {
    char buf[8192];
    const int fd = fromClient ? l.client : l.server;
    for (;;) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            (fromClient ? l.clientEof : l.serverEof) = true;
            return;
        }
        if (n < 0) return;
        const std::string got(buf, static_cast<std::size_t>(n));
        if (fromClient) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                LinkRecord& r = records_[l.record];
                if (r.firstBytes.size() < kPacket) {
                    r.firstBytes += got.substr(0, kPacket - r.firstBytes.size());
                    if (r.firstBytes.size() == kPacket) r.firstPacketAt = Clock::now();
                }
            }
            if (l.server < 0) {
                swallowed_ += got.size();
                continue;
            }
            l.toServer += got;
            toServer_ += got.size();
        } else {
            l.toClient += got;
            toClient_ += got.size();
            std::lock_guard<std::mutex> lock(mutex_);
            records_[l.record].towardsClient += got;
        }
    }
}

void FaultRelay::run() {
    while (!stop_) {
        std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        std::vector<std::pair<Link*, bool>> who{{nullptr, false}, {nullptr, false}};
        if (!stalled_)
            for (auto& l : live_) {
                if (l->client >= 0) {
                    fds.push_back(
                        {l->client, short(POLLIN | (l->toClient.empty() ? 0 : POLLOUT)), 0});
                    who.emplace_back(l.get(), true);
                }
                if (l->server >= 0) {
                    fds.push_back(
                        {l->server, short(POLLIN | (l->toServer.empty() ? 0 : POLLOUT)), 0});
                    who.emplace_back(l.get(), false);
                }
            }
        ::poll(fds.data(), fds.size(), 200);
        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (::read(wake_[0], drain, sizeof drain) > 0) {
            }
        }
        {
            std::vector<std::function<void()>> todo;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                todo.swap(commands_);
            }
            // Commands first: a link they close is not read below (its pollfd entry
            // is skipped by the identity check).
            for (auto& f : todo) f();
            std::lock_guard<std::mutex> lock(mutex_);
            commandsRun_ += todo.size();
            done_.notify_all();
            if (!todo.empty()) continue;
        }
        if (fds[1].revents & POLLIN) acceptOne();
        for (std::size_t i = 2; i < fds.size(); ++i) {
            Link* l = who[i].first;
            if (!fds[i].revents) continue;
            const int fd = who[i].second ? l->client : l->server;
            if (fd != fds[i].fd) continue;
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) pump(*l, who[i].second);
        }
        for (auto it = live_.begin(); it != live_.end();) {
            Link& l = **it;
            flush(l);
            // A side that closed closes the other once what it sent has gone on. A
            // half-open link keeps its client side until the client closes it.
            const bool serverGone = l.serverEof && l.toClient.empty();
            const bool clientGone = l.clientEof && l.toServer.empty();
            if (serverGone || clientGone || (l.client < 0 && l.server < 0)) {
                closeLink(l);
                it = live_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

bool waitFor(const std::function<bool()>& done, int ms, const std::function<void()>& step) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (done()) return true;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
        if (step) step();
    }
    return done();
}

}  // namespace faulttest
