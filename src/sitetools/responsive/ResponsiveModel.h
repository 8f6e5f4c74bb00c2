#pragma once

#include "tab/Page.h"
#include "tab/WebsiteDataStore.h"

#include <sigc++/signal.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

// A device whose screen the responsive window shows a page at.
struct DevicePreset {
    std::string id;
    std::string name;
    double w = 0; // viewport points, upright
    double h = 0;
    std::optional<std::string> ua; // the device's own user agent; none for computers
    friend bool operator==(const DevicePreset&, const DevicePreset&) = default;
};

// Phones, tablets, a laptop and a desktop, in the order the window offers them.
const std::vector<DevicePreset>& devicePresets();
const DevicePreset& defaultDevicePreset();

struct ViewSize {
    double width = 0;
    double height = 0;
    friend bool operator==(const ViewSize&, const ViewSize&) = default;
};

// The window's content for a viewport: 48 points wider (at least 560) and 93 taller (the
// margin and the toolbar), within the screen's visible area less 40 × 80 points.
ViewSize fitWindowToContent(ViewSize viewport, std::optional<ViewSize> screen);

// The page shown at a device's size, with that device's user agent when asked. The page
// has none of a tab's machinery (no page scripts, no content blockers): it shows the
// site as the device would. It is made in the website data of the window that opened it,
// and made again when a window with other website data opens it.
class ResponsiveModel {
public:
    using MakePage = std::function<std::unique_ptr<Page>(std::shared_ptr<WebsiteDataStore>)>;
    explicit ResponsiveModel(MakePage makePage);

    // Loads `url` (when there is one) in the website data of `store`.
    void open(const std::optional<std::string>& url, std::shared_ptr<WebsiteDataStore> store);

    Page* page() const { return m_page.get(); }
    const std::shared_ptr<WebsiteDataStore>& store() const { return m_store; }
    const DevicePreset& preset() const { return m_preset; }
    bool landscape() const { return m_landscape; }
    bool deviceUA() const { return m_deviceUA; }
    // The viewport: the preset's size, turned when in landscape.
    ViewSize frameSize() const;

    // Each of these changes the device and reloads the page with it.
    void choosePreset(const std::string& id);
    void rotate();
    void setDeviceUA(bool on);
    void reload();

    // Emitted after the device or the page changed.
    sigc::signal<void()>& changed() { return m_changed; }

private:
    void apply(bool reload);

    MakePage m_makePage;
    std::shared_ptr<WebsiteDataStore> m_store;
    std::unique_ptr<Page> m_page;
    DevicePreset m_preset;
    bool m_landscape = false;
    bool m_deviceUA = true;
    sigc::signal<void()> m_changed;
};

} // namespace vimek
