#pragma once
// The advertisement browser WebBrowser1 in the table's bottom right corner: the page
// at the address the login result names, shown over the emblem Bird once it has
// loaded. After one failed load no page is shown again for the life of the
// process; while none is shown, Bird shows its own picture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pictures/pictures.h"
#include "platform/network_fetch.h"

namespace frame {

class AdBrowser {
  public:
    AdBrowser(platform::NetworkFetch& fetch, ui::Form& tableWindow, ui::Control& surface,
              pictures::Pictures& pictures);

    // The browser, hidden, and the emblem with its picture.
    void createControls();
    // Loads the page at the address; a page that loads replaces the one shown.
    void navigate(const std::string& address);
    bool loadError() const { return loadError_; }

  private:
    void onLoaded(bool ok, const std::vector<std::uint8_t>& body);

    platform::NetworkFetch& fetch_;
    ui::Form& table_;
    ui::Control& Pic1;
    pictures::Pictures& pictures_;
    std::unique_ptr<platform::NetworkFetch::Request> request_;
    bool loadError_ = false;
};

}  // namespace frame
