/*
 * Shows one tab's media on a card and passes the user's clicks on to the browser. The constructor
 * lays out the parts, registers the menu's actions and connects the tab's change signal to
 * update(), which reads the browser and the tab afresh and rewrites the icons, texts and
 * accessible names. A right click takes a longer way: it first asks the page whether its video can
 * float, and popupMenu() runs when the answer arrives. The destructor undoes the connections that
 * could still reach a card being taken apart.
 */
#include "sidebar/gtk/NowPlayingCard.h"

#include "model/Browser.h"
#include "model/FloatVideo.h"
#include "platform/HostNames.h"
#include "sidebar/NowPlayingCardModel.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/TooltipText.h"

#include <giomm/menu.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/gestureclick.h>

#include <sigc++/adaptors/track_obj.h>

namespace vimek {

NowPlayingCard::NowPlayingCard(Browser& browser, Tab& tab, Folded folded)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 9)
    , m_browser(browser)
    , m_tab(tab)
    , m_folded(folded)
    , m_favicon(tab, browser.settings(), 18)
{
    add_css_class("vimek-now-playing");
    set_size_request(-1, 44);
    set_valign(Gtk::Align::END);
    g_object_set(gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_GROUP, nullptr);

    m_icon.set_child(m_favicon);
    m_equalizer.set_halign(Gtk::Align::END);
    m_equalizer.set_valign(Gtk::Align::END);
    m_icon.add_overlay(m_equalizer);
    m_icon.set_valign(Gtk::Align::CENTER);
    hideFromAccessibility(m_favicon);
    append(m_icon);

    // Folded, the labels and both buttons are never appended; the card still answers clicks, and
    // play and mute remain in its menu.
    if (folded == Folded::Yes) {
        set_halign(Gtk::Align::CENTER);
        m_icon.set_hexpand(true);
        m_icon.set_halign(Gtk::Align::CENTER);
        add_css_class("folded");
    } else {
        m_title.add_css_class("vimek-now-playing-title");
        m_host.add_css_class("vimek-now-playing-host");
        for (Gtk::Label* label : {&m_title, &m_host}) {
            label->set_xalign(0);
            label->set_single_line_mode(true);
            label->set_ellipsize(Pango::EllipsizeMode::END);
            // However long the title, the card asks for no more than the column gives it.
            label->set_max_width_chars(1);
            label->set_hexpand(true);
            m_texts.append(*label);
        }
        m_texts.set_hexpand(true);
        m_texts.set_valign(Gtk::Align::CENTER);
        append(m_texts);

        m_playIcon.set_pixel_size(11);
        m_play.set_child(m_playIcon);
        m_muteIcon.set_pixel_size(10);
        m_mute.set_child(m_muteIcon);
        for (Gtk::Button* button : {&m_play, &m_mute}) {
            button->add_css_class("flat");
            button->add_css_class("vimek-now-playing-button");
            button->set_valign(Gtk::Align::CENTER);
            append(*button);
        }
        m_play.set_size_request(24, 24);
        m_mute.set_size_request(22, 24);
        // Playback is toggled for whichever tab the browser counts as now playing, while mute
        // names the card's own tab.
        m_play.signal_clicked().connect([this] { m_browser.toggleNowPlayingPlayback(); });
        m_mute.signal_clicked().connect([this] { m_browser.toggleMute(&m_tab); });
    }

    // The card's menu acts on its tab; its actions sit on the card.
    m_actions = Gio::SimpleActionGroup::create();
    // These names are inserted under the prefix nowplaying, so "go" here is what popupMenu() calls
    // nowplaying.go. A menu entry whose name matches no action would be shown disabled.
    m_actions->add_action("go", [this] { m_browser.selectTab(m_tab); });
    m_actions->add_action("play", [this] { m_browser.toggleNowPlayingPlayback(); });
    m_actions->add_action("mute", [this] { m_browser.toggleMute(&m_tab); });
    m_actions->add_action("hide", [this] { m_browser.hideNowPlaying(); });
    m_actions->add_action("float", [this] { floatTabVideo(m_browser, m_tab); });
    insert_action_group("nowplaying", m_actions);

    // A click anywhere but on the buttons goes to the tab.
    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_PRIMARY);
    click->signal_released().connect([this](int, double x, double y) {
        // The gesture sits on the whole card, so a release over a button can reach it too. pick()
        // returns the deepest widget at the point, often the image inside a button and not the
        // button itself, hence the ancestor tests. Without them, pressing Mute could also switch
        // to the tab.
        Gtk::Widget* hit = pick(x, y);
        if (hit && (hit == &m_play || hit->is_ancestor(m_play) || hit == &m_mute || hit->is_ancestor(m_mute)))
            return;
        m_browser.selectTab(m_tab);
    });
    add_controller(click);
    auto menuClick = Gtk::GestureClick::create();
    menuClick->set_button(GDK_BUTTON_SECONDARY);
    // The callback holds m_alive weakly: a shared copy would keep the flag alive after the card,
    // and the test would pass with this dangling. The menu opens at the point of the press,
    // however late the answer comes.
    menuClick->signal_pressed().connect([this](int, double x, double y) {
        // Float the Video is offered where the page's engine can float one.
        askVideoCanFloat(m_tab, [alive = std::weak_ptr<bool>(m_alive), this, x, y](bool canFloat) {
            if (alive.lock())
                popupMenu(x, y, canFloat);
        });
    });
    add_controller(menuClick);
    m_motion = Gtk::EventControllerMotion::create();
    m_motion->signal_enter().connect([this](double, double) { add_css_class("vimek-hover"); });
    m_motion->signal_leave().connect([this] { remove_css_class("vimek-hover"); });
    add_controller(m_motion);

    m_tabChanged = tab.changed().connect(sigc::track_obj([this] { update(); }, *this));
    update();
}

NowPlayingCard::~NowPlayingCard()
{
    // Going away under the pointer (the window closing, say), the card would be told the
    // pointer left after its own parts are gone.
    remove_controller(m_motion);
    // Done while the members are still whole, so that no change of the tab runs update() on a
    // half-destroyed card. The popover was joined by set_parent() and has to be detached by hand;
    // m_menu is null if the menu was never opened.
    m_tabChanged.disconnect();
    if (m_menu)
        m_menu->unparent();
}

void NowPlayingCard::update()
{
    bool paused = m_browser.nowPlayingPaused();
    bool muted = m_tab.muted();
    m_favicon.update();
    m_equalizer.set_visible(!paused);
    std::string shown = nowPlayingShownTitle(m_browser, m_tab);
    setAccessibleLabel(*this, "Now playing: " + shown);
    setTooltip(*this, nowPlayingTooltip(m_tab));
    // The icon, equalizer, accessible label and tooltip are set by now, which is all a folded card
    // shows.
    if (m_folded == Folded::Yes)
        return;
    if (m_title.get_text().raw() != shown)
        m_title.set_text(shown);
    std::string host = displayHost(m_tab.record().url);
    if (m_host.get_text().raw() != host)
        m_host.set_text(host);
    // The play button's picture shows what a click will do: paused gives the play symbol and the
    // name Play. The mute button's picture shows the present state instead: muted gives the
    // slashed speaker, while its name is the action, Unmute.
    m_playIcon.set_from_icon_name(sidebarIconName(paused ? "play.fill" : "pause.fill"));
    const char* playName = paused ? "Play" : "Pause";
    setTooltip(m_play, playName);
    setAccessibleLabel(m_play, playName);
    m_muteIcon.set_from_icon_name(sidebarIconName(muted ? "speaker.slash.fill" : "speaker.wave.2.fill"));
    const char* muteName = muted ? "Unmute" : "Mute";
    setTooltip(m_mute, muteName);
    setAccessibleLabel(m_mute, muteName);
}

void NowPlayingCard::popupMenu(double x, double y, bool canFloat)
{
    auto menu = Gio::Menu::create();
    auto top = Gio::Menu::create();
    top->append("Go to Tab", "nowplaying.go");
    top->append(m_browser.nowPlayingPaused() ? "Play" : "Pause", "nowplaying.play");
    top->append(m_tab.muted() ? "Unmute" : "Mute", "nowplaying.mute");
    if (canFloat)
        top->append("Float the Video", "nowplaying.float");
    menu->append_section(top);
    auto bottom = Gio::Menu::create();
    bottom->append("Hide This Card", "nowplaying.hide");
    menu->append_section(bottom);
    // The popover is made at the first opening and reused; only its model is replaced each time,
    // because the Play, Mute and Float entries depend on the state at that moment.
    if (!m_menu) {
        m_menu = std::make_unique<Gtk::PopoverMenu>();
        m_menu->set_parent(*this);
        m_menu->set_has_arrow(false);
    }
    m_menu->set_menu_model(menu);
    m_menu->set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
    m_menu->popup();
}

} // namespace vimek
