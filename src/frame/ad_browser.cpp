#include "frame/ad_browser.h"

namespace frame {

AdBrowser::AdBrowser(platform::NetworkFetch& fetch, ui::Form& tableWindow, ui::Control& surface,
                     pictures::Pictures& pictures)
    : fetch_(fetch), table_(tableWindow), Pic1(surface), pictures_(pictures) {}

void AdBrowser::createControls() {
    table_.add("Bird", ui::ControlKind::kImage, -1, &Pic1).setPicture(pictures_.design("Bird"));
    ui::Control& browser = table_.add("WebBrowser1", ui::ControlKind::kLabel, -1, &Pic1);
    browser.richText = true;
    browser.backColor = 0xFFFFFF;
    browser.visible = false;
}

void AdBrowser::navigate(const std::string& address) {
    // A panel that failed once stays hidden: there is nothing to load for it.
    if (loadError_) return;
    request_ = fetch_.get(address,
                          [this](bool ok, std::vector<std::uint8_t> body) { onLoaded(ok, body); });
}

void AdBrowser::onLoaded(bool ok, const std::vector<std::uint8_t>& body) {
    request_.reset();
    ui::Control& browser = table_.at("WebBrowser1");
    if (!ok) {
        browser.visible = false;
        browser.caption.clear();
        loadError_ = true;
        return;
    }
    if (loadError_) return;
    const ui::Control& bird = table_.at("Bird");
    constexpr double twip = 1.0 / ui::kTwipsPerPixel;
    browser.caption.assign(body.begin(), body.end());
    browser.move(bird.left + 2 * twip, bird.top + 2 * twip, bird.width, bird.height);
    browser.visible = true;
    table_.bringToFront(browser);
}

}  // namespace frame
