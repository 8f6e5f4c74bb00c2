#pragma once

#include <gtkmm/button.h>

#include <functional>
#include <string>

namespace vimek::gtk {

// The browser's toolbar button: one symbol in a 28-point square that lights up under the
// pointer. `help` is the tooltip; its part before " (" is what screen readers say.
class IconButton : public Gtk::Button {
public:
    IconButton(const std::string& symbol, const std::string& help, std::function<void()> action, int size = 13);

    void setSymbol(const std::string& symbol, const std::string& help);

    // "Back (Ctrl+[)" is read as "Back".
    static std::string accessibleLabel(const std::string& help);

private:
    std::function<void()> m_action;
};

} // namespace vimek::gtk
