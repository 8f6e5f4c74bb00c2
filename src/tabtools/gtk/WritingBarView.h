#pragma once

#include "tabtools/WritingBarKeys.h"
#include "tabtools/WritingHelp.h"

#include <gtkmm/box.h>
#include <gtkmm/popover.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimek::gtk {

// The writing bar's content: the action chips, a request at work, its error, or the
// suggestion with Replace. It follows the model; every button calls one of the callbacks.
class WritingBarView : public Gtk::Box {
public:
    struct Callbacks {
        std::function<void(const std::string& action)> act;
        std::function<void()> replace;
        std::function<void()> close;
    };
    WritingBarView(WritingModel& model, Callbacks callbacks);
    ~WritingBarView() override;

    // Where the keyboard is inside the bar, or none when it is elsewhere.
    std::optional<BarFocus> keyboard() const;
    // The controls of the face shown, in reading order.
    int controlCount() const { return static_cast<int>(m_controls.size()); }
    void focusControl(int index);
    void pressControl(int index);
    // The "More" menu is open.
    bool menuOpen() const { return m_menu && m_menu->get_visible(); }
    sigc::signal<void()>& menuClosed() { return m_menuClosed; }

private:
    void update();
    void showActions();
    void showWorking(const std::string& action);
    void showFailed(const std::string& message);
    void showPreview(const std::string& suggestion);
    Gtk::Widget* addControl(Gtk::Widget& control);

    WritingModel& m_model;
    Callbacks m_callbacks;
    sigc::connection m_changed;
    sigc::signal<void()> m_menuClosed;
    std::vector<Gtk::Widget*> m_controls;
    // The "More" menu of the action chips, while they are shown.
    Gtk::Popover* m_menu = nullptr;
    // Set while a menu item acts: the menu gave the keyboard back as it closed, and the
    // face that follows keeps it.
    bool m_keepKeyboard = false;
};

} // namespace vimek::gtk
