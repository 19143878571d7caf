// The yardsticks for the client's figures: a plain widget program that shows one
// 1024×768 window and paints it once (a fill and a line of text).
//   dravik_bare_window          ends at its first paint (the start-up's yardstick);
//   dravik_bare_window --still  stays up with no timer at all (the idle client's
//                               yardstick: what a shown window costs while nothing
//                               happens);
//   dravik_bare_window --tick   stays up with a 50 ms timer switched off and on again
//                               at each tick, as the table's pump timer was while it
//                               ticked all the time (what twenty wake-ups a second
//                               cost).
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace {

bool stayingUp = false;

class Window : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 60, 30));
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, "Dravik");
        p.end();
        if (!stayingUp) std::_Exit(0);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const bool ticking = argc > 1 && std::strcmp(argv[1], "--tick") == 0;
    stayingUp = ticking || (argc > 1 && std::strcmp(argv[1], "--still") == 0);
    QApplication app(argc, argv);
    Window w;
    w.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    w.setGeometry(0, 0, 1024, 768);
    w.show();
    QTimer pump;
    pump.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pump, &QTimer::timeout, [&pump] {
        pump.stop();
        pump.start(50);
    });
    if (ticking) pump.start(50);
    return app.exec();
}
