#include "platform/qt/qt_automation.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <cstdio>
#include <sstream>

namespace platform {

namespace {

// A control as a command names it: its name, and its item index in a control array.
std::string controlName(const std::string& name, int index) {
    return index >= 0 ? name + " " + std::to_string(index) : name;
}

}  // namespace

QtAutomation::QtAutomation(ui::WindowSystem& ws, QtWindows& windows) : ws_(ws), windows_(windows) {}

void QtAutomation::listen(int fd) {
    fd_ = fd;
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readInput(); });
}

void QtAutomation::readInput() {
    char buf[512];
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n <= 0) {  // the other end is gone: nothing more will come
        notifier_->setEnabled(false);
        return;
    }
    pending_.append(buf, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
        const std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const std::string answer = run(line);
        std::printf("automation: %s\n", answer.c_str());
        std::fflush(stdout);
    }
}

std::string QtAutomation::run(const std::string& line) {
    std::istringstream words(line);
    std::string verb, form, control;
    int index = -1;
    words >> verb >> form >> control;
    if (!(words >> index)) index = -1;
    if (verb == "click" && !control.empty()) return click(form, control, index);
    if (verb == "check" && !control.empty()) return click(form, control, index, false);
    if (verb == "restore" && !form.empty() && control.empty()) return restore(form);
    return "unknown command: " + line;
}

std::string QtAutomation::click(const std::string& formName, const std::string& name, int index,
                                bool pressIt) {
    const std::string what = formName + " " + controlName(name, index);
    auto refuse = [&](const std::string& why) { return "cannot click " + what + ": " + why; };
    ui::Form* form = ws_.find(formName);
    if (!form || !form->loaded() || !form->visible ||
        form->windowState == ui::WindowState::kMinimized)
        return refuse("the window is not shown");
    ui::Control* c = form->find(name, index);
    if (!c) return refuse("no such control");
    if (!form->effectivelyVisible(*c)) return refuse("not shown");
    FormWidget* widget = windows_.widget(formName);
    if (!widget || !widget->isVisible()) return refuse("the window is not shown");
    double x = 0, y = 0;
    form->absolutePosition(*c, x, y);
    const QPointF at(x + c->width / 2, y + c->height / 2);
    if (ui::Control* front = form->hitTest(at.x(), at.y()); front != c)
        return refuse("covered by " +
                      (front ? controlName(front->name, front->index) : std::string("the window")));
    if (const ui::Form* over = windowOver(*form, at.x(), at.y()))
        return refuse("covered by the window " + over->name());
    if (!pressIt) return "could click " + what;
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    // The press may have closed the window (and so the widget).
    if (FormWidget* still = windows_.widget(formName); still == widget) {
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &release);
    }
    return "clicked " + what;
}

// The table window is under every other window of the client (they are shown over
// it, most of them topmost): one that is up where the press would land takes it.
const ui::Form* QtAutomation::windowOver(const ui::Form& form, double x, double y) const {
    if (form.name() != "MainForm") return nullptr;
    constexpr int tw = ui::kTwipsPerPixel;
    const double gx = form.left / tw + x, gy = form.top / tw + y;
    for (const ui::Form* other : ws_.forms()) {
        if (other == &form || !other->loaded() || !other->visible ||
            other->windowState == ui::WindowState::kMinimized)
            continue;
        const FormWidget* w = windows_.widget(other->name());
        if (!w || !w->isVisible()) continue;
        const double left = other->left / tw, top = other->top / tw;
        if (gx >= left && gx < left + other->pixelWidth() && gy >= top &&
            gy < top + other->pixelHeight())
            return other;
    }
    return nullptr;
}

// The window leaves its minimised state; the adapter tells the model, whose resize
// handlers run as for a player's click on the task bar.
std::string QtAutomation::restore(const std::string& formName) {
    ui::Form* form = ws_.find(formName);
    FormWidget* widget = windows_.widget(formName);
    if (!form || !form->loaded() || !form->visible || !widget)
        return "cannot restore " + formName + ": the window is not shown";
    widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
    return "restored " + formName;
}

}  // namespace platform
