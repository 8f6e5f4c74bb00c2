#include "settings/gtk/SpacesSettingsPage.h"

#include "model/Browser.h"
#include "model/RGB.h"
#include "settings/SpacesSettings.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/Section.h"
#include "ui/gtk/TooltipText.h"
#include "ui/gtk/VimekButton.h"
#include "ui/gtk/VimekSwitch.h"
#include "ui/gtk/WrapBox.h"

#include <gtkmm/colorbutton.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/entry.h>
#include <gtkmm/flowbox.h>
#include <gtkmm/label.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/popover.h>
#include <gtkmm/separator.h>
#include <gtkmm/stylecontext.h>

#include <map>

namespace vimek::gtk {

namespace {

Gdk::RGBA rgbaOf(const std::string& hex)
{
    RGB c = RGB::parseHex(hex);
    Gdk::RGBA rgba;
    rgba.set_rgba(c.r, c.g, c.b, 1.0);
    return rgba;
}

// One space's line: its tile, name, tab count, icon menu, colour, own sign-ins and delete.
class SpaceLine : public Gtk::Box {
public:
    SpaceLine(Browser& browser, const Uuid& id)
        : Gtk::Box(Gtk::Orientation::HORIZONTAL, 12)
        , m_browser(browser)
        , m_id(id)
        , m_ownSignIns("Own sign-ins", Binding<bool>{[this] { return space() && space()->hasOwnWebsiteData(); },
                                           [this](const bool& own) { spaces_page::setOwnSignIns(m_browser, m_id, own); }})
    {
        set_margin_top(7);
        set_margin_bottom(7);
        m_tile.set_size_request(30, 30);
        m_tile.set_hexpand(false);
        m_tile.set_halign(Gtk::Align::CENTER);
        m_tile.add_css_class("vimek-space-tile");
        m_tileStyle = Gtk::CssProvider::create();
        m_tile.get_style_context()->add_provider(m_tileStyle, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
        m_tile.set_valign(Gtk::Align::CENTER);
        m_first.append(m_tile);

        m_name.set_placeholder_text("Name");
        m_name.set_hexpand(true);
        m_name.signal_changed().connect([this] {
            if (!m_syncing)
                spaces_page::rename(m_browser, m_id, m_name.get_text());
        });
        m_first.append(m_name);
        m_count.add_css_class("vimek-settings-row-hint");
        m_first.append(m_count);

        m_icon.set_icon_name(iconNameForSymbol("face.smiling"));
        m_icon.set_has_frame(false);
        // The menu and the icons to choose from are made when it first opens: a grid of them
        // for every space would cost the page most of its first frame, and a menu never
        // opened is not made at all.
        m_icon.set_create_popup_func([this] {
            if (m_icon.get_popover())
                return;
            auto* menu = Gtk::make_managed<Gtk::Popover>();
            menu->set_child(*iconChoices());
            m_icon.set_popover(*menu);
        });
        m_second.append(m_icon);

        m_colour.set_use_alpha(false);
        m_colour.signal_color_set().connect([this] {
            auto c = m_colour.get_rgba();
            spaces_page::setColor(m_browser, m_id, c.get_red(), c.get_green(), c.get_blue());
        });
        m_second.append(m_colour);

        // The toolkit's own tooltip setter asks the display where the pointer is, a round trip
        // to the X server for every line; these tooltips are given their text when they show.
        setTooltip(m_ownSignIns, "Its own cookies and sign-ins, like a separate profile. Tabs opened after the change use it.");
        m_ownSignIns.label().add_css_class("vimek-settings-row-hint");
        m_ownSignIns.label().set_wrap(false);
        m_second.append(m_ownSignIns);

        m_delete.set_icon_name(iconNameForSymbol("trash"));
        m_delete.set_has_frame(false);
        m_delete.add_css_class("destructive-action");
        setTooltip(m_delete, "Delete this space");
        m_delete.signal_clicked().connect([this] { m_browser.confirmDeleteSpace(m_id); });
        m_second.append(m_delete);
        // Every part keeps its natural height, centred on the line.
        for (auto* group : {&m_first, &m_second})
            for (auto* child = group->get_first_child(); child; child = child->get_next_sibling())
                child->set_valign(Gtk::Align::CENTER);
        // The name and its tile stand on a line of their own where the window is narrow.
        m_first.set_hexpand(true);
        m_wrap.append(m_first);
        m_wrap.append(m_second);
        m_wrap.set_hexpand(true);
        append(m_wrap);
        sync();
    }

    Gtk::FlowBox* iconChoices()
    {
        auto* icons = Gtk::make_managed<Gtk::FlowBox>();
        setAccessibleLabel(*icons, "Icons");
        icons->set_max_children_per_line(6);
        icons->set_selection_mode(Gtk::SelectionMode::NONE);
        for (const auto& symbol : Browser::spaceIconList()) {
            auto* choice = Gtk::make_managed<Gtk::Button>();
            choice->set_has_frame(false);
            choice->set_child(*makeSymbolImage(symbol, 16));
            setAccessibleLabel(*choice, symbolTitle(symbol));
            setTooltip(*choice, symbol);
            choice->signal_clicked().connect([this, symbol] {
                m_icon.popdown();
                spaces_page::setIcon(m_browser, m_id, symbol);
            });
            // The arrow keys move between the grid's cells, not the buttons in them: each
            // cell is the one stop for its icon, named for it, and Return or Space on it
            // chooses the icon as a click on its button does.
            choice->set_focusable(false);
            auto* cell = Gtk::make_managed<Gtk::FlowBoxChild>();
            cell->set_child(*choice);
            setAccessibleLabel(*cell, symbolTitle(symbol));
            icons->append(*cell);
        }
        icons->signal_child_activated().connect([](Gtk::FlowBoxChild* cell) {
            if (auto* choice = dynamic_cast<Gtk::Button*>(cell->get_child()))
                choice->activate();
        });
        return icons;
    }

    void sync()
    {
        const Space* s = space();
        if (!s)
            return;
        m_syncing = true;
        if (m_name.get_text() != Glib::ustring(s->name))
            m_name.set_text(s->name);
        m_syncing = false;
        setAccessibleLabel(m_name, "Name of " + s->name + " space");
        m_count.set_text(spaces_page::tabCountText(m_browser, m_id));
        if (auto* old = m_tile.get_first_child())
            m_tile.remove(*old);
        auto* image = makeSymbolImage(s->icon, 14);
        image->set_size_request(30, 30);
        m_tile.append(*image);
        const RGB c = RGB::parseHex(s->color);
        m_tileStyle->load_from_data("* { border-radius: 8px; background-color: " + c.hex() + "; color: #1c1c1e; }");
        setControlLabel(m_icon, "Icon of " + s->name);
        setControlLabel(m_colour, "Colour of " + s->name);
        m_colour.set_rgba(rgbaOf(s->color));
        m_ownSignIns.track().setOn(s->hasOwnWebsiteData(), Animate::No);
        setAccessibleLabel(m_ownSignIns.track(), "Own sign-ins for " + s->name);
        setAccessibleLabel(m_delete, "Delete " + s->name);
        m_delete.set_visible(spaces_page::offersDelete(m_browser));
    }

private:
    const Space* space() const
    {
        for (const auto& s : m_browser.spaces())
            if (s.id == m_id)
                return &s;
        return nullptr;
    }

    Browser& m_browser;
    Uuid m_id;
    Gtk::Box m_first{Gtk::Orientation::HORIZONTAL, 12};
    Gtk::Box m_second{Gtk::Orientation::HORIZONTAL, 12};
    // Goes before the groups it holds, and lets them go.
    WrapBox m_wrap{12, 8};
    Gtk::Box m_tile;
    Glib::RefPtr<Gtk::CssProvider> m_tileStyle;
    Gtk::Entry m_name;
    Gtk::Label m_count;
    Gtk::MenuButton m_icon;
    Gtk::ColorButton m_colour;
    VimekSwitch m_ownSignIns;
    Gtk::Button m_delete;
    bool m_syncing = false;
};

class SpacesPage : public Gtk::Box {
public:
    explicit SpacesPage(Browser& browser)
        : Gtk::Box(Gtk::Orientation::VERTICAL, 22)
        , m_browser(browser)
        , m_section("Spaces", "Sets of tabs, each in its colour. Alt+1–9 or Ctrl+Alt+← → move between them.")
        , m_add("New Space")
    {
        m_add.set_halign(Gtk::Align::START);
        m_add.set_margin_top(9);
        m_add.set_margin_bottom(9);
        m_add.signal_clicked().connect([this] { spaces_page::addSpace(m_browser); });
        m_section.add(m_lines);
        m_section.add(m_add);
        append(m_section);
        m_changed = browser.signalChanged().connect([this] { sync(); });
        sync();
    }
    ~SpacesPage() override { m_changed.disconnect(); }

private:
    void sync()
    {
        std::vector<Uuid> ids;
        for (const auto& s : m_browser.spaces())
            ids.push_back(s.id);
        if (ids != m_order) {
            // The spaces came, went or moved: the lines are laid out again, each line kept.
            while (auto* child = m_lines.get_first_child())
                m_lines.remove(*child);
            std::map<Uuid, std::unique_ptr<SpaceLine>> kept;
            for (const auto& id : ids) {
                auto it = m_rows.find(id);
                kept[id] = it != m_rows.end() ? std::move(it->second) : std::make_unique<SpaceLine>(m_browser, id);
                m_lines.append(*kept[id]);
                m_lines.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
            }
            m_rows = std::move(kept);
            m_order = ids;
        }
        for (auto& [id, line] : m_rows)
            line->sync();
    }

    Browser& m_browser;
    Section m_section;
    Gtk::Box m_lines{Gtk::Orientation::VERTICAL, 0};
    VimekButton m_add;
    std::vector<Uuid> m_order;
    std::map<Uuid, std::unique_ptr<SpaceLine>> m_rows;
    sigc::connection m_changed;
};

} // namespace

Gtk::Widget* makeSpacesSettingsPage(Browser& browser, Gtk::Widget* below)
{
    auto* page = Gtk::make_managed<SpacesPage>(browser);
    if (below)
        page->append(*below);
    return page;
}

} // namespace vimek::gtk
