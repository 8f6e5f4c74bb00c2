#include "window/gtk/AddressPill.h"

#include "model/Browser.h"
#include "ui/gtk/Accessibility.h"
#include "window/AddressPillText.h"
#include "model/Overlay.h"

#include <gtk/gtk.h>
#include <gtkmm/eventcontrollermotion.h>

namespace vimek::gtk {

AddressPill::AddressPill(Browser& browser, Form form)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 0)
    , m_browser(browser)
    , m_form(form)
    , m_tools(browser)
    , m_row(Gtk::Orientation::HORIZONTAL, 7)
    , m_watch(browser, [this] { update(); })
{
    add_css_class("vimek-address-pill");
    set_hexpand(true);
    set_valign(Gtk::Align::CENTER);
    m_address.add_css_class("vimek-address-button");
    m_address.set_has_frame(false);
    m_address.set_focus_on_click(false);
    m_address.set_hexpand(true);
    m_lock.add_css_class("vimek-lock");
    m_text.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
    m_text.set_single_line_mode(true);
    m_text.set_xalign(0);
    m_text.set_hexpand(true);
    // The text takes the room the pill has and asks for none: the longer address shown on
    // hover would otherwise widen the column, and move the site's button from under the
    // pointer on its way to it.
    m_text.set_max_width_chars(1);
    m_row.append(m_lock);
    m_row.append(m_text);
    m_address.set_child(m_row);
    append(m_address);
    append(m_tools);

    auto motion = Gtk::EventControllerMotion::create();
    motion->signal_enter().connect([this](double, double) {
        m_hover = true;
        update();
    });
    motion->signal_leave().connect([this] {
        m_hover = false;
        update();
    });
    add_controller(motion);
    m_address.signal_clicked().connect([this] { m_browser.setOverlay(Overlay{PaletteMode::Address}); });
    setForm(form);
}

void AddressPill::setForm(Form form)
{
    m_form = form;
    // The compact pill is the site and its lock alone: none of the tools, at rest or under
    // the pointer.
    m_tools.set_visible(form == Form::Normal);
    if (form == Form::Compact) {
        add_css_class("vimek-compact");
        // The strip's slot gives the width: 260 where there is room, less in a narrow window.
        set_size_request(-1, 30);
        set_hexpand(true);
    } else {
        remove_css_class("vimek-compact");
        set_size_request(-1, 36);
        set_hexpand(true);
    }
    update();
}

Glib::ustring AddressPill::shownText() const { return m_text.get_text(); }

void AddressPill::update()
{
    // The window may be gone while the browser it showed still sends changes (the desktop
    // ends the session): then there is nothing left to update.
    if (!gobj())
        return;
    m_tools.update(m_hover);
    auto t = AddressPillText::forTab(m_browser.activeTab());
    m_address.set_tooltip_text(t.tooltip);
    gtk_accessible_update_property(GTK_ACCESSIBLE(m_address.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, t.accessibleLabel.c_str(),
        GTK_ACCESSIBLE_PROPERTY_DESCRIPTION, "Opens the address field", -1);
    for (const char* c : {"vimek-site", "vimek-short-url", "vimek-placeholder"})
        m_text.remove_css_class(c);
    m_lock.remove_css_class("vimek-insecure");
    if (t.url.empty()) {
        m_lock.set_from_icon_name("system-search-symbolic");
        m_lock.set_tooltip_text("");
        setAccessibleLabel(m_lock, "Search");
        m_text.set_text("Search or enter address");
        m_text.add_css_class("vimek-placeholder");
        return;
    }
    // The open padlock is drawn in one colour like the pill's other symbols; the theme's
    // "insecure" lock carries a second, orange part that no style sheet colour reaches.
    m_lock.set_from_icon_name(t.insecure ? "changes-allow-symbolic" : "channel-secure-symbolic");
    m_lock.set_tooltip_text(t.insecure ? "Not secure: this page isn't encrypted" : "Secure connection");
    // The icon is the pill's only word on the connection's security, so it is named.
    setAccessibleLabel(m_lock, t.insecure ? "Not secure" : "Secure connection");
    if (t.insecure)
        m_lock.add_css_class("vimek-insecure");
    if (m_hover && m_form == Form::Normal) {
        m_text.set_text(t.shortURL);
        m_text.add_css_class("vimek-short-url");
    } else {
        m_text.set_text(t.siteText);
        m_text.add_css_class("vimek-site");
    }
}

AddressPill::~AddressPill()
{
    if (m_sitePanel)
        m_sitePanel->unparent();
}

void AddressPill::setSiteTools(const SiteTools& tools)
{
    if (m_sitePanel)
        m_sitePanel->unparent();
    m_sitePanel = std::make_unique<SitePanel>(m_browser, tools);
    m_sitePanel->set_parent(*this);
    // As it opens, it points at the site's button, which opens it. The compact pill has no
    // tools: the panel, opened from the palette, points at the site's lock instead, which
    // keeps its place at the pill's start however wide the pill is.
    m_sitePanel->signal_show().connect([this] {
        Gtk::Widget& anchor = m_form == Form::Compact ? static_cast<Gtk::Widget&>(m_lock) : m_tools.siteButton();
        graphene_rect_t bounds;
        if (!gtk_widget_compute_bounds(GTK_WIDGET(anchor.gobj()), GTK_WIDGET(gobj()), &bounds))
            return;
        GdkRectangle at{static_cast<int>(bounds.origin.x), static_cast<int>(bounds.origin.y),
            static_cast<int>(bounds.size.width), static_cast<int>(bounds.size.height)};
        gtk_popover_set_pointing_to(GTK_POPOVER(m_sitePanel->gobj()), &at);
    });
}

} // namespace vimek::gtk
