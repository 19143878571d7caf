#pragma once
// Running the Qt event loop from a test: for a while, or until a condition holds.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

inline void spin(int ms) {
    QEventLoop idle;
    QTimer::singleShot(ms, &idle, &QEventLoop::quit);
    idle.exec();
}

inline bool spinUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) spin(5);
    return done();
}
