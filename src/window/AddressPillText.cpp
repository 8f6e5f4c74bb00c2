/*
 * Turns a tab's address and title into the strings the address pill shows. forTab prefers the
 * tab's custom title to its display title, then hands over to forAddress, which derives the
 * remaining fields from the address alone where it can.
 */
#include "window/AddressPillText.h"

#include "platform/HostNames.h"
#include "tab/Tab.h"

namespace vimek {

namespace {

void dropPrefix(std::string& text, const std::string& prefix)
{
    if (text.rfind(prefix, 0) == 0)
        text.erase(0, prefix.size());
}

} // namespace

std::string shortenedURL(std::string url)
{
    dropPrefix(url, "https://");
    dropPrefix(url, "http://");
    dropPrefix(url, "www.");
    if (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

AddressPillText AddressPillText::forAddress(const std::string& url, const std::string& title, bool hasTab)
{
    AddressPillText t;
    t.url = url;
    t.hasTab = hasTab;
    t.insecure = url.rfind("http://", 0) == 0;
    t.siteText = displayHost(url);
    if (t.siteText.empty())
        t.siteText = title;
    t.shortURL = shortenedURL(url);
    t.tooltip = url.empty() ? "Search or enter address (Ctrl+L)" : url + "\nClick to edit (Ctrl+L)";
    t.accessibleLabel = hasTab ? "Address: " + url : "Search or enter address";
    return t;
}

AddressPillText AddressPillText::forTab(const Tab* tab)
{
    if (!tab)
        return forAddress("", "", false);
    const auto& record = tab->record();
    std::string title = record.customTitle ? *record.customTitle : tab->displayTitle();
    return forAddress(record.url, title, true);
}

} // namespace vimek
