/*
 * Builds one palette row from an item and reports pointer moves and clicks through two signals,
 * leaving their meaning to the overlay. The contents are fixed at construction; afterwards only
 * setSelected() changes the row, switching its highlight class and its key chip.
 */
#include "palette/gtk/PaletteRow.h"
#include "palette/gtk/PointerWatch.h"

#include "model/Browser.h"
#include "sidebar/gtk/FaviconView.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"

#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/image.h>

namespace vimek::gtk {

PaletteRow::PaletteRow(const PaletteItem& item, std::string group, Browser& browser)
    : m_group(std::move(group))
    , m_keys(item.keys)
{
    add_css_class("vimek-palette-row");
    set_focusable(false);
    m_box.set_spacing(11);
    Gtk::Widget* icon = nullptr;
    // An item may name a tab that the browser no longer finds; the row then falls back to the
    // symbol icon.
    Tab* tab = item.icon.tab ? browser.tab(*item.icon.tab) : nullptr;
    if (tab) {
        icon = Gtk::make_managed<FaviconView>(*tab, browser.settings(), 16);
    } else {
        auto* image = Gtk::make_managed<Gtk::Image>();
        image->set_from_icon_name(iconNameForSymbol(item.icon.symbol));
        if (item.icon.accent)
            image->add_css_class("vimek-palette-accent");
        icon = image;
    }
    // Both kinds of icon get the same minimum width, so the titles line up from row to row.
    icon->set_size_request(18, -1);
    hideFromAccessibility(*icon);
    m_box.append(*icon);

    m_title.set_text(item.title);
    m_title.set_single_line_mode(true);
    m_title.set_ellipsize(Pango::EllipsizeMode::END);
    m_title.set_xalign(0);
    m_box.append(m_title);
    m_sub.set_text(item.sub);
    m_sub.set_single_line_mode(true);
    m_sub.set_ellipsize(Pango::EllipsizeMode::END);
    m_sub.set_xalign(0);
    // The sub text takes the spare width, which pushes the key chip to the right edge.
    m_sub.set_hexpand(true);
    m_sub.add_css_class("vimek-palette-sub");
    m_box.append(m_sub);
    m_chip.add_css_class("vimek-palette-keys");
    m_chip.set_valign(Gtk::Align::CENTER);
    m_chip.set_text(m_keys);
    m_chip.set_visible(!m_keys.empty());
    m_box.append(m_chip);
    set_child(m_box);

    setAccessibleLabel(*this, item.title);
    if (!item.sub.empty())
        setAccessibleDescription(*this, item.sub);

    auto motion = Gtk::EventControllerMotion::create();
    // Only motion counts, never the crossing GTK reports when a row is laid out under a
    // pointer that did not move; the overlay then tells a real move from one at rest.
    motion->signal_motion().connect([this](double x, double y) {
        // The point is given in window coordinates because a row's own change meaning as the list
        // scrolls or is rebuilt, and PointerWatch compares points across rows.
        if (auto point = PointerWatch::inWindow(*this, x, y))
            m_pointerMoved.emit(point->first, point->second);
    });
    add_controller(motion);
    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_PRIMARY);
    // Captures a plain pointer, since a counted reference held by the gesture's own handler would
    // keep the gesture alive for good. The row's controller list owns it.
    click->signal_released().connect([this, gesture = click.get()](int, double, double) {
        auto state = gesture->get_current_event_state();
        m_pressed.emit((state & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK);
    });
    add_controller(click);
}

void PaletteRow::setSelected(bool selected)
{
    if (selected)
        add_css_class("vimek-palette-selected");
    else
        remove_css_class("vimek-palette-selected");
    // A row without keys shows the Return key while it is the one Return would run.
    bool showReturn = m_keys.empty() && selected;
    // A row with keys "Ctrl+T" shows them whether selected or not. One without shows the Return
    // sign while selected and hides the chip again afterwards.
    m_chip.set_text(showReturn ? "↵" : m_keys);
    m_chip.set_visible(showReturn || !m_keys.empty());
}

} // namespace vimek::gtk
