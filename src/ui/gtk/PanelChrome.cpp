#include "ui/gtk/PanelChrome.h"

#include "ui/PanelTitle.h"

namespace vimek::gtk {

PanelChrome::PanelChrome(const std::string& title, Gtk::Widget* content)
    : Glib::ObjectBase("VimekPanelChrome")
    , Gtk::Box(Gtk::Orientation::VERTICAL, 0)
    , m_header(splitPanelTitle(title).title, splitPanelTitle(title).subtitle, symbolForTitlePrefix(title))
    , m_body(Gtk::Orientation::VERTICAL, 0)
    , m_content(content)
{
    add_css_class("vimek-panel-chrome");
    append(m_header);
    m_divider.add_css_class("vimek-panel-divider");
    append(m_divider);
    // The body takes all the room below the header; content that does not ask for more
    // height than it needs sits at the top of it.
    m_body.set_hexpand(true);
    m_body.set_vexpand(true);
    if (m_content) {
        m_content->set_hexpand(true);
        m_body.append(*m_content);
    }
    append(m_body);
}

} // namespace vimek::gtk
