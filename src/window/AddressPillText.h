#pragma once

#include <optional>
#include <string>

namespace vimek {

class Tab;

// What the address pill shows for the current tab, worked out afresh on every change.
struct AddressPillText {
    // The record's address; empty when there is no tab or the tab has no address.
    std::string url;
    bool hasTab = false;
    // Plain http: the open, red lock.
    bool insecure = false;
    // The host without "www."; for pages without a host the tab's own title.
    std::string siteText;
    // The address without scheme, "www." and one trailing "/", shown on hover.
    std::string shortURL;
    std::string tooltip;
    std::string accessibleLabel;

    static AddressPillText forTab(const Tab* tab);
    // The parts that depend on the address only (siteText falls back to `title`).
    static AddressPillText forAddress(const std::string& url, const std::string& title, bool hasTab);
};

std::string shortenedURL(std::string url);

} // namespace vimek
