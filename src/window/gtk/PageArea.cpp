#include "window/gtk/PageArea.h"

#include "model/Browser.h"

namespace vimek::gtk {

PageArea::PageArea(Browser& browser, const WindowContext& context)
    : m_browser(browser)
    , m_card(browser, context)
{
    set_hexpand(true);
    set_vexpand(true);
    m_start.add_css_class("vimek-start-page");
    m_start.set_hexpand(true);
    m_start.set_vexpand(true);
    add(m_card, "card");
    add(m_start, "start");
    m_changed = m_browser.signalChanged().connect([this] { update(); });
    update();
}

PageArea::~PageArea() { m_changed.disconnect(); }

void PageArea::update()
{
    Tab* current = m_browser.activeTab();
    m_card.show(current);
    set_visible_child(current ? "card" : "start");
}

} // namespace vimek::gtk
