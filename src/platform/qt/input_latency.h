#pragma once
// DRAVIK_INPUT_LATENCY=FILE: how long a mouse press takes to reach the screen. For
// every press whose handling changed what a window shows, one line goes into FILE
// once that window's repaint has been painted and handed to the window system:
//   "<ms since the press's event time> <ms since the press reached the client>"
// The event time is the window system's: on X the server's millisecond clock, which a
// local X server (Xorg, Xvfb) takes from the machine's monotonic clock, so the first
// figure includes the time the press spent queued before the client read it.
#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

class InputLatency {
  public:
    struct Press {
        bool valid = false;
        std::uint32_t eventTime = 0;  // the window system's, in ms
        std::int64_t arrivedUs = 0;   // the monotonic clock when it reached the client
    };

    explicit InputLatency(const std::string& path);
    ~InputLatency();
    InputLatency(const InputLatency&) = delete;
    InputLatency& operator=(const InputLatency&) = delete;

    // Around the handling of a press: what a window changes meanwhile is its doing.
    void pressArrived(std::uint64_t eventTime);
    void pressHandled() { handling_ = {}; }
    // The press being handled (not valid between presses).
    const Press& handling() const { return handling_; }
    // The window a press changed has been repainted.
    void repainted(const Press& press);

  private:
    std::FILE* file_ = nullptr;
    Press handling_;
};

}  // namespace platform
