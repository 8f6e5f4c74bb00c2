#include "window/gtk/PeekView.h"

#include "model/Browser.h"
#include "platform/ShownOrigin.h"
#include "sidebar/gtk/FaviconView.h"
#include "ui/gtk/Accessibility.h"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>

#include <utility>

namespace vimek::gtk {

PeekView::PeekView(Browser& browser, const WindowContext& context)
    : m_browser(browser)
    , m_host(context)
{
    add_css_class("vimek-peek-backdrop");
    set_hexpand(true);
    set_vexpand(true);

    m_card.add_css_class("vimek-peek-card");
    m_card.set_overflow(Gtk::Overflow::HIDDEN);
    m_card.set_hexpand(true);
    m_card.set_vexpand(true);
    m_card.set_margin_start(90);
    m_card.set_margin_end(90);
    m_card.set_margin_top(48);
    m_card.set_margin_bottom(48);

    m_header.add_css_class("vimek-peek-header");
    m_header.set_size_request(-1, 38);
    m_header.append(m_iconSlot);
    m_site.add_css_class("vimek-peek-site");
    m_site.set_single_line_mode(true);
    // A long address loses its start, never the site's own name at the end.
    m_site.set_ellipsize(Pango::EllipsizeMode::START);
    m_site.set_xalign(0);
    m_site.set_hexpand(true);
    m_header.append(m_site);
    m_keep.set_label("Open as Tab");
    setAccessibleLabel(m_keep, "Open as Tab");
    m_keep.add_css_class("suggested-action");
    m_keep.set_valign(Gtk::Align::CENTER);
    m_keep.signal_clicked().connect([this] { m_browser.keepPeekTab(); });
    m_header.append(m_keep);
    m_close.set_icon_name("window-close-symbolic");
    m_close.set_has_frame(false);
    m_close.set_tooltip_text("Close");
    setAccessibleLabel(m_close, "Close Peek");
    m_close.set_valign(Gtk::Align::CENTER);
    m_close.signal_clicked().connect([this] { m_browser.closePeek(); });
    m_header.append(m_close);
    m_card.append(m_header);
    m_card.append(m_host);
    append(m_card);

    // Escape and Ctrl+Return belong to the peek while it is up, wherever the focus is in
    // it (the peeked page included), before the page or the window's own keys see them.
    auto keys = Gtk::EventControllerKey::create();
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) {
            const auto mods = state & (Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::SHIFT_MASK | Gdk::ModifierType::ALT_MASK);
            if (key == GDK_KEY_Escape && mods == Gdk::ModifierType(0)) {
                m_browser.closePeek();
                return true;
            }
            if ((key == GDK_KEY_Return || key == GDK_KEY_KP_Enter) && mods == Gdk::ModifierType::CONTROL_MASK) {
                m_browser.keepPeekTab();
                return true;
            }
            return false;
        },
        false);
    add_controller(keys);

    // Only a press on the backdrop itself closes: one anywhere inside the card is the
    // page's or the header's.
    auto press = Gtk::GestureClick::create();
    press->signal_pressed().connect([this](int, double x, double y) {
        Gtk::Widget* hit = pick(x, y);
        if (hit == this)
            m_browser.closePeek();
    });
    add_controller(press);

    set_visible(false);
    m_browserChanged = m_browser.signalChanged().connect([this] { update(); });
}

PeekView::~PeekView()
{
    m_browserChanged.disconnect();
    m_tabChanged.disconnect();
}

void PeekView::update()
{
    Tab* tab = m_browser.peekTab();
    if (tab != m_tab) {
        m_tabChanged.disconnect();
        m_tab = tab;
        // Only the id of the tab shown before is kept: a peek thrown away is gone already.
        const std::optional<Uuid> was = std::exchange(m_tabID, tab ? std::optional<Uuid>(tab->id()) : std::nullopt);
        if (m_icon) {
            m_iconSlot.remove(*m_icon);
            m_icon.reset();
        }
        if (tab) {
            m_icon = std::make_unique<FaviconView>(*tab, m_browser.settings(), 14);
            m_icon->set_valign(Gtk::Align::CENTER);
            m_iconSlot.append(*m_icon);
            m_tabChanged = tab->changed().connect([this] {
                if (m_tab) {
                    m_site.set_text(shownOrigin(m_tab->record().url));
                    if (m_icon)
                        m_icon->update();
                }
            });
            m_site.set_text(shownOrigin(tab->record().url));
        }
        m_host.show(tab);
        set_visible(tab != nullptr);
        // The peek takes the keyboard, so Escape and Ctrl+Return reach it at once. A kept
        // peek is the current tab now: its page gets the keyboard, as a tab just opened does.
        if (tab)
            m_keyboard.opened(m_keep);
        else if (!m_keyboard.closed() || (was && m_browser.activeTab() && m_browser.activeTab()->id() == *was))
            m_browser.focusActivePage();
    }
}

} // namespace vimek::gtk
