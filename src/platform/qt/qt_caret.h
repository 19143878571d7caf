#pragma once
// The text boxes' caret stops blinking after five seconds without input and shows
// steadily, as the window system's caret does after its time-out: a blinking caret
// wakes the process four times a second and repaints, which at a table nobody
// touches is all it does. A key, a click or a change of focus sets it blinking again.
#include <QObject>
#include <QTimer>

namespace platform {

class QtCaretRest : public QObject {
  public:
    QtCaretRest();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int flashMs_;  // the blink the platform gives the caret
    QTimer rest_;
};

}  // namespace platform
