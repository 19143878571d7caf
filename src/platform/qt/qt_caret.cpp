#include "platform/qt/qt_caret.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace platform {

namespace {

constexpr int kRestMs = 5000;

// The platform's blink, taken before any caret of the process has come to rest.
int platformFlashMs() {
    static const int ms = QGuiApplication::styleHints()->cursorFlashTime();
    return ms;
}

}  // namespace

QtCaretRest::QtCaretRest() : flashMs_(platformFlashMs()) {
    rest_.setSingleShot(true);
    rest_.setInterval(kRestMs);
    QObject::connect(&rest_, &QTimer::timeout,
                     [] { QGuiApplication::styleHints()->setCursorFlashTime(0); });
    QCoreApplication::instance()->installEventFilter(this);
    rest_.start();
}

bool QtCaretRest::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::FocusIn:
        case QEvent::InputMethod:
            if (QGuiApplication::styleHints()->cursorFlashTime() == 0)
                QGuiApplication::styleHints()->setCursorFlashTime(flashMs_);
            rest_.start();
            break;
        default:
            break;
    }
    return false;
}

}  // namespace platform
