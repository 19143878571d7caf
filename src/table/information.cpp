#include "table/information.h"

#include <cmath>
#include <string>

#include "wire/packet_fields.h"

namespace table {

namespace {

constexpr int tw = ui::kTwipsPerPixel;
constexpr int kRows = 9;
// The design captions of the rows, Label1 to Label9.
const char* const kCaptions[kRows] = {"玩家昵称", "性    别", "所 在 地", "积    分", "信 用 度",
                                      "登录次数", "掉线次数", "胜场次数", "败场次数"};

int twips(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

Information::Information(ui::WindowSystem& windows, ui::Form& tableWindow, ui::Control& surface,
                         const state::TableState& state, pictures::Pictures& pictures)
    : windows_(windows), table_(tableWindow), Pic1(surface), state_(state), pictures_(pictures) {}

void Information::create() {
    ui::Form& f = window();
    f.picture = pictures_.design("Information");
    f.width = 220 * tw;
    f.height = 330 * tw;
    // A window beside the pointer that leaves the keyboard with the table.
    f.acceptsFocus = false;
    for (int r = 0; r < kRows; ++r) {
        ui::Control& caption = f.add("Label" + std::to_string(r + 1), ui::ControlKind::kLabel);
        caption.move(r == 0 ? 22 : 24, 40 + 32 * r, 85, 19);
        caption.caption = kCaptions[r];
        caption.transparent = true;
        caption.foreColor = 0x5A2A0A;
        caption.font = {"隶书", 14.25, true};
        ui::Control& value = f.add("Inf", ui::ControlKind::kLabel, r);
        value.move(128, 40 + 32 * r, 85, 19);
        value.foreColor = 0x202020;
    }
    // Load: the dialog translucency leaves the window opaque on this platform; the
    // values size themselves over the painted panel.
    f.onForm(ui::EventKind::kLoad, [this](ui::Control*, ui::Event&) {
        ui::Form& w = window();
        w.opacity = 255;
        for (int r = 0; r < kRows; ++r) {
            ui::Control& value = w.at("Inf", r);
            value.autoSize = true;
            value.font.size = 12;
            value.transparent = true;
        }
    });
}

void Information::wireEvents() {
    table_.on("Tou", ui::EventKind::kMouseMove,
              [this](ui::Control* c, ui::Event&) { ShowAvatarInformation(c->index); });
}

bool Information::shownFor(int slot) {
    if (slot < 0 || slot >= state::kSeats) return false;
    if (window().visible) return false;
    return !state_.PlayerInfo[static_cast<std::size_t>(slot)].nickname.empty();
}

void Information::setRow(int row, const char* caption, const std::string& value) {
    window().at("Label" + std::to_string(row + 1)).caption = caption;
    setValue(row, value);
}

void Information::setValue(int row, const std::string& value) {
    window().at("Inf", row).caption = value;
}

void Information::fillSexAndLocation(const state::PlayerInfoEntry& info) {
    setRow(1, "性    别", info.sex != 0 ? "男" : "女");
    setRow(2, "所 在 地", info.location);
}

// The nickname, the points and the four counts, which every slot shows alike.
void Information::fillCommonRows(const state::PlayerInfoEntry& info) {
    setValue(0, info.nickname);
    setValue(3, wire::decimalText(info.points));
    setValue(5, std::to_string(info.loginCount));
    setValue(6, std::to_string(info.dropCount));
    setValue(7, std::to_string(info.winCount));
    setValue(8, std::to_string(info.lossCount));
}

void Information::ShowAvatarInformation(int slot) {
    if (!shownFor(slot)) return;
    const state::PlayerInfoEntry& info = state_.PlayerInfo[static_cast<std::size_t>(slot)];
    const bool small = state_.Scale.x < 1;
    const double L0 = table_.left + Pic1.left * tw, T0 = table_.top + Pic1.top * tw;
    const double W = Pic1.width * tw, H = Pic1.height * tw;
    ui::Form& f = window();
    double left = L0, top = T0;
    switch (slot) {
        case 0:
            top = T0 + (small ? 0.3 : 0.42) * H;
            break;
        case 1:
            left = L0 + 0.083 * W;
            top = T0 + 0.39 * H;
            break;
        case 5:
            left = L0 + (small ? 0.64 : 0.7) * W;
            top = T0 + 0.39 * H;
            break;
        default:  // the three seats across the top
            left = L0 + static_cast<int>((slot - 2) * twips(W)) / 3;
            top = T0 + 0.11 * H;
            break;
    }
    f.left = twips(left);
    f.top = twips(top);
    ui::keepWithin(f, table_);
    fillCommonRows(info);
    if (slot == 1 || slot == 5) {
        setRow(1, "头    衔", info.title);
        setRow(2, "当前现金", wire::decimalText(info.gold));
        setRow(4, "当前级别", info.levelText);
    } else {
        fillSexAndLocation(info);
        setRow(4, "信 用 度", wire::decimalText(info.credit));
    }
    f.show();
}

void Information::ShowVideoInformation(int slot) {
    if (!shownFor(slot)) return;
    const state::PlayerInfoEntry& info = state_.PlayerInfo[static_cast<std::size_t>(slot)];
    if (slot == 0 || slot == 2 || slot == 3)
        setRow(4, "信 用 度", wire::decimalText(info.credit));
    else
        setRow(4, "金    币", wire::decimalText(info.gold) + "金币");
    ui::Form& f = window();
    const double L0 = table_.left + Pic1.left * tw, T0 = table_.top + Pic1.top * tw;
    const double W = Pic1.width * tw, M = table_.height, IW = f.width;
    const double below = 50 * state_.Scale.y;
    double left = L0, top = T0;
    switch (slot) {
        case 0:
            // At the small scale too the window stays by the table window, wherever
            // that was moved to.
            top = T0 + (state_.Scale.x < 1 ? 0.3 : 0.42) * M;
            break;
        case 1:
            top = T0 + 0.48 * M + below;
            break;
        case 2:
            top = T0 + 0.11 * M + below;
            break;
        case 3:
            left = L0 + (W - IW) / 2;
            top = T0 + 0.11 * M + below;
            break;
        case 4:
            left = L0 + W - IW;
            top = T0 + 0.11 * M + below;
            break;
        default:
            left = L0 + W - IW;
            top = T0 + 0.48 * M + below;
            break;
    }
    f.left = twips(left);
    f.top = twips(top);
    ui::keepWithin(f, table_);
    fillCommonRows(info);
    fillSexAndLocation(info);
    f.show();
}

void Information::hideInformation() {
    if (ui::Form* f = windows_.find("Information"); f && f->visible) f->hide();
}

}  // namespace table
