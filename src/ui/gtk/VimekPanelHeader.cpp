/*
 * Lays out a panel's header as a row, with the icon first and the title stacked over the subtitle,
 * and presents the row to screen readers as a single heading. All of it happens once, in the
 * constructor.
 */
#include "ui/gtk/VimekPanelHeader.h"

#include "ui/SymbolIcons.h"

#include <gtk/gtk.h>

namespace vimek::gtk {

VimekPanelHeader::VimekPanelHeader(
    const std::string& title, const std::optional<std::string>& subtitle, const std::string& icon)
    : Glib::ObjectBase("VimekPanelHeader")
    , Gtk::Box(Gtk::Orientation::HORIZONTAL, 10)
    , m_text(Gtk::Orientation::VERTICAL, 0)
    , m_title(title)
{
    add_css_class("vimek-panel-header");
    m_icon.set_from_icon_name(iconNameForSymbol(icon));
    m_icon.add_css_class("vimek-panel-icon");
    m_icon.set_valign(Gtk::Align::CENTER);
    // The icon is decoration, so screen readers pass over it.
    g_object_set(m_icon.gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_PRESENTATION, nullptr);
    append(m_icon);

    m_text.set_valign(Gtk::Align::CENTER);
    m_text.set_hexpand(true);
    m_title.add_css_class("vimek-panel-title");
    m_title.set_xalign(0);
    m_title.set_single_line_mode(true);
    m_title.set_ellipsize(Pango::EllipsizeMode::END);
    m_text.append(m_title);
    m_subtitle.add_css_class("vimek-panel-subtitle");
    m_subtitle.set_xalign(0);
    m_subtitle.set_single_line_mode(true);
    m_subtitle.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
    if (subtitle)
        m_subtitle.set_text(*subtitle);
    // The label is in the box either way; hiding it takes away its space, so a title alone sits
    // centred beside the icon.
    m_subtitle.set_visible(subtitle.has_value());
    m_text.append(m_subtitle);
    append(m_text);

    // Read as one heading: the title, then the subtitle.
    g_object_set(gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_HEADING, nullptr);
    // For example, "Passwords" with the subtitle "example.org" is read as "Passwords,
    // example.org".
    const std::string label = subtitle ? title + ", " + *subtitle : title;
    gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, label.c_str(), -1);
}

} // namespace vimek::gtk
