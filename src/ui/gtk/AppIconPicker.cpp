/*
 * Builds a tile for each icon style and keeps the marked one in step with the stored setting. A
 * click goes through pick, which stores the style's id, refreshes the row and then runs the
 * callback; a change made elsewhere reaches refresh through the settings signal. Tile i stands for
 * style i throughout, so the order of appIconStyles must not change while a picker lives.
 */
#include "ui/gtk/AppIconPicker.h"

#include "ui/AppIconStyle.h"
#include "ui/gtk/AppIconArt.h"

#include <gtkmm/label.h>

#include <gtk/gtk.h>

namespace vimek::gtk {

namespace {

// With the margin on both sides the picture takes up 64 + 2 * 4 = 72 pixels in its frame.
constexpr int artSide = 64;
constexpr int artPadding = 4;

} // namespace

AppIconPicker::AppIconPicker(Settings& settings, std::function<void()> applyAppIcon)
    : Glib::ObjectBase("VimekAppIconPicker")
    , Gtk::Box(Gtk::Orientation::HORIZONTAL, 14)
    , m_settings(settings)
    , m_applyAppIcon(std::move(applyAppIcon))
{
    add_css_class("vimek-icon-picker");
    const auto& styles = appIconStyles();
    for (size_t i = 0; i < styles.size(); ++i) {
        auto* tile = Gtk::make_managed<Gtk::Button>();
        tile->add_css_class("vimek-chromeless");
        tile->add_css_class("vimek-icon-tile");
        tile->set_valign(Gtk::Align::CENTER);
        auto* stack = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
        auto* frame = Gtk::make_managed<Gtk::Box>();
        frame->add_css_class("vimek-icon-tile-frame");
        frame->set_halign(Gtk::Align::CENTER);
        auto* art = Gtk::make_managed<AppIconArt>(styles[i].id);
        art->set_size_request(artSide, artSide);
        art->set_margin(artPadding);
        frame->append(*art);
        stack->append(*frame);
        auto* name = Gtk::make_managed<Gtk::Label>(styles[i].name);
        name->add_css_class("vimek-icon-tile-name");
        stack->append(*name);
        tile->set_child(*stack);
        // Captures the index, which pick checks against the styles again.
        tile->signal_clicked().connect([this, i] { pick(i); });
        // The button holds a box instead of a text of its own, so assistive tools are given the
        // style's name directly. The -1 ends the argument list.
        gtk_accessible_update_property(GTK_ACCESSIBLE(tile->gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
            styles[i].name.c_str(), -1);
        append(*tile);
        // Plain pointers for refresh and tiles(); the tiles are managed and belong to the box.
        m_tiles.push_back(tile);
    }
    m_changed = m_settings.changed(settingKey).connect([this] { refresh(); });
    // The signal reports only later changes, so the stored choice is marked here once.
    refresh();
}

AppIconPicker::~AppIconPicker()
{
    // The handler captures `this`, and the settings can outlive the picker.
    m_changed.disconnect();
}

void AppIconPicker::pick(size_t index)
{
    const auto& styles = appIconStyles();
    if (index >= styles.size())
        return;
    m_settings.set(settingKey, styles[index].id);
    // The settings store emits only on a change; a second pick of the same tile must
    // still apply the icon and show the selection.
    refresh();
    // Runs after the id is stored, so the callback can read the new choice from the settings. It
    // may be empty.
    if (m_applyAppIcon)
        m_applyAppIcon();
}

void AppIconPicker::refresh()
{
    // With nothing stored the default style is marked. An id that matches no style leaves every
    // tile unmarked.
    const std::string current = m_settings.stringValue(settingKey, defaultAppIconStyle);
    const auto& styles = appIconStyles();
    for (size_t i = 0; i < m_tiles.size() && i < styles.size(); ++i) {
        const bool selected = styles[i].id == current;
        auto* tile = m_tiles[i];
        if (selected)
            tile->add_css_class("vimek-selected");
        else
            tile->remove_css_class("vimek-selected");
        // The style class changes only the look; this tells assistive tools which tile is
        // selected.
        gtk_accessible_update_state(GTK_ACCESSIBLE(tile->gobj()), GTK_ACCESSIBLE_STATE_SELECTED, selected, -1);
    }
}

} // namespace vimek::gtk
