#include "platform/qt/input_latency.h"

#include <ctime>

namespace platform {

namespace {

std::int64_t monotonicUs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

}  // namespace

InputLatency::InputLatency(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

InputLatency::~InputLatency() {
    if (file_) std::fclose(file_);
}

void InputLatency::pressArrived(std::uint64_t eventTime) {
    handling_ = {true, static_cast<std::uint32_t>(eventTime), monotonicUs()};
}

void InputLatency::repainted(const Press& press) {
    if (!file_ || !press.valid) return;
    const std::int64_t now = monotonicUs();
    // The event time is a 32-bit millisecond clock that wraps; the press lies in the
    // millisecond it names, so the figure is at most 1 ms above the truth.
    const auto sinceEvent =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(now / 1000) - press.eventTime);
    std::fprintf(file_, "%.3f %.3f\n", sinceEvent + (now % 1000) / 1000.0,
                 (now - press.arrivedUs) / 1000.0);
    std::fflush(file_);
}

}  // namespace platform
