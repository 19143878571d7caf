#pragma once
// The table window's own frame and title bar: the skin painted around the table in
// eight pieces, the close and minimise buttons ImgClose and ImgMin with their
// normal, hover and pressed pictures, the drag label LbMove, the caption label
// lcaption and the window icon ImgIcon. The table window has no title bar of the
// window system's; this is how the player moves, minimises and closes it.
#include <functional>

#include "pictures/pictures.h"
#include "ui/window_system.h"

namespace frame {

class WindowFrame {
  public:
    WindowFrame(ui::WindowSystem& windows, ui::Form& tableWindow, pictures::Pictures& pictures);

    // The skin and the title-bar controls with their pictures; hidden until the
    // frame is painted, so an unframed table shows none of them.
    void createControls();
    void wireEvents();
    // The hover state back to normal: item 0 of both buttons shows its normal picture.
    void resetHover() { hoverNormal_ = true; }
    bool hoverNormal() const { return hoverNormal_; }
    // Paints the skin around the table at the table window's size and places the
    // icon, the buttons and the two labels in the title strip.
    void paintFrame();
    // The caption label shows the table window's caption.
    void showCaption();

    // A click on the close button: what the exit button does (the exit dialog).
    std::function<void()> closeClicked;

  private:
    void onButtonMove(ui::Control& button);
    void onBareMove();
    void minimiseTable();
    void startDrag();

    ui::WindowSystem& windows_;
    ui::Form& table_;
    pictures::Pictures& pictures_;
    bool hoverNormal_ = true;
};

}  // namespace frame
