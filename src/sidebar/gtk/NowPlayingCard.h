#pragma once

#include "sidebar/SidebarTexts.h"
#include "sidebar/gtk/Equalizer.h"
#include "sidebar/gtk/FaviconView.h"

#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/popovermenu.h>

#include <memory>

namespace vimek {

class Browser;
class Tab;

// The column's card for the tab that plays sound while the user is elsewhere: its icon
// (with the equalizer while it plays), the media's title and the site, and buttons to
// pause or resume and to mute. A click goes to the tab; the right button opens its menu.
// Folded, only the icon shows.
class NowPlayingCard final : public Gtk::Box {
public:
    NowPlayingCard(Browser& browser, Tab& tab, Folded folded);
    ~NowPlayingCard() override;

    Tab& tab() const { return m_tab; }
    void update();
    Gtk::Button& playButton() { return m_play; }
    Gtk::Button& muteButton() { return m_mute; }
    bool equalizerShown() const { return m_equalizer.get_visible(); }
    // Opens the card's menu at a point (the right click); with Float the Video where the
    // page can float one.
    void popupMenu(double x, double y, bool canFloat = false);

private:
    Browser& m_browser;
    Tab& m_tab;
    Folded m_folded;
    Gtk::Overlay m_icon;
    FaviconView m_favicon;
    Equalizer m_equalizer;
    Gtk::Box m_texts{Gtk::Orientation::VERTICAL, 1};
    Gtk::Label m_title;
    Gtk::Label m_host;
    Gtk::Button m_play;
    Gtk::Image m_playIcon;
    Gtk::Button m_mute;
    Gtk::Image m_muteIcon;
    Glib::RefPtr<Gio::SimpleActionGroup> m_actions;
    std::unique_ptr<Gtk::PopoverMenu> m_menu;
    Glib::RefPtr<Gtk::EventControllerMotion> m_motion;
    sigc::connection m_tabChanged;
    // Gone with the card: a page's late answer finds no menu to open.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek
