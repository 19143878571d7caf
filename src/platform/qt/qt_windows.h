#pragma once
// Makes the control model real: one QWidget per loaded form, synchronised with the
// model after every call into behaviour code, repainting what changed (only that,
// and nothing when nothing did) with the controls in z-order, a
// real QLineEdit per text box (so input methods work), and mouse and keyboard input
// routed to the handlers the behaviour code registered.
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/qt/input_latency.h"
#include "ui/change_tracker.h"
#include "ui/window_system.h"

namespace platform {

class FormWidget;

class QtWindows {
  public:
    explicit QtWindows(ui::WindowSystem& ws);
    ~QtWindows();
    // Brings every native window in line with the model and repaints.
    void sync();
    FormWidget* widget(const std::string& formName);
    // DRAVIK_SNAPSHOT: writes each visible form as <dir>/<form>.png every 2 s when
    // it changed since it was last written.
    void startSnapshots(const std::string& dir);
    // DRAVIK_EXIT_ON_FIRST_PAINT: the process ends (status 0) as soon as the named form
    // was painted once, so that the start-up to the first painted table can be timed.
    void exitOnFirstPaint(const std::string& formName) { exitOnFirstPaint_ = formName; }
    // DRAVIK_INPUT_LATENCY: every window logs how long its presses took to be painted
    // (platform/qt/input_latency.h) into the file at `path`.
    void logInputLatency(const std::string& path);

  private:
    ui::WindowSystem& ws_;
    std::map<ui::Form*, std::unique_ptr<FormWidget>> widgets_;
    QTimer snapshotTimer_;
    std::string snapshotDir_;
    std::map<std::string, int> savedChanges_;  // a form's change count at its last snapshot
    std::string exitOnFirstPaint_;
    std::unique_ptr<InputLatency> latency_;
};

class FormWidget : public QWidget {
  public:
    explicit FormWidget(ui::Form& form);
    void sync();
    ui::Form& form() { return form_; }
    // How many syncs found something to repaint.
    int changeCount() const { return changeCount_; }
    std::function<void()> onPainted;  // after each paint of the window
    void setInputLatency(InputLatency* latency) { latency_ = latency; }

  protected:
    bool event(QEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void syncTextBoxes();
    void mouse(ui::EventKind kind, QMouseEvent* e);
    // Key handling shared by the form and its text boxes: the form sees keys first.
    bool key(ui::EventKind kind, QKeyEvent* e, ui::Control* target);
    void startMove();
    void showPointer(const QPointF& pos);

    ui::Form& form_;
    ui::Control* captured_ = nullptr;
    bool formCaptured_ = false;
    // A text box's edit field with the font, colours and text last given to it, so
    // that a sync sets them (and converts the text) only when the model changed them.
    struct Edit {
        QLineEdit* edit = nullptr;
        bool styled = false;
        ui::Font font;
        ui::Rgb foreColor = 0, backColor = 0;
        std::string caption;
        int length = 0;  // of the text in the edit field, in its own units
    };
    // The form's text boxes in the order they were added, found among the controls
    // added since the last sync (a form only gains controls).
    std::vector<std::pair<ui::Control*, Edit>> edits_;
    std::size_t controlsSeen_ = 0;
    bool syncing_ = false;
    std::uint64_t frontSeen_ = 0;   // the form's requests to come to the front done
    Qt::WindowFlags flags_;         // as last set from the model
    std::string title_;             // likewise the caption
    std::vector<ui::Rect> region_;  // and the window's shape
    ui::ChangeTracker changes_;
    int changeCount_ = 0;
    ui::PicturePtr icon_;
    int pointer_ = ui::kDefaultPointer;
    // A move by the mouse's travel where the window system offers no move of its own.
    bool dragging_ = false;
    QPoint pressedAt_, dragFrom_, dragOrigin_;
    // The press whose changes wait for their repaint, when presses are timed.
    InputLatency* latency_ = nullptr;
    InputLatency::Press awaiting_;
    bool painted_ = false;
};

}  // namespace platform
