#pragma once
// What changed on a form since it was last painted. Behaviour code writes the
// controls' properties directly, so the tracker keeps the look of every control as
// it was painted (where it stands, whether it shows, its picture, text, colours,
// list rows and z-order) and compares at each take(): a control whose look changed
// marks the rectangle it stood in and the one it stands in now; a form whose own
// size, picture or colour changed is marked whole. A take() after nothing changed
// marks nothing, so a timer tick that touches no property paints nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/form.h"

namespace ui {

struct Changes {
    bool whole = false;       // the form itself changed: repaint all of it
    std::vector<Rect> rects;  // otherwise these rectangles of its surface (pixels)
    bool empty() const { return !whole && rects.empty(); }
};

class ChangeTracker {
  public:
    // Widens the rectangle a control paints beyond its own (a label that sizes itself
    // to its text), given the control and its rectangle on the form's surface. It may
    // depend on that rectangle and the control's text, font, alignment and sizing
    // only: a control whose rectangle and text look as before keeps the widened
    // rectangle measured before (measuring text is the costliest part of a take()).
    using Widen = std::function<Rect(const Control&, const Rect&)>;
    explicit ChangeTracker(Widen widen = {}) : widen_(std::move(widen)) {}

    // The changes since the last take(); the first take() marks the whole form.
    Changes take(const Form& form);
    // What was painted is gone (the window was hidden): the next take() marks the
    // whole form.
    void forget() { first_ = true; }

  private:
    struct Look {
        bool seen = false;  // taken before
        bool shown = false;
        Rect own;      // the control's own rectangle on the surface
        Rect widened;  // what it paints, as the widening measured it
        Rect extent;   // that, within its container
        const Picture* picture = nullptr;
        bool stretch = false;
        std::string caption;
        Rgb foreColor = 0, backColor = 0;
        bool transparent = false;
        bool richText = false;
        Font font;
        bool autoSize = false;
        Align alignment = Align::kLeft;
        std::vector<std::string> items;
        int topIndex = 0, listIndex = -1;
        int zOrderChanges = 0;
    };
    struct FormLook {
        int width = -1, height = -1;
        const Picture* picture = nullptr;
        Rgb backColor = 0;
        std::size_t regionCount = 0;
        std::size_t paintedHash = 0;  // what was painted onto the surface
    };
    // Walks a list of controls (and those inside its picture boxes), marking what
    // changed and noting each control shown now in shown_; `container` is the place
    // there of the picture box the list belongs to (-1: the form's surface).
    void visit(const std::vector<Control*>& list, double x, double y, const Rect& clip, bool shown,
               int container, Changes& out);
    // Compares one control with its look at the last take and marks what changed;
    // returns whether it was shown then.
    bool compare(const Control& c, double x, double y, const Rect& clip, bool shown, Changes& out);
    // The control's look now, into `k`; `was` is its look at the last take().
    void lookOf(Look& k, const Control& c, double x, double y, const Rect& clip, bool shown,
                const Look* was) const;
    // Whether a control shown then and now looks as it did, compared in place (no
    // look is built: most shown controls at most takes).
    static bool looksAsItDid(const Look& was, const Control& c, double x, double y,
                             const Rect& clip);

    Widen widen_;
    bool first_ = true;
    FormLook form_;
    std::vector<Look> looks_;  // by the control's slot on the form
    // Whether each control was hidden at the last take, by slot, apart from its look:
    // most controls are hidden at most takes, and this is all they need read.
    std::vector<char> hiddenThen_;
    Look scratch_;  // the look being taken, reused so that a take() allocates nothing
    // The controls shown at the last take, each after the picture box it is in. While
    // the form's count of visibility changes stands, they are the controls shown now,
    // and a take compares only them: the hidden ones are not read at all (reading
    // each hidden control's visibility was most of an idle take's time).
    struct Shown {
        const Control* control;
        std::size_t slot;  // its slot, so that its look is fetched without reading it first
        int container;     // its picture box's place in shown_; -1: the form's surface
    };
    std::vector<Shown> shown_;
    std::uint64_t visibilityChanges_ = 0;  // the form's count at the last take
    struct Surface {
        double x, y;  // where a shown picture box's surface stands on the form's
        Rect clip;    // and the part of the form's surface it shows
    };
    std::vector<Surface> surfaces_;  // by place in shown_, reused
};

}  // namespace ui
