#pragma once

#include "platform/Settings.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>

#include <functional>
#include <vector>

namespace vimek::gtk {

class AppIconArt;

// The row of icon tiles with which the user picks the application icon. The choice is the
// `appIcon` setting itself, so every picker and the window icon agree, and a change made
// elsewhere shows at once. Picking a tile, also the selected one, stores its id and then
// runs `applyAppIcon`.
class AppIconPicker : public Gtk::Box {
public:
    static constexpr const char* settingKey = "appIcon";

    AppIconPicker(Settings& settings, std::function<void()> applyAppIcon);
    ~AppIconPicker() override;

    const std::vector<Gtk::Button*>& tiles() const { return m_tiles; }
    // What a click on tile `index` does.
    void pick(size_t index);

private:
    void refresh();

    Settings& m_settings;
    std::function<void()> m_applyAppIcon;
    std::vector<Gtk::Button*> m_tiles;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
