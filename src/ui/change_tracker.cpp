#include "ui/change_tracker.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {

namespace {

Rect intersect(const Rect& a, const Rect& b) {
    const int l = std::max(a.left, b.left), t = std::max(a.top, b.top);
    const int r = std::min(a.left + a.width, b.left + b.width);
    const int bottom = std::min(a.top + a.height, b.top + b.height);
    return {l, t, std::max(0, r - l), std::max(0, bottom - t)};
}

// The pixels a rectangle of fractional position and size touches.
Rect covering(double left, double top, double width, double height) {
    const int l = static_cast<int>(std::floor(left)), t = static_cast<int>(std::floor(top));
    return {l, t, static_cast<int>(std::ceil(left + width)) - l,
            static_cast<int>(std::ceil(top + height)) - t};
}

std::size_t hashPainted(const std::vector<PaintedPiece>& pieces) {
    std::size_t h = pieces.size();
    auto mix = [&h](std::size_t v) { h = h * 1000003u ^ v; };
    for (const PaintedPiece& p : pieces) {
        mix(std::hash<const Picture*>{}(p.picture.get()));
        for (const Rect& r : {p.source, p.target}) {
            mix(static_cast<std::size_t>(r.left));
            mix(static_cast<std::size_t>(r.top));
            mix(static_cast<std::size_t>(r.width));
            mix(static_cast<std::size_t>(r.height));
        }
    }
    return h;
}

// The pixels the control itself covers on the surface: an image that does not
// stretch paints its whole picture from its corner.
Rect ownRect(const Control& c, double x, double y) {
    double w = c.width, h = c.height;
    if (c.kind == ControlKind::kImage && !c.stretch && c.picture) {
        w = std::max(w, static_cast<double>(c.picture->width));
        h = std::max(h, static_cast<double>(c.picture->height));
    }
    return covering(x + c.left, y + c.top, w, h);
}

bool isList(const Control& c) { return c.kind == ControlKind::kListBox; }

// Asks the processor to fetch an object into its caches ahead of its use.
void prefetch(const void* p, std::size_t size) {
    const char* at = static_cast<const char*>(p);
    for (std::size_t line = 0; line < size; line += 64) __builtin_prefetch(at + line);
}

}  // namespace

bool ChangeTracker::looksAsItDid(const Look& was, const Control& c, double x, double y,
                                 const Rect& clip) {
    // The same rectangle and text keep the widened rectangle measured before.
    return was.own == ownRect(c, x, y) && intersect(was.widened, clip) == was.extent &&
           was.picture == c.picture.get() && was.stretch == c.stretch && was.caption == c.caption &&
           was.font == c.font && was.alignment == c.alignment && was.autoSize == c.autoSize &&
           was.richText == c.richText && was.foreColor == c.foreColor &&
           was.backColor == c.backColor && was.transparent == c.transparent &&
           was.zOrderChanges == c.zOrderChanges &&
           (!isList(c) ||
            (was.items == c.items && was.topIndex == c.topIndex && was.listIndex == c.listIndex));
}

void ChangeTracker::lookOf(Look& k, const Control& c, double x, double y, const Rect& clip,
                           bool shown, const Look* was) const {
    k.seen = true;
    k.shown = shown;
    k.extent = {};
    if (!shown) return;
    k.own = ownRect(c, x, y);
    const bool sameText = was && was->shown && was->own == k.own && was->caption == c.caption &&
                          was->font == c.font && was->alignment == c.alignment &&
                          was->autoSize == c.autoSize && was->richText == c.richText;
    k.widened = !widen_ ? k.own : sameText ? was->widened : widen_(c, k.own);
    k.extent = intersect(k.widened, clip);
    k.picture = c.picture.get();
    k.stretch = c.stretch;
    // Assigned, not built: the strings keep their room from control to control.
    k.caption = c.caption;
    k.foreColor = c.foreColor;
    k.backColor = c.backColor;
    k.transparent = c.transparent;
    k.richText = c.richText;
    k.font = c.font;
    k.autoSize = c.autoSize;
    k.alignment = c.alignment;
    const bool list = isList(c);
    if (list)
        k.items = c.items;
    else
        k.items.clear();
    k.topIndex = list ? c.topIndex : 0;
    k.listIndex = list ? c.listIndex : -1;
    k.zOrderChanges = c.zOrderChanges;
}

bool ChangeTracker::compare(const Control& c, double x, double y, const Rect& clip, bool shown,
                            Changes& out) {
    Look& was = looks_[c.slot];
    const bool added = !was.seen;
    const bool wasShown = !added && was.shown;
    // A control shown then and now that looks as it did is compared in place; any
    // other's look is taken anew, and kept.
    if (shown && wasShown && looksAsItDid(was, c, x, y, clip)) return true;
    Look& now = scratch_;
    lookOf(now, c, x, y, clip, shown, added ? nullptr : &was);
    if (added) {
        if (now.shown && now.extent.width > 0 && now.extent.height > 0)
            out.rects.push_back(now.extent);
    } else if (now.shown != was.shown || now.extent != was.extent) {
        if (was.shown) out.rects.push_back(was.extent);
        if (now.shown) out.rects.push_back(now.extent);
    } else if (now.shown) {
        out.rects.push_back(now.extent);  // in place, but not as it looked
    }
    std::swap(was, now);
    return wasShown;
}

void ChangeTracker::visit(const std::vector<Control*>& list, double x, double y, const Rect& clip,
                          bool shown, int container, Changes& out) {
    for (const Control* c : list) {
        const bool cShown = shown && c->visible && c->kind != ControlKind::kTextBox;
        // Hidden before and still: nothing to mark, and nothing inside it can show.
        if (!cShown && hiddenThen_[c->slot]) continue;
        const bool wasShown = compare(*c, x, y, clip, cShown, out);
        hiddenThen_[c->slot] = !cShown;
        const int place = static_cast<int>(shown_.size());
        if (cShown) shown_.push_back({c, c->slot, container});
        // The controls in a container that was hidden and still is cannot show.
        if (c->kind == ControlKind::kPictureBox && (cShown || wasShown)) {
            const Rect inner =
                intersect(covering(x + c->left, y + c->top, c->width, c->height), clip);
            visit(c->children, x + c->left, y + c->top, inner, cShown, place, out);
        }
    }
}

Changes ChangeTracker::take(const Form& form) {
    Changes out;
    const FormLook now{form.pixelWidth(), form.pixelHeight(), form.picture.get(),
                       form.backColor,    form.region.size(), hashPainted(form.painted)};
    out.whole = first_ || now.width != form_.width || now.height != form_.height ||
                now.picture != form_.picture || now.backColor != form_.backColor ||
                now.regionCount != form_.regionCount || now.paintedHash != form_.paintedHash;
    first_ = false;
    form_ = now;
    if (looks_.size() < form.controlCount()) {
        looks_.resize(form.controlCount());
        hiddenThen_.resize(form.controlCount(), 0);
    }
    const Rect all{0, 0, now.width, now.height};
    if (!out.whole && form.visibilityChanges() == visibilityChanges_) {
        // The same controls show as at the last take: only they are compared. An idle
        // take's time goes into fetching them (and their looks) from memory, which a
        // tick 50 ms after the last has mostly lost from the caches: asked for all
        // at once, they arrive side by side instead of one after the other.
        for (const Shown& e : shown_) {
            prefetch(e.control, sizeof(Control));
            prefetch(&looks_[e.slot], sizeof(Look));
        }
        surfaces_.resize(shown_.size());
        for (std::size_t i = 0; i < shown_.size(); ++i) {
            const Control& c = *shown_[i].control;
            const int in = shown_[i].container;
            const Surface& s =
                in < 0 ? Surface{0, 0, all} : surfaces_[static_cast<std::size_t>(in)];
            compare(c, s.x, s.y, s.clip, true, out);
            if (c.kind == ControlKind::kPictureBox)
                surfaces_[i] = {
                    s.x + c.left, s.y + c.top,
                    intersect(covering(s.x + c.left, s.y + c.top, c.width, c.height), s.clip)};
        }
    } else {
        shown_.clear();
        visit(form.topLevel(), 0, 0, all, true, -1, out);
        visibilityChanges_ = form.visibilityChanges();
    }
    out.rects.erase(std::remove_if(out.rects.begin(), out.rects.end(),
                                   [](const Rect& r) { return r.width <= 0 || r.height <= 0; }),
                    out.rects.end());
    if (out.whole) out.rects.clear();
    return out;
}

}  // namespace ui
