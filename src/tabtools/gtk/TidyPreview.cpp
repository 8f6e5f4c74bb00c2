/*
 * Presents a proposed grouping of tabs as cards and hands back the folders the user leaves
 * switched on and named. showTidyPreview builds the panel and supplies the two callbacks, and the
 * constructor moves each group into a Row kept in m_rows. The switch writes its state into its
 * Row, while the edited name stays in the entry until it is read. No folder is made before Apply
 * is pressed: then the rows are read, the panel is hidden and makeTidyFolders gets the result.
 */
#include "tabtools/gtk/TidyPreview.h"

#include "model/Browser.h"
#include "sidebar/gtk/FaviconView.h"
#include "ui/gtk/Accessibility.h"
#include "ui/PanelTable.h"
#include "ui/gtk/FloatingPanels.h"
#include "tabtools/gtk/PanelParts.h"
#include "ui/gtk/VimekButton.h"
#include "ui/gtk/VimekSwitch.h"
#include "platform/Counted.h"

#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <algorithm>

namespace vimek::gtk {

// The widget pointers do not own anything; the widgets belong to the card built for the row. After
// an edit group.name still holds the proposed name, so the current one must be read from the
// entry.
struct TidyPreview::Row {
    TidyGroup group;
    bool on = true;
    Gtk::Entry* name = nullptr;
    Gtk::Image* icon = nullptr;
    std::vector<Gtk::Label*> titles;
};

namespace {

// Empty text counts as blank too, since the search then finds nothing. " Work" is not blank, and
// its leading space is kept.
bool blank(const std::string& text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

TidyPreview::TidyPreview(Browser& window, std::vector<TidyGroup> groups, const std::string& how,
    std::function<void(std::vector<TidyGroup>)> apply, std::function<void()> close)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 12)
{
    set_margin(20);
    // Counted before the loop below moves the groups out, which would leave their tab lists empty.
    // Groups of 3 and 4 tabs give 7.
    size_t tabCount = 0;
    for (const auto& g : groups)
        tabCount += g.tabs.size();
    auto* header = Gtk::make_managed<Gtk::Label>(
        "Tidy " + std::to_string(tabCount) + " tabs into " + counted(groups.size(), "folder"));
    header->add_css_class("title-2");
    header->set_xalign(0);
    append(*header);
    auto* explanation = Gtk::make_managed<Gtk::Label>(
        "Grouped " + how + ". Rename a folder or leave one out, then Apply. You can undo it straight after.");
    explanation->set_wrap(true);
    explanation->set_xalign(0);
    explanation->add_css_class("dim-label");
    append(*explanation);

    auto* list = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
    for (auto& group : groups) {
        auto row = std::make_shared<Row>();
        row->group = std::move(group);
        auto* card = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
        card->add_css_class("card");
        card->set_margin_bottom(2);
        auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        line->set_margin(10);
        row->icon = Gtk::make_managed<Gtk::Image>();
        row->icon->set_from_icon_name("folder-symbolic");
        row->icon->add_css_class("accent");
        hideFromAccessibility(*row->icon);
        row->name = Gtk::make_managed<Gtk::Entry>();
        row->name->set_placeholder_text("Folder name");
        row->name->set_text(row->group.name);
        row->name->set_hexpand(true);
        setAccessibleLabel(*row->name, "Folder name");
        row->name->set_activates_default(true);
        auto* toggle = Gtk::make_managed<SwitchTrack>();
        // Set before flipped is connected: the handler ends in updateApply, which needs m_apply,
        // and that is still null here.
        toggle->setOn(true, Animate::No);
        toggle->set_valign(Gtk::Align::CENTER);
        setAccessibleLabel(*toggle, "Make this folder");
        line->append(*row->icon);
        line->append(*row->name);
        line->append(*toggle);
        card->append(*line);
        for (const Uuid& id : row->group.tabs) {
            Tab* tab = window.tab(id);
            // An id the window does not know gets no line in the card, but it stays in the group
            // that Apply hands on.
            if (!tab)
                continue;
            auto* chip = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 7);
            chip->set_margin_start(36);
            chip->set_margin_end(10);
            auto* icon = Gtk::make_managed<FaviconView>(*tab, window.settings(), 16);
            icon->set_size_request(13, 13);
            hideFromAccessibility(*icon);
            auto* title = Gtk::make_managed<Gtk::Label>(tab->displayTitle());
            title->set_ellipsize(Pango::EllipsizeMode::END);
            title->set_xalign(0);
            title->set_single_line_mode(true);
            chip->append(*icon);
            chip->append(*title);
            card->append(*chip);
            row->titles.push_back(title);
        }
        card->set_margin_bottom(0);
        // A plain pointer is enough for the handler, because m_rows keeps the Row on the heap and
        // growing the vector does not move it.
        Row* raw = row.get();
        toggle->flipped().connect([this, raw](bool on) {
            raw->on = on;
            if (on)
                raw->icon->add_css_class("accent");
            else
                raw->icon->remove_css_class("accent");
            for (auto* title : raw->titles)
                title->set_opacity(on ? 1.0 : 0.45);
            updateApply();
        });
        list->append(*card);
        m_rows.push_back(std::move(row));
    }
    appendScrollingList(*this, *list);
    // Return in a name applies, as the panel's default button.
    m_apply = &appendButtonRow(*this, "Apply", close, [this, apply, close] {
        // Collected in the order shown. A folder that is switched on but has a blank name is left
        // out, so the result can be empty.
        std::vector<TidyGroup> kept;
        for (const auto& row : m_rows) {
            std::string name = row->name->get_text();
            if (row->on && !blank(name))
                kept.push_back({ name, row->group.tabs });
        }
        close();
        apply(std::move(kept));
    });
    // Sets the button's first state, once m_apply exists. With no groups there is no row to find
    // and Apply starts disabled.
    updateApply();
}

void TidyPreview::updateApply()
{
    // Looks at the switches alone; names are checked when Apply is pressed.
    m_apply->set_sensitive(std::ranges::any_of(m_rows, [](const auto& row) { return row->on; }));
}

void showTidyPreview(Browser& window, std::vector<TidyGroup> groups, const std::string& how, size_t looseCount)
{
    int height = tidyPanelHeight(groups.size(), looseCount);
    // The panel can outlive the browser window it was opened for, so Apply takes hold of the
    // window only when pressed and does nothing if it is gone.
    std::weak_ptr<Browser> weak = window.weak_from_this();
    // Finds the panel by its id at the time of the press, and hides it without destroying it.
    auto close = [] {
        if (Gtk::Window* panel = floatingPanel("tidy"))
            panel->set_visible(false);
    };
    auto apply = [weak](std::vector<TidyGroup> kept) {
        if (auto b = weak.lock())
            makeTidyFolders(*b, kept);
    };
    // The list asks for all its rows, so the panel shows every proposed folder whole when
    // the screen has room for it.
    showFloatingPanel("tidy", "Tidy Tabs", 420, height,
        Gtk::make_managed<TidyPreview>(window, std::move(groups), how, std::move(apply), close), tidyPanelMostHeight);
}

} // namespace vimek::gtk
