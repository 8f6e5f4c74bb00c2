/*
 * Builds the Library window and keeps it in step with its model. Clicks and typing change the
 * model, whose contentChanged and selectionChanged signals lead back to redraw(), which syncs the
 * sidebar, the search bar and the rows. m_contentVersion counts content changes, and each section
 * remembers the version and query its list was filled with, so syncRows() can tell a stale list
 * from a current one. While the window is hidden, a content change only leaves m_contentDirty set,
 * and the show handler catches up.
 */
#include "library/gtk/LibraryWindow.h"

#include "platform/Settings.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/FieldSurface.h"
#include "ui/gtk/StyleSheets.h"
#include "ui/gtk/Theme.h"

#include <gdkmm/display.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/separator.h>
#include <gtkmm/stylecontext.h>

#include <algorithm>

namespace vimek::gtk {

namespace {

// The window and its section lists add the class names these selectors use, so a rename has to be
// made on both sides. The :checked rules follow the set_active call in syncSidebar().
constexpr const char* css = R"(
.vimek-library { background: @theme_bg_color; }
.vimek-library-sidebar { padding: 0 8px; }
.vimek-library-heading { font-family: serif; font-size: 22pt; font-weight: 600; padding: 30px 10px 12px 10px; }
.vimek-library-section { min-height: 32px; padding: 0 10px; border-radius: 8px; background: none; box-shadow: none; border: none; }
.vimek-library-section:checked { background: @theme_base_color; box-shadow: 0 0.5px 1.5px rgba(0,0,0,0.06); }
.vimek-library-section:checked .vimek-library-section-icon { color: rgb(138,107,255); }
.vimek-library-section:checked .vimek-library-section-title { font-weight: 500; }
.vimek-library-count { font-size: 11pt; font-feature-settings: "tnum"; opacity: 0.55; }
.vimek-library-search { min-height: 36px; padding: 0 12px; margin: 22px 18px 10px 18px; }
.vimek-library-search entry { background: none; border: none; box-shadow: none; outline: none; }
.vimek-library-list { background: none; }
.vimek-library-row { border-radius: 8px; background: none; }
.vimek-library-row.hover { background: alpha(currentColor, 0.06); }
.vimek-library-unread { font-weight: 600; }
.vimek-library-row image.accent { color: rgb(138,107,255); }
)";

} // namespace

void installLibraryStyles()
{
    installStyleSheet("library", css, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

LibraryWindow::LibraryWindow(std::unique_ptr<LibraryModel> model)
    : m_model(std::move(model))
{
    installLibraryStyles();
    set_title("Library");
    add_css_class("vimek-library");
    // Light or dark as the desktop is, as the browser's other windows of their own.
    themed(*this);
    set_hide_on_close(true);
    set_size_request(640, 400);
    restoreSize();

    m_sidebar.add_css_class("vimek-library-sidebar");
    m_sidebar.set_size_request(200, -1);
    // Its rows expand within it; the column itself keeps one width whatever the section.
    m_sidebar.set_hexpand(false);
    m_heading.set_xalign(0);
    m_heading.add_css_class("vimek-library-heading");
    m_sidebar.append(m_heading);
    for (auto section : librarySections) {
        // The section's enum value is the index here, in m_sectionLists, in m_filled and in the
        // model's counts, so the values must stay within 0 to 4.
        auto& slot = m_sections[static_cast<size_t>(section)];
        slot = std::make_unique<SectionButton>();
        slot->button.add_css_class("vimek-library-section");
        slot->icon.set_from_icon_name(iconNameForSymbol(std::string(librarySectionSymbol(section))));
        slot->icon.add_css_class("vimek-library-section-icon");
        slot->icon.set_size_request(18, -1);
        hideFromAccessibility(slot->icon);
        slot->title.set_text(std::string(librarySectionTitle(section)));
        slot->title.add_css_class("vimek-library-section-title");
        slot->title.set_xalign(0);
        slot->title.set_hexpand(true);
        slot->count.add_css_class("vimek-library-count");
        slot->face.append(slot->icon);
        slot->face.append(slot->title);
        slot->face.append(slot->count);
        slot->button.set_child(slot->face);
        setAccessibleLabel(slot->button, std::string(librarySectionTitle(section)));
        slot->button.signal_clicked().connect([this, section] {
            m_model->setSection(section);
            // A toggle pressed again stays on: the section is still the shown one.
            syncSidebar();
        });
        m_sidebar.append(slot->button);
    }
    m_columns.append(m_sidebar);
    auto* divider = Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::VERTICAL);
    divider->set_opacity(0.6);
    m_columns.append(*divider);

    m_searchBar = Gtk::make_managed<FieldSurface>(9);
    m_searchBar->add_css_class("vimek-library-search");
    m_searchBar->set_spacing(8);
    m_searchIcon.set_from_icon_name(iconNameForSymbol("magnifyingglass"));
    m_searchIcon.add_css_class("dim-label");
    hideFromAccessibility(m_searchIcon);
    m_searchBar->append(m_searchIcon);
    m_search.set_has_frame(false);
    m_search.set_hexpand(true);
    m_search.set_valign(Gtk::Align::CENTER);
    m_search.signal_changed().connect([this] {
        // syncSearchBar() sets the flag while it writes the model's query into the field; without
        // this test that write would be sent back to the model as if typed.
        if (!m_syncingSearch)
            m_model->setQuery(m_search.get_text());
    });
    m_searchBar->append(m_search);
    m_clearSearch.set_has_frame(false);
    m_clearSearch.set_icon_name(iconNameForSymbol("xmark.circle.fill"));
    m_clearSearch.set_tooltip_text("Clear Search");
    setAccessibleLabel(m_clearSearch, "Clear Search");
    m_clearSearch.set_valign(Gtk::Align::CENTER);
    // The field is not touched here: syncSearchBar() copies the model's query into it on the next
    // redraw.
    m_clearSearch.signal_clicked().connect([this] { m_model->setQuery(""); });
    m_searchBar->append(m_clearSearch);
    for (auto* button : {&m_clearHistory, &m_clearDownloads}) {
        button->add_css_class("small");
        button->set_valign(Gtk::Align::CENTER);
        m_searchBar->append(*button);
    }
    m_clearHistory.signal_clicked().connect([this] { m_model->clearHistory(); });
    m_clearDownloads.signal_clicked().connect([this] { m_model->clearFinishedDownloads(); });
    m_main.append(*m_searchBar);

    for (auto section : librarySections) {
        // The stack owns the managed list; m_sectionLists keeps plain pointers, which hold only as
        // long as the lists stay in the stack.
        auto* list = Gtk::make_managed<LibrarySectionList>(*m_model);
        m_sectionLists[static_cast<size_t>(section)] = list;
        m_lists.add(*list);
    }
    m_lists.set_vexpand(true);
    m_main.append(m_lists);

    m_emptyIcon.set_pixel_size(28);
    m_emptyIcon.add_css_class("dim-label");
    hideFromAccessibility(m_emptyIcon);
    m_emptyText.add_css_class("dim-label");
    m_emptyText.set_wrap(true);
    m_emptyText.set_justify(Gtk::Justification::CENTER);
    m_empty.append(m_emptyIcon);
    m_empty.append(m_emptyText);
    m_empty.set_valign(Gtk::Align::CENTER);
    m_empty.set_vexpand(true);
    m_main.append(m_empty);
    m_main.set_hexpand(true);
    m_columns.append(m_main);
    set_child(m_columns);

    // Escape and Ctrl+W put the Library away, as they close the desktop's other panels.
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) {
            bool control = (state & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK;
            // Both w and W are tested because Shift or Caps Lock changes the key value.
            if (key == GDK_KEY_Escape || (control && (key == GDK_KEY_w || key == GDK_KEY_W))) {
                // Going through close() emits the close request, so the size is kept on this path
                // too.
                close();
                return true;
            }
            return false;
        },
        false);
    add_controller(keys);
    signal_close_request().connect(
        [this] {
            // The size is read before the default handler hides the window; returning false lets
            // that handler run.
            keepSize();
            return false;
        },
        false);

    m_model->contentChanged().connect([this] {
        m_contentDirty = true;
        // A counter is needed besides the flag because one redraw fills one section. If two lists
        // were filled at version 2 and the shown one is refilled at version 3, the other still
        // says 2 and is refilled when it is next selected.
        ++m_contentVersion;
        // Hidden, the Library is drawn when it shows again.
        if (get_visible())
            redraw();
    });
    signal_show().connect([this] {
        if (m_contentDirty)
            redraw();
    });
    // Unlike a content change, this redraws even while the window is hidden.
    m_model->selectionChanged().connect([this] { redraw(); });
    redraw();
}

// m_model is the first member declared and so the last destroyed: the section lists, which hold a
// reference to it, go before it does.
LibraryWindow::~LibraryWindow() = default;

void LibraryWindow::showSection(LibrarySection section)
{
    m_model->show(section);
    // History has no signal of its own: the rows are read again on every opening.
    m_model->refresh();
    // If the refresh reported a change while the window was hidden, showing it here runs the show
    // handler, which redraws. A window already visible was redrawn by the contentChanged handler.
    present();
}

void LibraryWindow::redraw()
{
    syncSidebar();
    syncSearchBar();
    syncRows();
}

void LibraryWindow::syncSidebar()
{
    auto counts = m_model->counts();
    for (auto section : librarySections) {
        auto& slot = *m_sections[static_cast<size_t>(section)];
        size_t count = counts[static_cast<size_t>(section)];
        slot.count.set_text(count >= 1 ? std::to_string(count) : "");
        slot.count.set_visible(count >= 1);
        setAccessibleDescription(slot.button, count >= 1 ? std::to_string(count) : "");
        // The buttons form no group, so each one is set on or off here. Setting the state emits
        // toggled, not clicked, so the click handler does not run again.
        slot.button.set_active(section == m_model->section());
    }
}

void LibraryWindow::syncSearchBar()
{
    // Writing only a differing text leaves the cursor where it is while the user types, since
    // setting the text would move it.
    if (std::string(m_search.get_text()) != m_model->query()) {
        m_syncingSearch = true;
        m_search.set_text(m_model->query());
        m_syncingSearch = false;
    }
    m_search.set_placeholder_text(m_model->placeholder());
    setAccessibleLabel(m_search, m_model->placeholder());
    m_clearSearch.set_visible(!m_model->query().empty());
    m_clearHistory.set_visible(m_model->offersClearHistory());
    m_clearDownloads.set_visible(m_model->offersClearDownloads());
}

void LibraryWindow::syncRows()
{
    auto section = m_model->section();
    auto index = static_cast<size_t>(section);
    LibrarySectionList& list = *m_sectionLists[index];
    Filled& filled = m_filled[index];
    // A section's list is filled again only when the stores or the search changed since
    // it was last shown; switching back to it costs nothing more.
    if (!filled.once || filled.version != m_contentVersion || filled.query != m_model->query()) {
        list.show(m_model->shownEntries(section));
        // A list filled at version 4 for "ca" is reused while both stay the same; query "cat" or
        // version 5 fills it again.
        filled = {true, m_contentVersion, m_model->query()};
    }
    m_lists.set_visible_child(list);
    // Cleared although only this section is current; the others notice the change by their older
    // version.
    m_contentDirty = false;
    // Asked after the fill, so it tells of the new entries. Either the lists or the empty state is
    // visible, and the visible one takes the free height.
    bool anyShown = !list.empty();
    m_lists.set_visible(anyShown);
    m_empty.set_visible(!anyShown);
    m_emptyIcon.set_from_icon_name(iconNameForSymbol(m_model->emptySymbol()));
    m_emptyText.set_text(m_model->emptyText());
}

void LibraryWindow::restoreSize()
{
    int width = 860;
    int height = 580;
    // A size edited by hand into something else is passed over.
    if (auto stored = Settings::shared().value(sizeKey); stored && stored->is_object()) {
        // A missing or non-integer value, such as 860.5, gives the fallback for that dimension
        // alone. An integer is clamped: a width of 300 becomes 640 and 99999 becomes 10000. The
        // lower bounds equal the size request made in the constructor.
        auto read = [&](const char* name, int fallback, int least) {
            auto it = stored->find(name);
            if (it == stored->end() || !it->is_number_integer())
                return fallback;
            return std::clamp(it->get<int>(), least, 10000);
        };
        width = read("width", width, 640);
        height = read("height", height, 400);
    }
    set_default_size(width, height);
}

void LibraryWindow::keepSize()
{
    int width = get_width();
    int height = get_height();
    // A window that has no size yet reports 0. Stored, that would come back from restoreSize() as
    // 640 by 400 and replace the size kept earlier.
    if (width <= 0 || height <= 0)
        return;
    Settings::shared().set(sizeKey, json::Json{{"width", width}, {"height", height}});
}

} // namespace vimek::gtk
