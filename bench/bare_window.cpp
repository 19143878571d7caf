// The yardstick for the client's start-up: a plain widget program that shows one
// 1024×768 window, paints it once (a fill and a line of text) and ends.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdlib>

namespace {

class Window : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 60, 30));
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, "Dravik");
        p.end();
        std::_Exit(0);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window w;
    w.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    w.setGeometry(0, 0, 1024, 768);
    w.show();
    return app.exec();
}
