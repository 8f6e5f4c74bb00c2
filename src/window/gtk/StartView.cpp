/*
 * Builds a start page as one centred column of heading, search button, tiles, recent visits,
 * bookmark links, tips and a hint. Nothing is updated in place: bookmark changes, the loaded
 * history and the page being mapped all call refresh(), which folds them into one idle rebuild()
 * that replaces the whole column. The helpers return managed widgets, owned by the parent they are
 * added to. Click handlers hold ids, addresses or copies rather than pointers into the model, so a
 * button outlives changes to the lists it was built from.
 */
#include "window/gtk/StartView.h"

#include "library/Bookmarks.h"
#include "library/History.h"
#include "model/Browser.h"
#include "palette/PalettePrefill.h"
#include "platform/HostNames.h"
#include "sidebar/SidebarTexts.h"
#include "tab/FaviconCache.h"
#include "ui/RelativeDate.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/FieldSurface.h"
#include "ui/gtk/HoverGrow.h"
#include "ui/gtk/NaturalSize.h"
#include "ui/gtk/VimekButton.h"
#include "window/BookmarkMenus.h"
#include "window/StartLists.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "ui/gtk/TooltipText.h"

#include <gdkmm/texture.h>
#include <gtkmm/button.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/flowbox.h>
#include <gtkmm/flowboxchild.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/picture.h>

namespace vimek::gtk {

namespace {

constexpr double tileHoverScale = 1.04;
constexpr double cardHoverScale = 1.02;
// The search field and the tips; the sections under them stand a little narrower.
constexpr int pageColumnWidth = 540;
constexpr int sectionWidth = 520;
// Three bookmark links and their two gaps make a section's width.
constexpr int linkSpacing = 6;
// Whole-number division: (520 - 12) / 3 gives 169, so three links and two gaps come to 519 and
// stay within the section.
constexpr int linkWidth = (sectionWidth - 2 * linkSpacing) / 3;

Gtk::Label* label(const std::string& text, const char* cssClass)
{
    auto* l = Gtk::make_managed<Gtk::Label>(text);
    l->add_css_class(cssClass);
    // An ellipsizing label can shrink below the width of its text, so a long title does not force
    // the page wider.
    l->set_ellipsize(Pango::EllipsizeMode::END);
    l->set_single_line_mode(true);
    return l;
}

// The site's icon from the favicon cache, or none when it has none stored.
Gtk::Widget* favicon(const std::string& host, int size)
{
    if (host.empty())
        return nullptr;
    FaviconImagePtr image = FaviconCache::shared().imageForHost(host);
    if (!image || image->png.empty())
        return nullptr;
    // Bytes that do not decode as an image throw, and the caller then gets null and draws its
    // fallback, just as for a site with no icon.
    try {
        auto bytes = Glib::Bytes::create(image->png.data(), image->png.size());
        auto texture = Gdk::Texture::create_from_bytes(bytes);
        auto* picture = Gtk::make_managed<Gtk::Picture>(texture);
        // Without this the picture would ask for at least the image's own size, so a 64 pixel icon
        // would not fit a 22 pixel place.
        picture->set_can_shrink(true);
        picture->set_size_request(size, size);
        picture->set_halign(Gtk::Align::CENTER);
        picture->set_valign(Gtk::Align::CENTER);
        hideFromAccessibility(*picture);
        return picture;
    } catch (const Glib::Error&) {
        return nullptr;
    }
}

// Cuts at a character, not a byte: a host starting with "é" gives up its first two bytes and
// yields "É". The upper case form can be longer than one character, as "ß" becomes "SS". An empty
// host gives an empty string.
std::string firstLetter(const std::string& host)
{
    if (host.empty())
        return {};
    const char* end = g_utf8_find_next_char(host.c_str(), nullptr);
    std::string first = end ? host.substr(0, static_cast<size_t>(end - host.c_str())) : host;
    char* upper = g_utf8_strup(first.c_str(), -1);
    // Copied before the GLib string is freed.
    std::string out = upper;
    g_free(upper);
    return out;
}

// The address supplies the icon, the fallback letter and the tooltip, while `action` alone decides
// what a click does. That lets a pin's tile select its tab and a frequent site's tile open its
// address.
Gtk::Button* tile(const std::string& title, const std::string& url, std::function<void()> action)
{
    auto* button = Gtk::make_managed<Gtk::Button>();
    button->add_css_class("vimek-start-tile");
    button->set_has_frame(false);
    setPressStyle(*button);
    // The face grows a little while the pointer is anywhere on the tile.
    auto* face = Gtk::make_managed<HoverGrow>(tileHoverScale, Gtk::Orientation::VERTICAL, 8);
    face->watch(*button);
    auto* box = Gtk::make_managed<Gtk::Box>();
    box->add_css_class("vimek-start-tile-icon");
    box->set_size_request(44, 44);
    box->set_halign(Gtk::Align::CENTER);
    std::string host = displayHost(url);
    Gtk::Widget* icon = favicon(host, 22);
    if (!icon) {
        auto* letter = label(firstLetter(host), "vimek-start-tile-letter");
        hideFromAccessibility(*letter);
        icon = letter;
    }
    // Centred in the box; expanding would stretch the whole tile down the page.
    icon->set_hexpand(true);
    icon->set_valign(Gtk::Align::CENTER);
    box->append(*icon);
    face->append(*box);
    auto* name = label(title, "vimek-start-tile-title");
    name->set_size_request(110, -1);
    // Brings the label's natural width down to the 110 requested above. Otherwise one long title
    // would widen every cell, since the grid is homogeneous.
    name->set_max_width_chars(1);
    face->append(*name);
    button->set_child(*face);
    setTooltip(*button, url);
    setAccessibleLabel(*button, title);
    button->signal_clicked().connect(std::move(action));
    return button;
}

// Up to four tiles a row, fewer where the window is narrow.
Gtk::FlowBox* tileGrid(const std::string& name)
{
    auto* grid = Gtk::make_managed<Gtk::FlowBox>();
    grid->add_css_class("vimek-start-grid");
    setAccessibleLabel(*grid, name);
    grid->set_column_spacing(12);
    grid->set_row_spacing(12);
    grid->set_homogeneous(true);
    grid->set_min_children_per_line(1);
    grid->set_max_children_per_line(4);
    // The cells are not for choosing; clicks belong to the buttons inside them.
    grid->set_selection_mode(Gtk::SelectionMode::NONE);
    return grid;
}

void placeTile(Gtk::FlowBox& grid, Gtk::Button& tile, const std::string& title)
{
    // Four tiles of 118 with three gaps of 12 come to 508, which fits the section's 520.
    tile.set_size_request(118, -1);
    // The tile's button takes the keyboard; the cell around it is only its place, named
    // for the tile rather than for its class.
    auto* cell = Gtk::make_managed<Gtk::FlowBoxChild>();
    cell->set_focusable(false);
    cell->set_child(tile);
    setAccessibleLabel(*cell, title);
    grid.append(*cell);
}

} // namespace

StartView::StartView(Browser& browser, Bookmarks& bookmarks, History& history, StartPageSources sources,
    SettingsPanes panes)
    : m_browser(browser)
    , m_bookmarks(bookmarks)
    , m_history(history)
    , m_sources(std::move(sources))
    , m_panes(std::move(panes))
{
    add_css_class("vimek-start-page");
    set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    set_overlay_scrolling(true);
    set_hexpand(true);
    set_vexpand(true);
    m_bookmarksChanged = m_bookmarks.itemsChanged().connect([this] { refresh(); });
    // The history is read in the background: the page is drawn once more when it is in.
    m_historyLoaded = m_history.loaded().connect([this] { refresh(); });
    // Catches up on whatever changed while the page was hidden, when the idle callback skips the
    // rebuild.
    signal_map().connect([this] { refresh(); });
    // Called directly, as refresh() would draw nothing before the widget is mapped.
    rebuild();
}

StartView::~StartView()
{
    // The idle callback and both signal handlers capture `this` with no tracking, so they have to
    // be cut off before the view goes away.
    m_pending.disconnect();
    m_bookmarksChanged.disconnect();
    m_historyLoaded.disconnect();
}

void StartView::refresh()
{
    // One waiting callback covers any number of changes: five bookmark edits in a row lead to a
    // single rebuild.
    if (m_pending.connected())
        return;
    // Waiting for idle also means that a button whose click led here is not destroyed while its
    // handler is still running.
    m_pending = Glib::signal_idle().connect([this] {
        // Hidden, it is drawn when it shows again.
        if (get_mapped())
            rebuild();
        // Returning false removes the idle source, which leaves m_pending unconnected so that the
        // next refresh() can schedule again.
        return false;
    });
}

// Sections appear in the order they are appended, and one with nothing to list is left out along
// with its heading. Earlier lists steer later parts: the pins affect how many frequent tiles are
// shown, and both lists affect whether the tips appear.
void StartView::rebuild()
{
    auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 26);
    column->add_css_class("vimek-start-column");
    column->set_halign(Gtk::Align::CENTER);
    column->set_margin_top(56);
    column->set_margin_bottom(56);
    // In a narrow window the sections stop short of the page's edges.
    column->set_margin_start(16);
    column->set_margin_end(16);
    column->append(*heading());
    column->append(*searchButton());

    auto pinned = pinnedTiles(m_browser);
    if (!pinned.empty()) {
        auto* grid = tileGrid("Favorites and pins");
        for (size_t i = 0; i < pinned.size(); ++i) {
            // The tab may be closed between this build and the click; the lookup then gives null
            // and the click does nothing.
            Uuid id = pinned[i].tab;
            placeTile(*grid, *tile(pinned[i].title, pinned[i].url, [this, id] {
                if (Tab* t = m_browser.tab(id))
                    m_browser.selectTab(*t);
            }), pinned[i].title);
        }
        column->append(*section("Favorites and pins", grid));
    }

    VisitedLists visited = visitedLists(m_history);
    const auto& frequent = visited.frequentlyVisited();
    // A count of zero leaves the section out. The count is also the loop's bound, so it must not
    // exceed the size of `frequent`.
    if (size_t shown = frequentTileCount(!pinned.empty(), frequent.size())) {
        auto* grid = tileGrid("Frequently visited");
        for (size_t i = 0; i < shown; ++i) {
            // Copied for the handler, because the visited lists are gone once this method returns.
            std::string url = frequent[i].url;
            placeTile(*grid, *tile(frequent[i].title, url, [this, url] { m_browser.openURL(url, NewTab::No); }),
                frequent[i].title);
        }
        column->append(*section("Frequently visited", grid));
    }

    auto recent = visited.recentlyVisited();
    if (!recent.empty()) {
        auto* rows = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 1);
        // Read once, so that all the rows' relative dates are measured from the same moment.
        Date now = m_browser.time().now();
        for (const auto& e : recent) {
            auto* button = Gtk::make_managed<Gtk::Button>();
            button->add_css_class("vimek-start-recent");
            button->set_has_frame(false);
            auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
            std::string host = displayHost(e.url);
            auto* iconSlot = Gtk::make_managed<Gtk::Box>();
            // A slot of fixed width keeps the titles lined up whether a row has a 16 pixel favicon
            // or the 12 pixel globe.
            iconSlot->set_size_request(18, -1);
            Gtk::Widget* icon = favicon(host, 16);
            iconSlot->append(icon ? *icon : *makeSymbolImage("globe", 12));
            row->append(*iconSlot);
            row->append(*label(e.title, "vimek-start-recent-title"));
            row->append(*label(host, "vimek-start-recent-host"));
            auto* when = label(relativeDateText(e.last, now), "vimek-start-recent-date");
            // The date takes the row's spare width and sits at its end, which puts the dates at
            // the right edge.
            when->set_hexpand(true);
            when->set_halign(Gtk::Align::END);
            row->append(*when);
            button->set_child(*row);
            setTooltip(*button, e.url);
            setAccessibleLabel(*button, e.title);
            std::string url = e.url;
            button->signal_clicked().connect([this, url] { m_browser.openURL(url, NewTab::No); });
            rows->append(*button);
        }
        // The rows have to fill the section's width, or each date would end just after its own
        // row's text.
        column->append(*section("Recently visited", rows, Fill::Width));
    }

    auto links = startBookmarks(m_bookmarks.items());
    if (!links.empty()) {
        auto* flow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
        for (const auto& row : bookmarkRows(links)) {
            auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, linkSpacing);
            for (const auto& link : row) {
                auto* button = Gtk::make_managed<Gtk::Button>();
                button->add_css_class("vimek-start-link");
                button->set_has_frame(false);
                // A bookmark without a title goes by its site's name, never as a blank chip.
                const std::string shown = link.title.empty() ? displayHost(link.url.value_or("")) : link.title;
                button->set_child(*label(shown, "vimek-start-link-title"));
                setTooltip(*button, link.url.value_or(""));
                setAccessibleLabel(*button, shown);
                // The handler keeps its own copy of the bookmark, since `links` lasts only as long
                // as this build.
                button->signal_clicked().connect([this, link] { openBookmark(m_browser, link, NewTab::No); });
                // A link takes at most a third of its row, so a long title ellipsizes within
                // its own chip instead of squeezing its neighbours.
                line->append(*Gtk::make_managed<NaturalSize>(*button, NaturalBounds::atMost(linkWidth)));
            }
            flow->append(*line);
        }
        column->append(*section("Bookmarks", flow));
    }

    // Asks whether any frequent sites exist, not whether tiles were shown for them: a list held
    // back by a count of zero still counts here.
    if (showsStartTips(m_browser.isPrivate(), !frequent.empty(), !pinned.empty()))
        if (Gtk::Widget* cards = tips())
            column->append(*cards);

    auto* hint = label(shortcutLabel("⌘K") + " for every command · drag a tab onto the page to split", "vimek-start-hint");
    column->append(*hint);

    // Set only once the column is complete. The previous column and its widgets are released here,
    // so pointers to them must not be kept across a rebuild.
    set_child(*column);
    m_column = column;
}

Gtk::Widget* StartView::heading()
{
    // The icon and the name are read as the page is built and stay as they are until the next
    // rebuild.
    const Space& space = m_browser.activeSpace();
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    row->set_halign(Gtk::Align::CENTER);
    auto* icon = makeSymbolImage(space.icon, 18);
    icon->add_css_class("vimek-start-space-icon");
    row->append(*icon);
    row->append(*label(space.name, "vimek-start-space-name"));
    return row;
}

Gtk::Widget* StartView::searchButton()
{
    // Both sources are optional, and calling an empty std::function throws, so each is tested
    // first. A missing engine and one that reports an empty name both end up as "DuckDuckGo".
    std::string engine = m_sources.engineName ? m_sources.engineName() : std::string();
    bool ai = m_sources.aiAvailable && m_sources.aiAvailable();
    auto look = startSearchLook(ai, m_browser.isPrivate(), engine.empty() ? "DuckDuckGo" : engine);

    auto* button = Gtk::make_managed<Gtk::Button>();
    button->add_css_class("vimek-start-search");
    button->set_has_frame(false);
    button->set_halign(Gtk::Align::CENTER);
    setPressStyle(*button);
    auto* surface = Gtk::make_managed<FieldSurface>(16);
    surface->set_size_request(-1, 52);
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    row->set_margin_start(18);
    row->set_margin_end(18);
    row->set_hexpand(true);
    auto* icon = makeSymbolImage(look.symbol, 14);
    if (look.canAsk)
        icon->add_css_class("vimek-accent");
    row->append(*icon);
    auto* text = label(look.text, "vimek-start-search-text");
    text->set_hexpand(true);
    text->set_halign(Gtk::Align::START);
    row->append(*text);
    // Only a hint: New Tab owns the key.
    row->append(*label(shortcutLabel("⌘T"), "vimek-start-search-key"));
    surface->append(*row);
    button->set_child(*surface);
    setAccessibleLabel(*button, "Search or enter an address");
    // The field is really a button: it holds no text, and the typing happens in the palette it
    // opens.
    button->signal_clicked().connect([this] { m_browser.setOverlay(Overlay{PaletteMode::NewTab}); });
    // The keyboard comes here when the palette of a window without a page closes. What is
    // typed then opens the palette again with it, as a new tab's search box does, rather than
    // going nowhere.
    button->add_css_class("vimek-start-search");
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) {
            // Shift is not in this set, so capitals still count as typing. With Control, Alt or
            // Super held, the key is left for shortcuts.
            const auto held = Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::ALT_MASK
                | Gdk::ModifierType::SUPER_MASK;
            const gunichar typed = gdk_keyval_to_unicode(key);
            // Space, Return and Tab are not graphic characters, so they go on to press the button
            // or move the focus as usual. Arrow keys have no character at all and pass through
            // too.
            if ((state & held) != Gdk::ModifierType(0) || !g_unichar_isgraph(typed))
                return false;
            // g_unichar_to_utf8 writes at most six bytes and no terminator; the zeroed buffer
            // supplies it. For "é" two bytes are written and the third is already 0.
            char text[8] = {};
            g_unichar_to_utf8(typed, text);
            // The palette is opened first and the typed character follows by signal, so pressing
            // "g" gives a palette that starts with "g". Returning true then keeps the key from
            // being handled a second time.
            m_browser.setOverlay(Overlay{PaletteMode::NewTab});
            palettePrefillRequested().emit(m_browser, text);
            return true;
        },
        false);
    button->add_controller(keys);
    return Gtk::make_managed<NaturalSize>(*button, NaturalBounds::width(pageColumnWidth));
}

Gtk::Widget* StartView::section(const std::string& title, Gtk::Widget* content, Fill fill)
{
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
    auto* heading = label(title, "vimek-start-section-title");
    heading->set_halign(Gtk::Align::START);
    // A screen reader lists the page's sections by their headings and jumps between them.
    g_object_set(heading->gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_HEADING, nullptr);
    box->append(*heading);
    // Recent rows stretch across the section. Other content keeps its natural width and starts at
    // the left edge, under the heading, so a lone tile is not spread across the row.
    content->set_halign(fill == Fill::Width ? Gtk::Align::FILL : Gtk::Align::START);
    box->append(*content);
    // Every section keeps one width however long its titles, so the headings line up.
    auto* held = Gtk::make_managed<NaturalSize>(*box, NaturalBounds::width(sectionWidth));
    held->set_halign(Gtk::Align::CENTER);
    return held;
}

// Gathers the cards first and then draws them in one loop, so a new tip needs only another entry.
// The pin card is added without a condition, which gives the row one to three cards.
Gtk::Widget* StartView::tips()
{
    struct Card {
        const char* icon;
        std::string title;
        std::string sub;
        std::function<void()> action;
    };
    std::vector<Card> cards;
    // Offered only when a callback was supplied, because the click calls it without testing again.
    if (m_sources.bringArcOver)
        cards.push_back({"square.and.arrow.down", "Bring Arc over", "Spaces, pins and tabs",
            [this] { m_sources.bringArcOver(m_browser); }});
    cards.push_back({"pin", "Pin a site", "Open one, then " + shortcutLabel("⌥⌘P"),
        [this] { m_browser.setOverlay(Overlay{PaletteMode::NewTab}); }});
    // Left out when the settings have no such pane, as its click would have nothing to open. The
    // text names the modifier set at build time, with "option" as the default.
    if (m_panes.offers("glance"))
        cards.push_back({"eye", "Glance at links", glanceTipText(m_browser.settings().stringValue("glanceModifier", "option")),
            [this] { m_panes.show(m_browser, "glance"); }});

    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    // Equal widths whatever the number of cards: three of them with two gaps of 12 get (540 - 24)
    // / 3 = 172 each.
    row->set_homogeneous(true);
    for (auto& card : cards) {
        auto* button = Gtk::make_managed<Gtk::Button>();
        button->add_css_class("vimek-start-card");
        button->set_has_frame(false);
        setPressStyle(*button);
        auto* face = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
        auto* icon = makeSymbolImage(card.icon, 15);
        icon->add_css_class("vimek-accent");
        icon->set_halign(Gtk::Align::START);
        face->append(*icon);
        auto* title = label(card.title, "vimek-start-card-title");
        title->set_halign(Gtk::Align::START);
        face->append(*title);
        auto* sub = label(card.sub, "vimek-start-card-sub");
        sub->set_halign(Gtk::Align::START);
        face->append(*sub);
        button->set_child(*face);
        button->set_hexpand(true);
        setAccessibleLabel(*button, card.title);
        // The button takes over the action, since the list of cards is gone when this method
        // returns. The card's action is empty from here on.
        button->signal_clicked().connect(std::move(card.action));
        // The whole card grows a little under the pointer.
        auto* grow = Gtk::make_managed<HoverGrow>(cardHoverScale);
        grow->watch(*grow);
        grow->append(*button);
        row->append(*grow);
    }
    return Gtk::make_managed<NaturalSize>(*row, NaturalBounds::width(pageColumnWidth));
}

} // namespace vimek::gtk
