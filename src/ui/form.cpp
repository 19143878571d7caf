#include "ui/form.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "ui/window_system.h"

namespace ui {

WindowStateField& WindowStateField::operator=(WindowState s) {
    if (s == state_) return *this;
    state_ = s;
    form_->fire(nullptr, EventKind::kResize);
    return *this;
}

Form::Form(WindowSystem& ws, std::string formName) : ws_(&ws), name_(std::move(formName)) {}

void Form::load() {
    if (loaded_) return;
    loaded_ = true;
    if (ws_->onLoaded) ws_->onLoaded(*this);
    fire(nullptr, EventKind::kLoad);
}

void Form::show() {
    load();
    visible = true;
}

bool Form::unload() {
    if (!loaded_) return true;
    Event q;
    q.kind = EventKind::kQueryUnload;
    fire(nullptr, q);
    if (q.cancel) return false;
    fire(nullptr, EventKind::kUnload);
    loaded_ = false;
    visible = false;
    focus = nullptr;
    if (ws_->onUnloaded) ws_->onUnloaded(*this);
    return true;
}

Control& Form::add(const std::string& controlName, ControlKind kind, int index,
                   Control* container) {
    if (Control* existing = find(controlName, index)) return *existing;
    controls_.push_back(
        std::make_unique<Control>(*this, controlName, index, kind, container, visibilityChanges_));
    ++visibilityChanges_;
    Control* c = controls_.back().get();
    c->slot = controls_.size() - 1;
    byName_[controlName][index] = c;
    (container ? container->children : topLevel_).push_back(c);
    return *c;
}

Control* Form::find(const std::string& controlName, int index) {
    return const_cast<Control*>(std::as_const(*this).find(controlName, index));
}

const Control* Form::find(const std::string& controlName, int index) const {
    auto named = byName_.find(controlName);
    if (named == byName_.end()) return nullptr;
    auto it = named->second.find(index);
    return it == named->second.end() ? nullptr : it->second;
}

Control& Form::at(const std::string& controlName, int index) {
    if (Control* c = find(controlName, index)) return *c;
    throw std::out_of_range(name_ + ": no control " + controlName + "(" + std::to_string(index) +
                            ")");
}

std::vector<Control*> Form::array(const std::string& controlName) {
    std::vector<Control*> out;
    if (auto named = byName_.find(controlName); named != byName_.end())
        for (const auto& [index, c] : named->second) out.push_back(c);
    return out;
}

std::vector<Control*>& Form::siblings(Control& c) {
    return c.container ? c.container->children : topLevel_;
}

void Form::bringToFront(Control& c) {
    auto& list = siblings(c);
    auto it = std::find(list.begin(), list.end(), &c);
    if (it == list.end() || it + 1 == list.end()) return;
    list.erase(it);
    list.push_back(&c);
    ++c.zOrderChanges;
}

void Form::sendToBack(Control& c) {
    auto& list = siblings(c);
    auto it = std::find(list.begin(), list.end(), &c);
    if (it == list.end() || it == list.begin()) return;
    list.erase(it);
    list.insert(list.begin(), &c);
    ++c.zOrderChanges;
}

Control* Form::hitIn(const std::vector<Control*>& list, double x, double y) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Control* c = *it;
        if (!c->visible || !c->contains(x, y)) continue;
        if (c->kind == ControlKind::kPictureBox) {
            if (Control* inner = hitIn(c->children, x - c->left, y - c->top)) return inner;
        }
        return c;
    }
    return nullptr;
}

Control* Form::hitTest(double x, double y) { return hitIn(topLevel_, x, y); }

void Form::absolutePosition(const Control& c, double& x, double& y) const {
    x = c.left;
    y = c.top;
    for (const Control* p = c.container; p; p = p->container) {
        x += p->left;
        y += p->top;
    }
}

void Form::toControl(const Control& c, double& x, double& y) const {
    double ax, ay;
    absolutePosition(c, ax, ay);
    x -= ax;
    y -= ay;
}

bool Form::effectivelyVisible(const Control& c) const {
    for (const Control* p = &c; p; p = p->container)
        if (!p->visible) return false;
    return true;
}

void Form::setFocus(Control* c) {
    if (focus == c) return;
    if (focus) fire(focus, EventKind::kLostFocus);
    focus = c;
    if (focus) fire(focus, EventKind::kGotFocus);
}

void Form::on(const std::string& controlName, EventKind kind, Handler h) {
    handlers_[{controlName, kind}] = std::move(h);
}

bool Form::fire(Control* c, Event& e) {
    auto it = handlers_.find({c ? c->name : std::string(), e.kind});
    if (it == handlers_.end() || !it->second) return false;
    it->second(c, e);
    return true;
}

void keepWithin(Form& window, const Form& area) {
    window.left = std::max(std::min(window.left, area.left + area.width - window.width), area.left);
    window.top = std::max(std::min(window.top, area.top + area.height - window.height), area.top);
}

}  // namespace ui
