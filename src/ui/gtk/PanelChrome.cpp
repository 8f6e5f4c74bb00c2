#include "ui/gtk/PanelChrome.h"

#include "ui/PanelTitle.h"

#include <gtkmm/scrolledwindow.h>

#include <algorithm>

namespace vimek::gtk {

PanelChrome::PanelChrome(const std::string& title, Gtk::Widget* content)
    : Glib::ObjectBase("VimekPanelChrome")
    , Gtk::Box(Gtk::Orientation::VERTICAL, 0)
    , m_header(splitPanelTitle(title).title, splitPanelTitle(title).subtitle, symbolForTitlePrefix(title))
    , m_content(content)
{
    add_css_class("vimek-panel-chrome");
    append(m_header);
    m_divider.add_css_class("vimek-panel-divider");
    append(m_divider);
    // The body takes all the room below the header; content that does not ask for more
    // height than it needs sits at the top of it.
    m_body = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    m_body->set_hexpand(true);
    m_body->set_vexpand(true);
    if (m_content) {
        m_content->set_hexpand(true);
        m_body->append(*m_content);
    }
    // A panel made short (a window 480 points high) keeps its header and scrolls what does
    // not fit below it, instead of laying out taller than the window and cutting off its end.
    // Where everything fits the body fills the panel as before, and the panel's natural size
    // is still the content's. Both are managed, so the content goes with the chrome.
    auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller->set_propagate_natural_height(true);
    scroller->set_propagate_natural_width(true);
    scroller->set_vexpand(true);
    scroller->set_child(*m_body);
    append(*scroller);
}

void PanelChrome::dropContent()
{
    if (m_content)
        m_body->remove(*m_content);
    m_content = nullptr;
}

int PanelChrome::leastUnscrolledHeight(int width) const
{
    // Measured no narrower than the chrome can be, as GTK asks of every height-for-width.
    int leastWidth = 0, naturalWidth = 0, ignored = -1;
    measure(Gtk::Orientation::HORIZONTAL, -1, leastWidth, naturalWidth, ignored, ignored);
    width = std::max(width, leastWidth);
    int total = 0;
    for (const Gtk::Widget* part : {static_cast<const Gtk::Widget*>(&m_header), static_cast<const Gtk::Widget*>(&m_divider),
             static_cast<const Gtk::Widget*>(m_body)}) {
        int least = 0, natural = 0, unused = -1;
        part->measure(Gtk::Orientation::VERTICAL, width, least, natural, unused, unused);
        total += least + part->get_margin_top() + part->get_margin_bottom();
    }
    return total;
}

} // namespace vimek::gtk
