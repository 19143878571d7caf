#pragma once
// What changed on a form since it was last painted. Behaviour code writes the
// controls' properties directly, so the tracker keeps the look of every control as
// it was painted (where it stands, whether it shows, its picture, text, colours,
// list rows and z-order) and compares at each take(): a control whose look changed
// marks the rectangle it stood in and the one it stands in now; a form whose own
// size, picture or colour changed is marked whole. A take() after nothing changed
// marks nothing, so a timer tick that touches no property paints nothing.
#include <cstddef>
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
    void visit(const std::vector<Control*>& list, double x, double y, const Rect& clip, bool shown,
               Changes& out);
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
};

}  // namespace ui
