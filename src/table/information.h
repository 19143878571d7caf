#pragma once
// The player information window Information: nine rows of a player's profile,
// shown beside the avatar or the video display the pointer rests on and hidden
// when the pointer goes back onto the table surface or its rails.
#include "pictures/pictures.h"
#include "state/table_state.h"
#include "ui/window_system.h"

namespace table {

class Information {
  public:
    Information(ui::WindowSystem& windows, ui::Form& tableWindow, ui::Control& surface,
                const state::TableState& state, pictures::Pictures& pictures);

    // The window with its design: the caption labels Label1..Label9 and the values Inf.
    void create();
    // The avatars Tou show the window when the pointer moves over them.
    void wireEvents();

    // The pointer over the avatar Tou(slot): the slot's profile beside the seat.
    void ShowAvatarInformation(int slot);
    // The pointer over the remote video display of the slot.
    void ShowVideoInformation(int slot);
    // The pointer back on the table surface or a rail.
    void hideInformation();

    ui::Form& window() { return windows_.form("Information"); }

  private:
    // Nothing is shown over a visible window or for an empty seat.
    bool shownFor(int slot);
    void setRow(int row, const char* caption, const std::string& value);
    void setValue(int row, const std::string& value);
    void fillCommonRows(const state::PlayerInfoEntry& info);
    void fillSexAndLocation(const state::PlayerInfoEntry& info);

    ui::WindowSystem& windows_;
    ui::Form& table_;
    ui::Control& Pic1;
    const state::TableState& state_;
    pictures::Pictures& pictures_;
};

}  // namespace table
