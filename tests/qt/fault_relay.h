#pragma once
// A loopback relay between the client and the game server that the test controls:
// each connection it takes is carried to the server byte for byte in both
// directions on a thread of its own (so the test may block on a process meanwhile),
// and the test can break the links the ways networks break them.
//
//   cut()      closes both sides of every link, as a dropped connection;
//   stall()    stops carrying anything, closes included, without closing;
//   resume()   carries again what waited meanwhile;
//   halfOpen() closes the server side only: the client's side stays open and what
//              the client writes is swallowed;
//   inject()   writes a packet towards the server on the newest link, as if the
//              client had sent it.
//
// A new connection while no server listens is accepted and closed at once. Every
// link's first bytes towards the server (its login), everything towards the client
// and the times are kept.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace faulttest {

using Clock = std::chrono::steady_clock;

class FaultRelay {
  public:
    explicit FaultRelay(std::uint16_t serverPort);
    ~FaultRelay();
    FaultRelay(const FaultRelay&) = delete;
    FaultRelay& operator=(const FaultRelay&) = delete;

    // Listens on a free loopback port below 32768 (the launch line's ports are
    // signed 16-bit numbers) and starts the relay's thread.
    bool start();
    std::uint16_t port() const { return port_; }

    void cut();
    void stall();
    void resume();
    void halfOpen();
    void inject(const std::string& bytes);

    // What the relay saw, safe to call while it runs.
    struct LinkRecord {
        Clock::time_point accepted;
        bool reachedServer = false;  // the server took the connection
        std::string firstBytes;      // the first 272 bytes towards the server
        Clock::time_point firstPacketAt{};
        std::string towardsClient;  // every byte the server sent on the link
    };
    std::vector<LinkRecord> links() const;
    std::size_t linkCount() const;
    std::uint64_t bytesToServer() const { return toServer_; }
    std::uint64_t bytesToClient() const { return toClient_; }
    std::uint64_t bytesSwallowed() const { return swallowed_; }
    int openClientSides() const;

  private:
    struct Link {
        int client = -1, server = -1;
        std::string toServer, toClient;  // read but not yet written
        bool clientEof = false, serverEof = false;
        std::size_t record = 0;
    };
    void run();
    void acceptOne();
    void pump(Link& l, bool fromClient);
    void flush(Link& l);
    void closeLink(Link& l);
    // Runs f on the relay's thread and waits until it has run.
    void onRelayThread(std::function<void()> f);

    std::uint16_t serverPort_, port_ = 0;
    int listener_ = -1, wake_[2] = {-1, -1};
    std::thread thread_;
    std::atomic<bool> stop_{false};
    bool stalled_ = false;
    std::vector<std::unique_ptr<Link>> live_;
    mutable std::mutex mutex_;  // records_ and the command queue
    std::condition_variable done_;
    std::vector<LinkRecord> records_;
    std::vector<std::function<void()>> commands_;
    std::uint64_t commandsQueued_ = 0, commandsRun_ = 0;
    std::atomic<std::uint64_t> toServer_{0}, toClient_{0}, swallowed_{0};
    std::atomic<int> openClients_{0};
};

// Waits until `done` holds or `ms` have passed, running `step` every 20 ms.
bool waitFor(const std::function<bool()>& done, int ms, const std::function<void()>& step = {});

}  // namespace faulttest
