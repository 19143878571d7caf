#include "table/table_input.h"

#include "wire/gbk.h"

namespace table {

void TableInput::onTableMouseDown(const ui::Event& e) {
    if (ui::Form* chuPai = windows_.find("ChuPai")) chuPai->unload();
    table_.setFocus(&table_.at("Chat"));
    for (const char* name : {"Score", "Hero", "Talk"})
        if (ui::Form* f = windows_.find(name)) {
            f->hide();
            f->topmost = false;
        }
    if (e.button == ui::kRightButton && state_.MyTurn && state_.PlayToken && state_.LoginAccepted)
        buttons_.clickOperation(0);
}

// The pointer over the table surface or its rails: the action, decision and hall
// buttons get their normal looks back, and the player information window goes.
void TableInput::onTableMouseMove(const ui::Event&) {
    buttons_.resetButtonHover();
    hallButtons_.clearHallButtonHover();
    information_.hideInformation();
}

void TableInput::BossKey() {
    for (const char* name : {"Information", "VosSet", "frmExit", "ChuPai", "frmTishi"})
        if (ui::Form* f = windows_.find(name)) f->unload();
    for (const char* name : {"Talk", "huifu", "Hero", "Score"})
        if (ui::Form* f = windows_.find(name)) f->hide();
    state_.AutoPlay = true;
    state_.TurnSeconds = 0;
    state_.Away = true;
    table_.windowState = ui::WindowState::kMinimized;
    hall_.minimise();
    for (ui::Form* f : windows_.forms())
        if (f->caption == "speakbox") f->hide();
}

void TableInput::onTableKeyDown(const ui::Event& e) {
    if (e.keyCode == ui::VK_F1) {
        BossKey();
        return;
    }
    if (state::talkShortcut(state_, e.keyCode)) openTalk();
}

// Pic2's keys: the boss key as on the surface, though the settings window is only
// hidden; whatever the key, the chat input takes the focus.
void TableInput::onPic2KeyDown(const ui::Event& e) {
    if (e.keyCode == ui::VK_F1) {
        if (ui::Form* vosSet = windows_.find("VosSet")) vosSet->hide();
        BossKey();
    }
    table_.setFocus(&table_.at("Chat"));
}

void TableInput::openTalk() {
    ui::Form& talk = windows_.form("Talk");
    if (state_.Scale.x < 1) {
        talk.left = static_cast<int>(0.27 * table_.width);
        talk.top = static_cast<int>(0.6 * table_.height);
    } else {
        constexpr int tw = ui::kTwipsPerPixel;
        talk.left = static_cast<int>(table_.left + Pic1.left * tw + 0.3 * Pic1.width * tw);
        talk.top = static_cast<int>(table_.top + Pic1.top * tw + 0.66 * Pic1.height * tw);
    }
    talk.topmost = true;
    talk.show();
    if (talkOpened) talkOpened();
}

void TableInput::onTableKeyPress(const ui::Event& e) {
    if (e.keyAscii == ui::VK_ESCAPE || table_.windowState == ui::WindowState::kMinimized) return;
    ui::Control& chat = table_.at("Chat");
    chat.selStart = static_cast<int>(wire::utf8Chars(chat.caption).size());
    chat.selLength = 0;
    table_.setFocus(&chat);
}

void TableInput::wireEvents() {
    table_.on("cardImage0", ui::EventKind::kMouseDown,
              [this](ui::Control* c, ui::Event& e) { hand_.onCardMouseDown(*c, e); });
    for (const char* surface : {"Pic1", "ShaoPaiPlayer"})
        table_.on(surface, ui::EventKind::kMouseDown,
                  [this](ui::Control*, ui::Event& e) { onTableMouseDown(e); });
    // A click on Pic2 gives it the focus, as the window system does for a picture box.
    table_.on("Pic2", ui::EventKind::kMouseDown, [this](ui::Control* c, ui::Event& e) {
        table_.setFocus(c);
        if (e.button == ui::kRightButton && state_.MyTurn && state_.PlayToken)
            buttons_.ValidateAndPlay();
    });
    for (const char* surface : {"Pic1", "imgDilan", "imgDinglan"})
        table_.on(surface, ui::EventKind::kMouseMove,
                  [this](ui::Control*, ui::Event& e) { onTableMouseMove(e); });
    // The form sees every key first. Keys typed while the table surface has the focus
    // are the surface's; the chat window's shortcut counts in the chat input too,
    // and the C that completes it is not typed into the input.
    table_.onForm(ui::EventKind::kKeyDown, [this](ui::Control*, ui::Event& e) {
        swallowPress_ = false;  // a new key: the C's own press has gone by
        ui::Control* focus = table_.focus;
        if (focus == nullptr || focus == &Pic1)
            onTableKeyDown(e);
        else if (focus->name == "Pic2")
            onPic2KeyDown(e);
        else if (focus->name == "Chat" && e.keyCode != ui::VK_F1 &&
                 state::talkShortcut(state_, e.keyCode)) {
            openTalk();
            swallowPress_ = true;
        }
    });
    table_.onForm(ui::EventKind::kKeyPress, [this](ui::Control*, ui::Event& e) {
        if (swallowPress_) {
            swallowPress_ = false;
            if (e.keyAscii == 'c' || e.keyAscii == 'C') {
                e.keyAscii = 0;
                return;
            }
        }
        if (table_.focus == nullptr || table_.focus == &Pic1) onTableKeyPress(e);
    });
}

}  // namespace table
