#include "frame/window_frame.h"

#include <cmath>
#include <string>

namespace frame {

namespace {

constexpr int tw = ui::kTwipsPerPixel;
// Items 1, 2 and 3 of each button array hold its pictures; item 0 is shown.
constexpr int kNormal = 1, kHover = 2, kPressed = 3;
// A distance in twips as the window system places it: on the nearest whole pixel.
double px(double twips) { return std::round(twips / tw); }
const double kButtonTop = px(25);

ui::Rect pixels(int left, int top, int width, int height) {
    return {left / tw, top / tw, width / tw, height / tw};
}

}  // namespace

WindowFrame::WindowFrame(ui::WindowSystem& windows, ui::Form& tableWindow,
                         pictures::Pictures& pictures)
    : windows_(windows), table_(tableWindow), pictures_(pictures) {}

void WindowFrame::createControls() {
    using ui::ControlKind;
    ui::Control& skin = table_.add("Skin", ControlKind::kImage);
    skin.setPicture(pictures_.design("Skin"));
    skin.visible = false;
    for (const char* name : {"ImgClose", "ImgMin"}) {
        for (int i = 0; i <= kPressed; ++i) {
            ui::Control& item = table_.add(name, ControlKind::kImage, i);
            item.visible = false;
            if (i > 0) item.setPicture(pictures_.design(name + std::to_string(i)));
        }
    }
    ui::Control& caption = table_.add("lcaption", ControlKind::kLabel);
    caption.transparent = true;
    caption.autoSize = true;
    caption.foreColor = 0xFFFFFF;
    caption.font.bold = true;
    caption.visible = false;
    ui::Control& move = table_.add("LbMove", ControlKind::kLabel);
    move.transparent = true;
    move.visible = false;
    ui::Control& icon = table_.add("ImgIcon", ControlKind::kImage);
    icon.stretch = true;
    icon.visible = false;
    table_.icon = pictures_.design("Icon");
}

void WindowFrame::paintFrame() {
    // 1. The eight pieces of the skin: source and target rectangles in twips.
    const ui::PicturePtr skin = table_.at("Skin").picture;
    const int W = table_.width, H = table_.height;
    const struct {
        ui::Rect source, target;
    } pieces[] = {
        {pixels(0, 0, 120, 300), pixels(0, 0, 120, 300)},
        {pixels(120, 0, 120, 300), pixels(120, 0, W - 240, 300)},
        {pixels(570, 0, 120, 300), pixels(W - 120, 0, 120, 300)},
        {pixels(0, 300, 120, 2880), pixels(0, 300, 120, H - 420)},
        {pixels(570, 300, 120, 2880), pixels(W - 120, 300, 120, H - 420)},
        {pixels(0, 3180, 120, 120), pixels(0, H - 120, 120, 120)},
        {pixels(120, 3180, 120, 120), pixels(120, H - 120, W - 240, 120)},
        {pixels(570, 3180, 120, 120), pixels(W - 120, H - 120, 120, 120)},
    };
    table_.painted.clear();
    for (const auto& piece : pieces) table_.painted.push_back({skin, piece.source, piece.target});
    // 2. The window's icon.
    if (table_.icon) {
        ui::Control& icon = table_.at("ImgIcon");
        icon.picture = table_.icon;
        icon.move(px(50), px(50), px(240), px(240));
        icon.visible = true;
    }
    // 3. Close at the right of the title strip, minimise to its left.
    ui::Control& close = table_.at("ImgClose", 0);
    close.setPicture(table_.at("ImgClose", kNormal).picture);
    close.move(table_.pixelWidth() - close.width - px(70), kButtonTop);
    close.visible = true;
    table_.bringToFront(close);
    ui::Control& min = table_.at("ImgMin", 0);
    min.setPicture(table_.at("ImgMin", kNormal).picture);
    min.move(close.left - min.width - px(30), kButtonTop);
    min.visible = true;
    table_.bringToFront(min);
    // 4. The caption, and over it the drag label up to the minimise button.
    ui::Control& caption = table_.at("lcaption");
    caption.move(px(300), kButtonTop);
    caption.visible = true;
    showCaption();
    table_.bringToFront(caption);
    ui::Control& move = table_.at("LbMove");
    move.move(px(290), 0, min.left - px(290), close.height + px(50));
    move.visible = true;
    table_.bringToFront(move);
}

void WindowFrame::showCaption() { table_.at("lcaption").caption = table_.caption; }

void WindowFrame::wireEvents() {
    for (const char* name : {"ImgClose", "ImgMin"}) {
        table_.on(name, ui::EventKind::kMouseMove, [this](ui::Control* c, ui::Event&) {
            if (c->index == 0) onButtonMove(*c);
        });
        table_.on(name, ui::EventKind::kMouseDown, [this, name](ui::Control* c, ui::Event&) {
            if (c->index == 0) c->setPicture(table_.at(name, kPressed).picture);
        });
        table_.on(name, ui::EventKind::kMouseUp, [this, name](ui::Control* c, ui::Event&) {
            if (c->index == 0) c->setPicture(table_.at(name, kHover).picture);
        });
    }
    table_.on("ImgClose", ui::EventKind::kClick, [this](ui::Control* c, ui::Event&) {
        if (c->index == 0 && closeClicked) closeClicked();
    });
    table_.on("ImgMin", ui::EventKind::kClick, [this](ui::Control* c, ui::Event&) {
        if (c->index == 0) minimiseTable();
    });
    table_.on("LbMove", ui::EventKind::kMouseMove,
              [this](ui::Control*, ui::Event&) { onBareMove(); });
    table_.onForm(ui::EventKind::kMouseMove, [this](ui::Control*, ui::Event&) { onBareMove(); });
    table_.on("LbMove", ui::EventKind::kMouseDown, [this](ui::Control*, ui::Event& e) {
        if (e.button == ui::kLeftButton) startDrag();
    });
}

// The pointer comes onto a button while both show their normal pictures.
void WindowFrame::onButtonMove(ui::Control& button) {
    if (!hoverNormal_) return;
    button.setPicture(table_.at(button.name, kHover).picture);
    hoverNormal_ = false;
}

// The pointer leaves the buttons for the drag label or the bare window.
void WindowFrame::onBareMove() {
    if (hoverNormal_) return;
    for (const char* name : {"ImgClose", "ImgMin"})
        table_.at(name, 0).setPicture(table_.at(name, kNormal).picture);
    hoverNormal_ = true;
    table_.at("LbMove").mousePointer = ui::kArrowPointer;
}

// The side windows go down with the table; the table's own minimised steps run as
// for any minimise of the window (the change of state fires them).
void WindowFrame::minimiseTable() {
    table_.windowState = ui::WindowState::kMinimized;
    for (const char* name : {"Talk", "Score", "Hero", "VosSet"})
        if (ui::Form* f = windows_.find(name)) f->hide();
}

// The window is dragged as if by a title bar of the window system's.
void WindowFrame::startDrag() {
    if (ui::Form* talk = windows_.find("Talk")) talk->hide();
    table_.at("LbMove").mousePointer = ui::kSizeAllPointer;
    table_.systemMove = true;
}

}  // namespace frame
