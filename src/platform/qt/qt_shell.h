#pragma once
// The shell on Qt, with the automation contract: DRAVIK_AUTOMATION=1 answers message
// boxes with their default button after printing "messagebox: <title>: <text>" to
// standard error; DRAVIK_SCREEN=WxH and DRAVIK_HOME=dir override the screen size and
// the program folder. The data folder is the program folder when it can be written,
// else the player's own (platform/data_folder.h).
#include "platform/shell.h"

namespace platform {

class QtShell : public Shell {
  public:
    explicit QtShell(std::string busDirectory);
    int messageBox(const std::string& text, const std::string& title, int buttons) override;
    void openDocument(const std::string& target) override;
    bool claimSingleInstance() override;
    std::string programFolder() override;
    std::string dataFolder() override;
    ScreenSize screenSize() override;
    void startProgram(const std::string& path, const std::string& arguments) override;
    void requestAttention(const std::string& caption) override;

  private:
    std::string busDir_;
    std::string dataFolder_;  // decided once: a folder that turns read-only stays chosen
};

}  // namespace platform
