/*
 * Holds the chosen device and the page shown with it, and works out the viewport and window sizes.
 * The methods that choose, turn or switch the device set one field and go through apply(), which
 * hands the page its user agent, reloads it if it has an address and emits the change signal.
 * open() makes the page through the factory and loads the address into it.
 */
#include "sitetools/responsive/ResponsiveModel.h"

#include <algorithm>

namespace vimek {

namespace {

const char* iPhoneUA = "Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
                       "Version/17.5 Mobile/15E148 Safari/604.1";
const char* iPadUA = "Mozilla/5.0 (iPad; CPU OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
                     "Version/17.5 Mobile/15E148 Safari/604.1";

} // namespace

const std::vector<DevicePreset>& devicePresets()
{
    static const std::vector<DevicePreset> presets = {
        {"se", "iPhone SE", 375, 667, iPhoneUA},
        {"15", "iPhone 15 Pro", 393, 852, iPhoneUA},
        {"max", "iPhone 15 Pro Max", 430, 932, iPhoneUA},
        {"mini", "iPad mini", 744, 1133, iPadUA},
        {"pro", "iPad Pro 11″", 834, 1194, iPadUA},
        {"laptop", "Laptop", 1280, 800, std::nullopt},
        {"desktop", "Desktop", 1440, 900, std::nullopt},
    };
    return presets;
}

// The default is found by position, so reordering the presets changes it.
const DevicePreset& defaultDevicePreset() { return devicePresets()[1]; }

// The upper limit is applied last and wins even over the 560 minimum. A 393 × 852 viewport on a
// 1920 × 1080 screen gives 560 × 945; without a screen the height stops at 820.
ViewSize fitWindowToContent(ViewSize viewport, std::optional<ViewSize> screen)
{
    const ViewSize limit = screen ? ViewSize{screen->width - 40, screen->height - 80} : ViewSize{1400, 820};
    return {std::min(std::max(560.0, viewport.width + 48), limit.width), std::min(viewport.height + 93, limit.height)};
}

ResponsiveModel::ResponsiveModel(MakePage makePage)
    : m_makePage(std::move(makePage))
    , m_preset(defaultDevicePreset())
{
}

void ResponsiveModel::open(const std::optional<std::string>& url, std::shared_ptr<WebsiteDataStore> store)
{
    // A window with other website data (a private window, a space of its own) gets a page
    // of its own data: the first opener's cookies never reach another's page.
    if (!m_page || store != m_store) {
        // The old page goes before the model lets go of the store it was made with.
        m_page.reset();
        m_store = std::move(store);
        m_page = m_makePage(m_store);
        // Sets the user agent before the first load, so no reload is needed.
        apply(false);
    }
    if (m_page && url)
        m_page->loadURL(*url);
    m_changed.emit();
}

ViewSize ResponsiveModel::frameSize() const
{
    return m_landscape ? ViewSize{m_preset.h, m_preset.w} : ViewSize{m_preset.w, m_preset.h};
}

void ResponsiveModel::choosePreset(const std::string& id)
{
    auto& presets = devicePresets();
    auto it = std::find_if(presets.begin(), presets.end(), [&](const DevicePreset& p) { return p.id == id; });
    // An unknown id changes nothing: no reload and no signal.
    if (it == presets.end())
        return;
    m_preset = *it;
    apply(true);
}

void ResponsiveModel::rotate()
{
    m_landscape = !m_landscape;
    apply(true);
}

void ResponsiveModel::setDeviceUA(bool on)
{
    m_deviceUA = on;
    apply(true);
}

void ResponsiveModel::reload()
{
    if (m_page && !m_page->url().empty())
        m_page->reload();
}

void ResponsiveModel::apply(bool reload)
{
    if (m_page) {
        // A preset without a user agent clears the custom one even when the switch is on. This
        // comes before the reload so that the reload uses it.
        m_page->setCustomUserAgent(m_deviceUA && m_preset.ua ? m_preset.ua : std::nullopt);
        if (reload && !m_page->url().empty())
            m_page->reload();
    }
    m_changed.emit();
}

} // namespace vimek
