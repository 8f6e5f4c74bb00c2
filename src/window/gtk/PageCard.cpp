#include "window/gtk/PageCard.h"

#include "model/Browser.h"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>

#include <algorithm>

namespace vimek::gtk {

namespace {

// About 520 points of the 11-point status font.
constexpr int maxLinkChars = 72;

} // namespace

PageCard::PageCard(Browser& browser, const WindowContext& context)
    : m_browser(browser)
    , m_host(context)
    , m_compat(browser)
    , m_passwordBar(browser)
    , m_fillMenu(browser)
{
    add_css_class("vimek-page-card");
    set_overflow(Gtk::Overflow::HIDDEN);
    set_hexpand(true);
    set_vexpand(true);
    // The bars that ask something of the user (a site that turns this browser away, a
    // password to save) take their own room above the page, so they never cover a field
    // being typed into.
    m_column.append(m_compat);
    m_column.append(m_passwordBar);
    m_host.set_vexpand(true);
    m_column.append(m_host);
    set_child(m_column);

    m_bar.set_content_height(2);
    m_bar.set_valign(Gtk::Align::START);
    m_bar.set_can_target(false);
    m_bar.set_draw_func([this](const Cairo::RefPtr<Cairo::Context>& cr, int width, int height) {
        double w = std::max(24.0, width * m_progress);
        cr->set_source_rgba(0.54, 0.42, 1.0, 0.7);
        cr->rectangle(0, 0, w, height);
        cr->fill();
    });
    add_overlay(m_bar);

    // Where a hovered link goes. It never takes the pointer, so the page under it stays
    // usable; a long address is shortened in the middle, which keeps both ends readable.
    m_link.add_css_class("vimek-link-status");
    m_link.set_halign(Gtk::Align::START);
    m_link.set_valign(Gtk::Align::END);
    m_link.set_margin(6);
    m_link.set_single_line_mode(true);
    m_link.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
    m_link.set_max_width_chars(maxLinkChars);
    m_link.set_xalign(0);
    m_link.set_can_target(false);
    m_link.set_visible(false);
    add_overlay(m_link);
    m_showLinksChanged = m_browser.settings().changed("showWhereLinksGo").connect([this] { update(); });
    m_ring.add_css_class("vimek-focus-ring");
    m_ring.set_can_target(false);
    m_ring.set_visible(false);
    add_overlay(m_ring);
    // Over the page while its web content is gone, so a click reaches Reload, not the page.
    add_overlay(m_crash);
    if (auto& make = TabAdornments::shared().pageOverlay) {
        m_adornment = make(m_browser);
        add_overlay(m_adornment->widget());
        if (auto* upper = m_adornment->upperWidget())
            add_overlay(*upper);
    }
    m_browserChanged = m_browser.signalChanged().connect([this] { syncCompatBar(); });
    add_overlay(m_fillMenu);
    m_passwordsChanged = m_browser.passwordPromptsChanged().connect([this] { syncPasswords(); });
    // The fill menu's keys (Down, Up, Return, Escape) reach it before the page sees them:
    // the keyboard is still in the sign-in field, and the page would take them for itself.
    auto keys = Gtk::EventControllerKey::create();
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) {
            if (!m_fillMenu.get_visible() || (state & (Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::ALT_MASK)) != Gdk::ModifierType {})
                return false;
            return m_fillMenu.pressKey(key);
        },
        false);
    add_controller(keys);

    // Recognised beside the page's own handling, so the page still receives the click.
    auto click = Gtk::GestureClick::create();
    click->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    click->signal_pressed().connect([this](int, double, double) {
        Tab* current = m_browser.activeTab();
        if (m_tab && (!current || current->id() != m_tab->id()))
            m_browser.selectTab(*m_tab);
    });
    add_controller(click);

    // Ctrl+scroll zooms the page under the pointer: a pane of a split becomes the current
    // tab first, as a click on it would make it.
    m_host.zoomSteps().connect([this](int step) {
        Tab* current = m_browser.activeTab();
        if (m_tab && (!current || current->id() != m_tab->id()))
            m_browser.selectTab(*m_tab);
        m_browser.zoomPage(step);
    });
}

PageCard::~PageCard()
{
    m_tabChanged.disconnect();
    m_showLinksChanged.disconnect();
    m_browserChanged.disconnect();
    m_passwordsChanged.disconnect();
}

void PageCard::setFocused(bool on)
{
    m_ring.set_visible(on);
}

void PageCard::show(Tab* tab)
{
    if (tab != m_tab || !m_tabChanged.connected()) {
        m_tabChanged.disconnect();
        m_tab = tab;
        if (tab)
            m_tabChanged = tab->changed().connect([this] { update(); });
        if (m_adornment)
            m_adornment->show(tab);
    }
    update();
}

void PageCard::update()
{
    m_host.show(m_tab);
    bool loading = m_tab && m_tab->loading();
    m_bar.set_visible(loading);
    m_progress = m_tab ? m_tab->progress() : 0;
    m_bar.queue_draw();

    const auto* link = m_tab ? &m_tab->hoverLink() : nullptr;
    // A link of blank text would show the line as an empty box.
    bool showLink = link && *link && (*link)->find_first_not_of(" \t\r\n") != std::string::npos
        && m_browser.settings().boolValue("showWhereLinksGo", true);
    if (showLink && m_link.get_text().raw() != **link)
        m_link.set_text(**link);
    m_link.set_visible(showLink);
    m_crash.show(m_tab);
    syncCompatBar();
    syncPasswords();
}

void PageCard::syncPasswords()
{
    // Each shows over the page of the tab it belongs to only.
    const auto& prompt = m_browser.savePrompt();
    m_passwordBar.show(m_tab && prompt && prompt->tab == m_tab->id() ? prompt : std::nullopt);
    const auto& menu = m_browser.fillMenu();
    m_fillMenu.show(m_tab && menu && menu->tab == m_tab->id() ? menu : std::nullopt);
}

void PageCard::syncCompatBar()
{
    const auto& prompt = m_browser.compatPrompt();
    m_compat.setShown(m_tab && prompt && *prompt == m_tab->id());
}

} // namespace vimek::gtk
