#include "sidebar/gtk/SpaceSheet.h"

#include "model/Browser.h"
#include "model/RGB.h"
#include "sidebar/SpaceSheetModel.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/TooltipText.h"

#include <glibmm/main.h>
#include <gtkmm/label.h>

#include <numbers>

namespace vimek {

namespace {

Gtk::Label* sectionLabel(const char* text)
{
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    label->set_xalign(0);
    label->add_css_class("vimek-sheet-caption");
    return label;
}

} // namespace

SpaceSheet::SpaceSheet(Browser& browser)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 8)
    , m_browser(browser)
{
    add_css_class("vimek-space-sheet");
    m_name.set_placeholder_text("Name");
    setAccessibleLabel(m_name, "Space name");
    m_name.set_hexpand(true);
    m_name.signal_activate().connect([this] { commitName(); });
    m_done.set_child(*makeSymbolImage("checkmark", 13));
    m_done.add_css_class("flat");
    setTooltip(m_done, "Done");
    setAccessibleLabel(m_done, "Done");
    m_done.signal_clicked().connect([this] {
        commitName();
        m_browser.setEditingSpace(false);
    });
    m_nameRow.append(m_name);
    m_nameRow.append(m_done);
    append(m_nameRow);

    // The picker sits beside the caption rather than after the swatches: a row of eight
    // swatches and GTK's colour button is wider than the column, and would widen it.
    auto* colourHead = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    auto* colourCaption = sectionLabel("COLOUR");
    colourCaption->set_hexpand(true);
    colourHead->append(*colourCaption);
    append(*colourHead);
    for (const std::string& entry : Browser::spacePalette()) {
        auto* button = Gtk::make_managed<Gtk::Button>();
        auto* dot = Gtk::make_managed<Gtk::DrawingArea>();
        dot->set_content_width(20);
        dot->set_content_height(20);
        RGB c = RGB::parseHex(entry);
        dot->set_draw_func([c, button](const Cairo::RefPtr<Cairo::Context>& cr, int w, int h) {
            bool selected = button->has_css_class("selected");
            double r = std::min(w, h) / 2.0;
            cr->arc(w / 2.0, h / 2.0, r, 0, 2 * std::numbers::pi);
            cr->set_source_rgb(c.r, c.g, c.b);
            cr->fill();
            double ring = selected ? 2 : 1;
            cr->arc(w / 2.0, h / 2.0, r - ring / 2, 0, 2 * std::numbers::pi);
            auto ink = button->get_style_context()->get_color();
            cr->set_source_rgba(ink.get_red(), ink.get_green(), ink.get_blue(), selected ? 0.7 : 0.1);
            cr->set_line_width(ring);
            cr->stroke();
        });
        hideFromAccessibility(*dot);
        button->set_child(*dot);
        button->add_css_class("flat");
        button->add_css_class("vimek-swatch");
        setTooltip(*button, entry);
        setAccessibleLabel(*button, "Colour " + entry);
        button->signal_clicked().connect([this, entry] { write([&](Space& s) { s.color = entry; }); });
        m_swatches.push_back(button);
        m_colors.append(*button);
    }
    m_picker.set_use_alpha(false);
    m_picker.set_title("");
    m_picker.set_size_request(22, -1);
    setAccessibleLabel(m_picker, "Other colour");
    // The picker is a frame around GTK's own button, which is what a screen reader reaches.
    if (auto* inner = m_picker.get_first_child())
        setAccessibleLabel(*inner, "Other colour");
    m_picker.signal_color_set().connect([this] {
        auto rgba = m_picker.get_rgba();
        pickColor(rgba.get_red(), rgba.get_green(), rgba.get_blue());
    });
    m_picker.set_valign(Gtk::Align::CENTER);
    colourHead->append(m_picker);
    append(m_colors);

    append(*sectionLabel("ICON"));
    m_iconGrid.set_column_spacing(2);
    m_iconGrid.set_row_spacing(2);
    m_iconGrid.set_column_homogeneous(true);
    const auto& icons = Browser::spaceIconList();
    for (size_t i = 0; i < icons.size(); ++i) {
        auto* cell = Gtk::make_managed<Gtk::Button>();
        cell->set_child(*makeSymbolImage(icons[i], 12));
        cell->add_css_class("flat");
        cell->add_css_class("vimek-icon-cell");
        cell->set_size_request(30, 26);
        std::string name = icons[i];
        setTooltip(*cell, symbolTitle(name));
        setAccessibleLabel(*cell, "Icon " + symbolTitle(name));
        cell->signal_clicked().connect([this, name] { write([&](Space& s) { s.icon = name; }); });
        m_iconGrid.attach(*cell, static_cast<int>(i % 6), static_cast<int>(i / 6));
        m_icons.push_back(cell);
    }
    append(m_iconGrid);
    // The sheet is filled when it first appears, and then again whenever the window changes.
    signal_map().connect([this] {
        m_shownSpace.reset();
        update();
        // The sheet opens to be typed in: the name field takes the keyboard, so that a name
        // typed after New space lands there and Return commits it. The switch that opened
        // the sheet hands the keyboard to the page first, so the field takes it after that.
        Glib::signal_idle().connect_once(sigc::track_obj([this] {
            if (m_name.get_mapped())
                m_name.grab_focus();
        }, *this));
    });
    signal_unmap().connect([this] { m_shownSpace.reset(); });
    update();
}

void SpaceSheet::write(const std::function<void(Space&)>& change)
{
    // The sheet edits the space that is active now; one that went away takes nothing.
    Uuid id = m_browser.activeSpace().id;
    m_browser.updateSpace(id, change);
}

void SpaceSheet::commitName()
{
    std::string name = m_name.get_text();
    write([&](Space& s) { s.name = name; });
}

void SpaceSheet::pickColor(double red, double green, double blue)
{
    std::string text = pickedColorText(red, green, blue);
    write([&](Space& s) { s.color = text; });
}

bool SpaceSheet::swatchShownSelected(size_t index) const { return m_swatches.at(index)->has_css_class("selected"); }

bool SpaceSheet::iconShownSelected(size_t index) const { return m_icons.at(index)->has_css_class("selected"); }

void SpaceSheet::update()
{
    const Space& space = m_browser.activeSpace();
    if (m_shownSpace != space.id) {
        m_shownSpace = space.id;
        m_name.set_text(space.name);
    }
    const auto& palette = Browser::spacePalette();
    for (size_t i = 0; i < palette.size(); ++i) {
        bool on = swatchSelected(space.color, palette[i]);
        if (on != m_swatches[i]->has_css_class("selected")) {
            if (on)
                m_swatches[i]->add_css_class("selected");
            else
                m_swatches[i]->remove_css_class("selected");
            m_swatches[i]->get_child()->queue_draw();
        }
    }
    RGB c = RGB::parseHex(space.color);
    Gdk::RGBA rgba;
    rgba.set_rgba(c.r, c.g, c.b, 1);
    m_picker.set_rgba(rgba);
    const auto& icons = Browser::spaceIconList();
    for (size_t i = 0; i < icons.size(); ++i) {
        if (icons[i] == space.icon)
            m_icons[i]->add_css_class("selected");
        else
            m_icons[i]->remove_css_class("selected");
    }
}

} // namespace vimek
