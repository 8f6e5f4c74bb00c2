#include "sidebar/gtk/Chip.h"

#include "model/Browser.h"
#include "sidebar/SidebarTexts.h"
#include "sidebar/TabDrop.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "sidebar/gtk/TabDragAndDrop.h"
#include "ui/gtk/TooltipText.h"

#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/gestureclick.h>
#include <sigc++/adaptors/track_obj.h>

namespace vimek {

Chip::Chip(Browser& browser, Tab& tab)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 7)
    , m_browser(browser)
    , m_tab(tab)
    , m_favicon(tab, browser.settings(), 16)
    , m_menu(*this, browser, tab.id())
{
    add_css_class("vimek-chip");
    // The chip keeps its width whatever its title: the strip scrolls instead.
    set_size_request(width, height);
    set_hexpand(false);
    set_valign(Gtk::Align::CENTER);
    // The chip carries the title; its label would only repeat it to a screen reader.
    hideFromAccessibility(m_title);
    append(m_favicon);
    m_title.set_ellipsize(Pango::EllipsizeMode::END);
    m_title.set_max_width_chars(1);
    m_title.set_xalign(0);
    m_title.set_hexpand(true);
    m_title.add_css_class("vimek-chip-title");
    append(m_title);
    m_close.set_child(*makeSymbolImage("xmark", 9));
    m_close.add_css_class("flat");
    m_close.add_css_class("vimek-press");
    m_close.add_css_class("vimek-chip-close");
    m_close.set_valign(Gtk::Align::CENTER);
    m_close.set_size_request(18, 18);
    setAccessibleLabel(m_close, "Close tab");
    m_close.signal_clicked().connect([this] { m_browser.closeTab(&m_tab); });
    append(m_close);

    // The chip selects its tab when the click completes, so a press on its close button,
    // which claims the press on release, closes a background tab without selecting it.
    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_PRIMARY);
    click->signal_released().connect([this](int, double, double) { this->click(); });
    add_controller(click);
    auto motion = Gtk::EventControllerMotion::create();
    m_enter = motion->signal_enter().connect([this](double, double) { setHover(true); });
    m_leave = motion->signal_leave().connect([this] { setHover(false); });
    add_controller(motion);

    addTabDragSource(*this, browser, tab.id());
    addTabDropTarget(*this, browser, [this](const std::string& text) {
        performTabDrop(m_browser, TabDrop::onChip(m_tab), text);
    });
    m_tabChanged = tab.changed().connect(sigc::track_obj([this] { update(); }, *this));
    update();
}

Chip::~Chip()
{
    // A chip under the pointer that goes (its window closing, the browser quitting) sees the
    // pointer leave as it is taken off the screen, after its own parts are gone.
    m_enter.disconnect();
    m_leave.disconnect();
    m_tabChanged.disconnect();
}

bool Chip::isSelected() const
{
    Tab* current = m_browser.activeTab();
    return current && current->id() == m_tab.id();
}

void Chip::click() { m_browser.selectTab(m_tab); }

void Chip::setHover(bool hover)
{
    m_hover = hover;
    update();
}

void Chip::update()
{
    bool selected = isSelected();
    if (selected)
        add_css_class("selected");
    else
        remove_css_class("selected");
    // A selected chip shows its plate, never the hover fill over it.
    if (m_hover && !selected)
        add_css_class("hover");
    else
        remove_css_class("hover");
    std::string title = rowTitle(m_tab);
    if (m_title.get_text().raw() != title)
        m_title.set_text(title);
    if (m_tab.hasPage())
        m_title.remove_css_class("asleep");
    else
        m_title.add_css_class("asleep");
    m_close.set_visible(selected || m_hover);
    setTooltip(*this, chipTooltip(m_tab));
    setAccessibleLabel(*this, title);
    m_favicon.update();
}

} // namespace vimek
