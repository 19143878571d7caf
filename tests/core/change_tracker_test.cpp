// What the adapter repaints: after a take() that found nothing, nothing is marked; each
// kind of change marks its control's old and new rectangles and nothing else.
#include "ui/change_tracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ui/window_system.h"

namespace ui {
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.left << "," << r.top << " " << r.width << "x" << r.height << ")";
}
}  // namespace ui

using namespace ui;

namespace {

PicturePtr picture(int w, int h) {
    auto p = std::make_shared<Picture>();
    p->width = w;
    p->height = h;
    return p;
}

// A 400×300 form with a picture box at (10, 20) holding an image at (5, 5) showing a
// 30×40 picture, a label and a list box on the surface.
struct TrackedForm : ::testing::Test {
    WindowSystem ws;
    Form& f = ws.form("MainForm");
    Control& box = f.add("Pic1", ControlKind::kPictureBox);
    Control& card = f.add("card", ControlKind::kImage, 0, &box);
    Control& label = f.add("Label1", ControlKind::kLabel);
    Control& list = f.add("List1", ControlKind::kListBox);
    Control& input = f.add("Text1", ControlKind::kTextBox);
    Control& cover = f.add("cover", ControlKind::kImage);
    PicturePtr face = picture(30, 40);
    ChangeTracker tracker;
    TrackedForm() {
        f.width = 400 * kTwipsPerPixel;
        f.height = 300 * kTwipsPerPixel;
        box.move(10, 20, 200, 150);
        card.setPicture(face);
        card.move(5, 5);
        label.move(250, 10, 100, 20);
        label.caption = "甲";
        list.move(250, 50, 120, 100);
        list.items = {"一", "二"};
        cover.move(0, 250, 50, 50);
        cover.visible = false;
        input.move(0, 200, 100, 20);
        EXPECT_TRUE(tracker.take(f).whole) << "the first paint is the whole form";
    }
    static constexpr Rect kCard{15, 25, 30, 40};
    static constexpr Rect kLabel{250, 10, 100, 20};
    static constexpr Rect kList{250, 50, 120, 100};
};

TEST_F(TrackedForm, NothingChangedMarksNothing) {
    EXPECT_TRUE(tracker.take(f).empty());
    // Properties written with the values they hold already, and the picture shown
    // assigned again: still nothing to paint.
    card.setPicture(face);
    label.caption = "甲";
    list.items = {"一", "二"};
    cover.caption = "hidden controls do not show";
    f.bringToFront(cover);  // the front one already
    // Typing: the text box's native edit field shows its text, the form paints none.
    input.caption = "你好";
    EXPECT_TRUE(tracker.take(f).empty());
}

TEST_F(TrackedForm, APictureAssignedAgainTakesItsSizeAndMarksOnlyThatChange) {
    card.width = 10;
    card.height = 10;
    (void)tracker.take(f);  // an image never paints less than its picture
    card.setPicture(face);
    EXPECT_EQ(card.width, 30);
    EXPECT_TRUE(tracker.take(f).empty());
}

struct ChangeCase {
    const char* name;
    std::function<void(TrackedForm&)> change;
    std::vector<Rect> marked;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class EachChange : public TrackedForm, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(EachChange, MarksItsControlsOldAndNewRectangles) {
    GetParam().change(*this);
    Changes c = tracker.take(f);
    EXPECT_FALSE(c.whole);
    EXPECT_EQ(c.rects, GetParam().marked);
    EXPECT_TRUE(tracker.take(f).empty()) << "marked once";
}

const ChangeCase kChanges[] = {
    {"Move", [](TrackedForm& t) { t.card.move(50, 5); }, {TrackedForm::kCard, {60, 25, 30, 40}}},
    {"Resize",
     [](TrackedForm& t) { t.label.width = 120; },
     {TrackedForm::kLabel, {250, 10, 120, 20}}},
    {"Hide", [](TrackedForm& t) { t.card.visible = false; }, {TrackedForm::kCard}},
    {"Show", [](TrackedForm& t) { t.cover.visible = true; }, {{0, 250, 50, 50}}},
    {"OtherPicture",
     [](TrackedForm& t) { t.card.picture = picture(30, 40); },
     {TrackedForm::kCard}},
    {"Caption", [](TrackedForm& t) { t.label.caption = "乙"; }, {TrackedForm::kLabel}},
    {"ForeColour", [](TrackedForm& t) { t.label.foreColor = 0xFF0000; }, {TrackedForm::kLabel}},
    {"BackColour", [](TrackedForm& t) { t.list.backColor = 0x00FF00; }, {TrackedForm::kList}},
    {"Font", [](TrackedForm& t) { t.label.font.bold = true; }, {TrackedForm::kLabel}},
    {"ListItems", [](TrackedForm& t) { t.list.items.push_back("三"); }, {TrackedForm::kList}},
    {"ListSelection", [](TrackedForm& t) { t.list.listIndex = 1; }, {TrackedForm::kList}},
    {"ListScroll", [](TrackedForm& t) { t.list.topIndex = 1; }, {TrackedForm::kList}},
    {"ZOrder", [](TrackedForm& t) { t.f.sendToBack(t.list); }, {TrackedForm::kList}},
    {"RichText", [](TrackedForm& t) { t.label.richText = true; }, {TrackedForm::kLabel}},
    // A picture box moved carries its controls: both mark where they were and are.
    {"Container",
     [](TrackedForm& t) { t.box.left = 20; },
     {{10, 20, 200, 150}, {20, 20, 200, 150}, TrackedForm::kCard, {25, 25, 30, 40}}},
    // A control partly outside its picture box marks only what the box shows of it.
    {"ClippedByItsBox",
     [](TrackedForm& t) { t.card.move(190, 5); },
     {TrackedForm::kCard, {200, 25, 10, 40}}},
    // A hidden box hides what it holds.
    {"BoxHidden",
     [](TrackedForm& t) { t.box.visible = false; },
     {{10, 20, 200, 150}, TrackedForm::kCard}},
    {"AddedControl",
     [](TrackedForm& t) { t.f.add("new", ControlKind::kLabel).move(1.5, 2, 10, 10); },
     {{1, 2, 11, 10}}},
};
INSTANTIATE_TEST_SUITE_P(Tracker, EachChange, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// While no control's visibility changes, a take compares only the controls shown at
// the last one: a control shown since is compared from then on, one hidden since is
// not, and a visibility copied from another control counts as a change.
TEST_F(TrackedForm, TheControlsComparedFollowWhatShows) {
    cover.visible = true;
    (void)tracker.take(f);
    cover.left = 10;
    EXPECT_EQ(tracker.take(f).rects, (std::vector<Rect>{{0, 250, 50, 50}, {10, 250, 50, 50}}));
    box.visible = false;
    (void)tracker.take(f);
    card.move(50, 5);
    EXPECT_TRUE(tracker.take(f).empty()) << "inside a hidden box";
    box.visible = true;
    EXPECT_EQ(tracker.take(f).rects, (std::vector<Rect>{{10, 20, 200, 150}, {60, 25, 30, 40}}));
    card.move(5, 5);
    EXPECT_EQ(tracker.take(f).rects, (std::vector<Rect>{{60, 25, 30, 40}, kCard}));
    cover.visible = false;
    (void)tracker.take(f);
    label.visible = cover.visible;
    EXPECT_FALSE(label.visible);
    EXPECT_EQ(tracker.take(f).rects, (std::vector<Rect>{kLabel}));
}

TEST_F(TrackedForm, TheFormsOwnChangesRepaintItWhole) {
    const std::function<void()> changes[] = {
        [&] { f.backColor = 0x123456; },
        [&] { f.picture = picture(400, 300); },
        [&] { f.width += kTwipsPerPixel; },
        [&] {
            f.region.push_back({0, 0, 10, 10});
        },
        // What is painted onto the surface: a piece added, then one placed elsewhere.
        [&] {
            f.painted.push_back({face, {0, 0, 8, 20}, {0, 0, 8, 20}});
        },
        [&] { f.painted.back().target.width = 400; },
    };
    for (const auto& change : changes) {
        change();
        Changes c = tracker.take(f);
        EXPECT_TRUE(c.whole);
        EXPECT_TRUE(c.rects.empty());
        EXPECT_TRUE(tracker.take(f).empty());
    }
}

TEST_F(TrackedForm, TheAdapterWidensWhatALabelPaintsBeyondItsRectangle) {
    ChangeTracker widening([](const Control& c, const Rect& r) {
        return c.autoSize ? Rect{r.left, r.top, r.width + 40, r.height} : r;
    });
    label.autoSize = true;
    (void)widening.take(f);
    label.caption = "一句长长的话";
    EXPECT_EQ(widening.take(f).rects, (std::vector<Rect>{{250, 10, 140, 20}}));
}

}  // namespace
