#pragma once
// The flag/counter pairs of the pump timer, numbered 0..9.
#include <array>
#include <functional>

namespace net {

// A slot's flag reads and writes as a bool. The pump sleeps while no slot has work,
// so whoever sets a flag (a handler, a click, the table's own parts) wakes it; a
// flag cleared needs nobody told.
class SlotFlag {
  public:
    SlotFlag() = default;
    SlotFlag(const SlotFlag& other) : on_(other.on_) {}
    // The value only: the flag keeps the pump it wakes.
    SlotFlag& operator=(const SlotFlag& other) { return *this = other.on_; }
    SlotFlag& operator=(bool on) {
        on_ = on;
        if (on && wake_ && *wake_) (*wake_)();
        return *this;
    }
    operator bool() const { return on_; }
    void wakes(const std::function<void()>* pump) { wake_ = pump; }

  private:
    bool on_ = false;
    const std::function<void()>* wake_ = nullptr;
};

struct TickSlot {
    SlotFlag flag;
    int counter = 0;
};

enum SlotNumber : int {
    kSlotSend = 0,
    kSlotReceive = 1,
    kSlotConnect = 2,
    kSlotBlink = 3,
    kSlotLinkWatch = 5,
    kSlotTurnCountdown = 6,
    kSlotContinue = 7,
};

using TickSlots = std::array<TickSlot, 10>;

}  // namespace net
