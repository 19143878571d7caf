#pragma once
// DRAVIK_AUTOMATION=1: a test drives the client through its standard input, one
// command a line. "click FORM CONTROL [INDEX]" presses and lets go the left mouse
// button over the middle of that control of that window, as a player's mouse would:
// the control in front at that point gets the press, the release and the click.
// "check FORM CONTROL [INDEX]" says whether such a click would reach the control,
// without clicking ("could click ..." or the reason it cannot), as a player sees
// whether a button is up. "restore FORM" brings a minimised window back as the task
// bar does. Each command is
// answered with one line on standard output:
//   automation: clicked FORM CONTROL [INDEX]
//   automation: cannot click FORM CONTROL [INDEX]: WHY   (not shown, covered by a
//                                                         control or another window, unknown)
//   automation: could click FORM CONTROL [INDEX]         (check)
//   automation: restored FORM    or    automation: cannot restore FORM: WHY
#include <QSocketNotifier>
#include <memory>
#include <string>

#include "platform/qt/qt_windows.h"

namespace platform {

class QtAutomation {
  public:
    QtAutomation(ui::WindowSystem& ws, QtWindows& windows);
    // Reads commands from the file descriptor (standard input by default) as they come.
    void listen(int fd = 0);
    // Runs one command line and gives its answer line (without "automation: ").
    std::string run(const std::string& line);

  private:
    void readInput();
    // Clicks the control, or with `pressIt` false only says whether a click would reach it.
    std::string click(const std::string& form, const std::string& control, int index,
                      bool pressIt = true);
    std::string restore(const std::string& form);
    const ui::Form* windowOver(const ui::Form& form, double x, double y) const;

    ui::WindowSystem& ws_;
    QtWindows& windows_;
    int fd_ = -1;
    std::string pending_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace platform
