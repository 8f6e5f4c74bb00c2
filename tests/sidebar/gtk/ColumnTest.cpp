/*
 * Exercises the side column from both ends: a test changes the browser model `b` and reads the
 * widgets, or acts on a widget and reads the model. Tabs, spaces and folders are usually made
 * first, then show() puts the column in the window. Record changes and committed edits are checked
 * on the very next line, while focus, mapping, layout and animation need turns of the main loop,
 * so those steps go through runUntil or settle. Feeds, prompts, touchpad reports and the preview's
 * clock are replaced by objects the tests control. GTK settings are shared by the tests of the
 * process, so tests that switch animations off put them back on.
 */
#include "FakePromptPresenter.h"
#include "SidebarGtkFixture.h"
#include "model/RGB.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "tab/gtk/TexturePageImage.h"
#include "ui/gtk/TooltipText.h"

#include <gdkmm/pixbuf.h>
#include <gdkmm/texture.h>

#include <set>

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/settings.h>

#include <cmath>

using namespace vimek;
using namespace vimek::test;

namespace {

// Sends a key press to the widget's key controllers, as a real key would reach them.
bool pressKey(Gtk::Widget& widget, guint key)
{
    // GTK gives the caller a reference to this list, and g_list_model_get_item gives one to each
    // controller. Both are dropped below, or the controllers would stay alive after their widget.
    GListModel* controllers = gtk_widget_observe_controllers(widget.gobj());
    gboolean handled = FALSE;
    for (guint i = 0; i < g_list_model_get_n_items(controllers); ++i) {
        auto* controller = static_cast<GObject*>(g_list_model_get_item(controllers, i));
        // Other kinds of controller have no "key-pressed" signal, so emitting it on them would
        // only raise a GLib warning. The key code 0 and the empty modifier state make this a plain
        // press.
        if (GTK_IS_EVENT_CONTROLLER_KEY(controller))
            g_signal_emit_by_name(controller, "key-pressed", key, 0u, static_cast<GdkModifierType>(0), &handled);
        g_object_unref(controller);
    }
    g_object_unref(controllers);
    return handled;
}

class ColumnRename : public SidebarGtkFixture {
protected:
    // A GTK entry hands the keyboard focus to a text widget inside it, so comparing with the field
    // alone would miss it. A window without a focus widget gives false.
    bool focusInside(Gtk::Widget& widget)
    {
        auto* focus = window.get_focus();
        return focus && (focus == &widget || focus->is_ancestor(widget));
    }
};

} // namespace

TEST_F(ColumnRename, return_commits_the_trimmed_name_and_a_blank_name_clears_it)
{
    Tab& t = add("https://site.example/", "Site Title");
    show();
    TabRow& r = row(t);
    // The two calls are the two presses of a double click, which GTK counts 1 and 2. The rename
    // begins with the second.
    r.click(1);
    r.click(2);
    ASSERT_TRUE(r.isRenaming());
    EXPECT_TRUE(r.renameField().get_visible());
    EXPECT_EQ(r.renameField().get_text(), "Site Title");
    EXPECT_FALSE(r.closeButton().get_visible()) << "no close button during a rename";

    // The spaces at both ends and the line break are all trimmed, which leaves "My name". Emitting
    // "activate" does what Return does in an entry.
    r.renameField().set_text("  My name \n");
    g_signal_emit_by_name(r.renameField().gobj(), "activate");
    EXPECT_EQ(t.record().customTitle, "My name");
    EXPECT_FALSE(b->renamingTab());
    EXPECT_FALSE(r.renameField().get_visible());
    EXPECT_EQ(r.titleLabel().get_text(), "My name");

    // This rename is started from the model, without a click, and the row's field must work the
    // same way.
    b->setRenamingTab(t.id());
    // Three spaces trim down to nothing. The custom title is then removed rather than stored as an
    // empty string, and so the label falls back to the page's own title.
    r.renameField().set_text("   ");
    g_signal_emit_by_name(r.renameField().gobj(), "activate");
    EXPECT_FALSE(t.record().customTitle);
    EXPECT_EQ(r.titleLabel().get_text(), "Site Title");
}

TEST_F(ColumnRename, losing_focus_commits_and_escape_restores)
{
    Tab& t = add("https://site.example/", "Site Title");
    Tab& other = add("https://other.example/", "Other");
    show();
    TabRow& r = row(t);
    b->setRenamingTab(t.id());
    // The field has to hold the focus before it can lose it. Moving on too early would leave the
    // commit by focus loss untested.
    ASSERT_TRUE(runUntil([&] { return focusInside(r.renameField()); }));
    r.renameField().set_text("Kept by focus loss");
    // GTK gives no focus to a hidden widget, so the button is made visible by hand before it takes
    // the focus from the field.
    row(other).closeButton().set_visible(true);
    row(other).closeButton().grab_focus();
    ASSERT_TRUE(runUntil([&] { return !b->renamingTab(); }));
    EXPECT_EQ(t.record().customTitle, "Kept by focus loss");

    b->setRenamingTab(t.id());
    ASSERT_TRUE(runUntil([&] { return focusInside(r.renameField()); }));
    r.renameField().set_text("Thrown away");
    EXPECT_TRUE(pressKey(r.renameField(), GDK_KEY_Escape));
    EXPECT_FALSE(b->renamingTab());
    // Hiding the field takes its focus away too, and a late focus loss must not commit "Thrown
    // away" after Escape. These turns of the main loop give such a commit the time to show up.
    settle(0.05);
    EXPECT_EQ(t.record().customTitle, "Kept by focus loss") << "Escape leaves the title as it was";
    EXPECT_EQ(r.titleLabel().get_text(), "Kept by focus loss");
}

TEST_F(ColumnRename, a_double_click_on_a_folded_row_selects_and_does_not_rename)
{
    Tab& t = add("https://site.example/", "Site");
    add("https://other.example/", "Other");
    settings.set("folded", true);
    show();
    row(t).click(1);
    row(t).click(2);
    EXPECT_FALSE(b->renamingTab());
    EXPECT_EQ(b->activeTab(), &t);
    // The model refuses as well, not only the row's click handling: startRename leaves renamingTab
    // empty and tells the user why in a toast.
    b->startRename(t);
    EXPECT_FALSE(b->renamingTab());
    EXPECT_EQ(b->toast(), "Rename works in the side column. Unfold it with Ctrl+Shift+S.");
}

class ColumnUpdates : public SidebarGtkFixture {};

TEST_F(ColumnUpdates, a_title_change_redraws_only_its_row_and_closing_removes_only_its_row)
{
    std::vector<Tab*> tabs;
    for (int i = 0; i < 20; ++i)
        tabs.push_back(&add("https://t" + std::to_string(i) + ".example/", "Tab " + std::to_string(i)));
    show();
    SpaceTabs& page = *column->activePage();
    // Both baselines are taken after show(), when all 20 rows stand, so whatever is counted later
    // comes from the single change under test.
    int built = page.rowsBuilt();
    std::vector<int> before;
    for (Tab* t : tabs)
        before.push_back(row(*t).updateCount());

    tabs[5]->updateRecord([](TabRecord& r) { r.title = "Renamed by the page"; });
    EXPECT_EQ(row(*tabs[5]).titleLabel().get_text(), "Renamed by the page");
    EXPECT_EQ(page.rowsBuilt(), built);
    // The other 19 rows must keep their exact update counts. A redraw that happened to show the
    // same text would go unnoticed if only the labels were compared.
    for (size_t i = 0; i < tabs.size(); ++i)
        if (i != 5) {
            EXPECT_EQ(row(*tabs[i]).updateCount(), before[i]) << i;
        }

    // The neighbour's row is compared by address. A list built anew would show the same titles but
    // lose the row objects and the state they hold.
    TabRow* kept = page.row(tabs[6]->id());
    b->closeTab(tabs[5]);
    EXPECT_EQ(page.rowsBuilt(), built) << "closing a tab makes no new rows";
    EXPECT_EQ(page.row(tabs[6]->id()), kept);
}

namespace {

// Whether a widget of the page that carries the style class is on screen.
bool showsClass(Gtk::Widget& page, const char* styleClass)
{
    // Walks the widget tree with a stack of its own, starting with the page itself, and stops at
    // the first match.
    std::vector<Gtk::Widget*> open{&page};
    while (!open.empty()) {
        Gtk::Widget* w = open.back();
        open.pop_back();
        // is_drawable() asks for a widget that is both visible and mapped, so a divider that
        // exists but is hidden counts as absent. That is why callers settle first after a change
        // to the model.
        if (w->has_css_class(styleClass) && w->is_drawable())
            return true;
        for (Gtk::Widget* child = w->get_first_child(); child; child = child->get_next_sibling())
            open.push_back(child);
    }
    return false;
}

} // namespace

TEST_F(ColumnUpdates, pins_folders_and_the_divider_follow_the_model)
{
    Tab& loose = add("https://loose.example/", "Loose");
    Tab& other = add("https://other.example/", "Other");
    show();
    SpaceTabs& page = *column->activePage();
    EXPECT_FALSE(showsClass(page, "vimek-today-divider")) << "no pins or folders: no divider";

    // The first pin brings the pinned block and the divider, with Clear for the loose tab.
    b->togglePin(&other);
    settle(0.1);
    ASSERT_TRUE(page.row(other.id()));
    EXPECT_TRUE(page.row(other.id())->is_drawable()) << "the pinned row is on screen";
    // A row's item is the widget its list holds, so the parent of the item tells which list the
    // tab is in. Any parent but today's list will do here.
    EXPECT_NE(page.row(other.id())->item()->get_parent(), &page.todayList());
    EXPECT_TRUE(showsClass(page, "vimek-today-divider"));
    EXPECT_TRUE(page.clearButton().is_drawable());
    b->togglePin(&other);
    settle(0.1);
    EXPECT_FALSE(showsClass(page, "vimek-today-divider")) << "the last pin gone: no divider";
    EXPECT_EQ(page.row(other.id())->item()->get_parent(), &page.todayList());
    // Leaves "Loose" as the one tab, so that filing it in a folder empties today's list.
    b->closeTab(&other);

    b->createFolder("Reading", std::nullopt, &loose);
    ASSERT_TRUE(page.folderRow(b->activeSpace().folders->front().id));
    FolderRow& folder = *page.folderRow(b->activeSpace().folders->front().id);
    EXPECT_EQ(page.row(loose.id())->item()->get_parent(), &folder.contents());
    // The button's parent is the divider. A folder keeps the divider on screen even when today's
    // list is empty, and only the button goes, as it has nothing to clear.
    EXPECT_TRUE(page.clearButton().get_parent()->get_visible());
    EXPECT_FALSE(page.clearButton().get_visible()) << "no loose tabs: the divider has no button";

    folder.toggle();
    EXPECT_TRUE(b->activeSpace().folders->front().collapsed);
    EXPECT_FALSE(folder.contentsShown());

    folder.startRename();
    // Folder names follow another rule than tab titles: a blank tab title removes the custom name,
    // while a blank folder name is kept.
    folder.nameField().set_text("");
    g_signal_emit_by_name(folder.nameField().gobj(), "activate");
    EXPECT_EQ(b->activeSpace().folders->front().name, "") << "an empty folder name is stored as typed";

    b->emptyFolder(folder.folderID());
    ASSERT_TRUE(page.row(loose.id()));
    EXPECT_EQ(page.row(loose.id())->item()->get_parent(), &page.todayList()) << "the tab is among today's again";
    // With neither a pin nor a folder left, the whole divider hides, not just its button, although
    // a loose tab is there again.
    EXPECT_FALSE(page.clearButton().get_parent()->get_visible());
}

TEST_F(ColumnUpdates, the_item_of_a_row_that_is_gone_keeps_actions_that_do_nothing)
{
    Tab& pinned = add("https://pin.example/", "Pin", true);
    add("https://other.example/", "Other");
    show();
    ASSERT_TRUE(row(pinned).item());
    // The toolkit's item, kept alive past its wrapper and its row.
    GtkWidget* holder = GTK_WIDGET(g_object_ref(row(pinned).item()->gobj()));
    // Unpinned, the tab gets a row of today's list; the pinned block's row and item go.
    b->togglePin(&pinned);
    // Lets the pinned block drop its row. Before that the held item would still have a row behind
    // it, and its actions could rightly close the tab.
    settle(0.1);
    const size_t open = b->tabs().size();
    // The return values are left unchecked, because the item may still carry the actions. What
    // counts is that they change nothing once the row is gone.
    gtk_widget_activate_action(holder, "tab.close", nullptr);
    gtk_widget_activate_action(holder, "tab.rename", nullptr);
    EXPECT_EQ(b->tabs().size(), open) << "nothing closed";
    EXPECT_FALSE(b->renamingTab());
    // The tab's own row still acts.
    ASSERT_TRUE(gtk_widget_activate_action(row(pinned).item()->gobj(), "tab.close", nullptr));
    EXPECT_EQ(b->tabs().size(), open - 1);
    // Gives back the reference taken for `holder`, which alone was meant to keep the item past its
    // row.
    g_object_unref(holder);
}

class SpaceSheetView : public SidebarGtkFixture {};

TEST_F(SpaceSheetView, a_new_space_takes_the_next_colour_and_icon_and_edits_show_at_once)
{
    show();
    size_t before = b->spaces().size();
    // The colours in use are collected before the click, as the new space's own colour would
    // otherwise count as taken.
    std::set<std::string> used;
    for (auto& s : b->spaces())
        used.insert(s.color);
    g_signal_emit_by_name(column->spaceBar().newSpaceButton().gobj(), "clicked");
    ASSERT_EQ(b->spaces().size(), before + 1);
    const Space& made = b->spaces().back();
    EXPECT_EQ(b->activeSpaceID(), made.id);
    // Works out the expected colour independently: the first palette entry that no earlier space
    // uses. It would stay empty if every entry were taken.
    std::string expected;
    for (auto& c : Browser::spacePalette())
        if (!used.contains(c)) {
            expected = c;
            break;
        }
    EXPECT_EQ(made.color, expected);
    // The icon follows from the number of spaces before the click and wraps after 18 entries. With
    // one space before, it is entry 3 and the name is "Space 2"; with 16 it would be entry 0.
    EXPECT_EQ(made.icon, Browser::spaceIconList()[(before + 2) % 18]);
    EXPECT_EQ(made.name, "Space " + std::to_string(before + 1));
    ASSERT_TRUE(runUntil([&] { return column->sheetShown() && column->sheet()->get_mapped(); }));
    SpaceSheet& sheet = *column->sheet();
    EXPECT_EQ(sheet.nameField().get_text().raw(), made.name);
    // A copy of the id, so the steps below find the space without leaning on a reference into the
    // list of spaces.
    Uuid id = made.id;

    g_signal_emit_by_name(sheet.swatch(2).gobj(), "clicked");
    EXPECT_EQ(b->activeSpace().color, "#CFE8D4");
    EXPECT_TRUE(sheet.swatchShownSelected(2));
    sheet.pickColor(0.5, 0.25, 1.0);
    // The parts are cut, not rounded, to whole bytes: 0.5 * 255 = 127.5 gives 7F, 0.25 * 255 =
    // 63.75 gives 3F, and 1.0 gives FF. Rounding would make it #8040FF.
    EXPECT_EQ(b->activeSpace().color, "#7F3FFF");
    // The picked colour is not in the palette, so the earlier swatch must lose its mark although
    // nobody clicked another one.
    EXPECT_FALSE(sheet.swatchShownSelected(2));

    g_signal_emit_by_name(sheet.iconCell(14).gobj(), "clicked");
    EXPECT_EQ(b->activeSpace().icon, "globe");
    EXPECT_TRUE(sheet.iconShownSelected(14));
    // The model keeps its own icon name, "globe", and the button holds the name that
    // sidebarIconName maps it to, so the two are compared after the mapping.
    EXPECT_EQ(column->spaceBar().button(id)->iconName(), sidebarIconName("globe")) << "the bar shows it at once";

    sheet.nameField().set_text(" Work ");
    g_signal_emit_by_name(sheet.nameField().gobj(), "activate");
    EXPECT_EQ(b->activeSpace().name, " Work ") << "the name is stored as typed";
    // The tooltip begins with the name, spaces included. Only the six characters of " Work " are
    // compared, so text after the name does not matter.
    EXPECT_EQ(tooltipOf(*column->spaceBar().button(id)).substr(0, 6), " Work ");

    b->updateSpace(id, [](Space& s) { s.color = "#f1d6dc"; });
    EXPECT_TRUE(sheet.swatchShownSelected(0)) << "a lower-case colour still picks its swatch";

    g_signal_emit_by_name(sheet.doneButton().gobj(), "clicked");
    EXPECT_FALSE(b->editingSpace());
    EXPECT_FALSE(column->sheetShown());
}

TEST_F(SpaceSheetView, switching_spaces_closes_the_sheet_and_reopening_shows_the_new_space)
{
    b->addSpace("Second");
    // Adding a space makes it the active one, so the test goes back to the first to have a space
    // to step away from.
    b->selectSpace(b->spaces().front().id);
    show();
    b->setEditingSpace(true);
    ASSERT_TRUE(runUntil([&] { return column->sheet()->get_mapped(); }));
    // Only the text is set and "activate" is not emitted, so the name is still pending when the
    // space changes.
    column->sheet()->nameField().set_text("typed, not committed");
    b->stepSpace(1);
    // The sheet belonged to the space the user left; nothing typed there reaches this one.
    EXPECT_FALSE(b->editingSpace());
    EXPECT_EQ(b->spaces().back().name, "Second");
    b->setEditingSpace(true);
    ASSERT_TRUE(runUntil([&] { return column->sheet()->get_mapped(); }));
    // The field must be filled from the space now active. Text left over from the first space
    // could otherwise be committed under the second one's name.
    EXPECT_EQ(column->sheet()->nameField().get_text(), "Second");
    g_signal_emit_by_name(column->sheet()->iconCell(3).gobj(), "clicked");
    EXPECT_EQ(b->spaces().back().icon, "doc.text") << "further changes go to the new space";
}

class Swipe : public SidebarGtkFixture {
protected:
    // A gesture as the controller reports it; no test display can make a touchpad, so the
    // reports go straight to the catcher.
    void gesture(const std::vector<std::pair<double, double>>& moves, bool begin = true,
        ScrollUnit unit = ScrollUnit::Surface, bool touchpad = true)
    {
        // With `begin` false only the Changed reports are sent, without Began and Ended, which is
        // how scrolling outside a gesture reaches the catcher.
        auto& swipe = column->swipe();
        if (begin)
            swipe.take({SwipeScroll::Phase::Began, 0, 0, unit, touchpad});
        for (auto [dx, dy] : moves)
            swipe.take({SwipeScroll::Phase::Changed, dx, dy, unit, touchpad});
        if (begin)
            swipe.take({SwipeScroll::Phase::Ended, 0, 0, unit, touchpad});
    }
    size_t activeIndex()
    {
        for (size_t i = 0; i < b->spaces().size(); ++i)
            if (b->spaces()[i].id == b->activeSpaceID())
                return i;
        // No real index equals SIZE_MAX, so an active space that is missing from the list fails
        // the comparisons instead of passing as the first one.
        return SIZE_MAX;
    }
};

TEST_F(Swipe, a_sideways_gesture_moves_one_space_and_others_do_not)
{
    b->addSpace("Two");
    b->addSpace("Three");
    b->selectSpace(b->spaces().front().id);
    show();
    // The moves add up to 200 points, well over the 80 that suffice further down, and still count
    // as one step because they belong to one gesture.
    gesture({{40, 0}, {40, 0}, {40, 0}, {40, 0}, {40, 0}});
    EXPECT_EQ(activeIndex(), 1u) << "a long swipe moves one space";
    EXPECT_EQ(column->activePage()->spaceID(), b->activeSpaceID());
    // 80 points sideways come with 50 downwards. The plain 80 below does move a space, so it is
    // the slant that stops this gesture, not its length.
    gesture({{40, 25}, {40, 25}});
    EXPECT_EQ(activeIndex(), 1u) << "a diagonal does not move";
    gesture({{200, 0}}, false);
    EXPECT_EQ(activeIndex(), 1u) << "scrolling without a touchpad gesture does not move";
    gesture({{-80, 0}});
    EXPECT_EQ(activeIndex(), 0u);
    gesture({{-80, 0}});
    EXPECT_EQ(activeIndex(), 0u) << "no space before the first";
    // Wheel units are turned into points first: 3 + 3 = 6 clicks at 15 points each make 90, enough
    // for a step. Taken as points, 6 would be too little.
    gesture({{3, 0}, {3, 0}}, true, ScrollUnit::Wheel);
    EXPECT_EQ(activeIndex(), 1u) << "six clicks of an X11 touchpad are 90 points";
    // At the same rate these 20 clicks would be 300 points towards a space that exists, so only
    // the missing touchpad flag keeps the column where it is.
    gesture({{-10, 0}, {-10, 0}}, true, ScrollUnit::Wheel, false);
    EXPECT_EQ(activeIndex(), 1u) << "a mouse wheel never moves";
}

namespace {

// Holds every feed fetch until the test answers it, as the downloader answers later.
class HeldFeeds final : public FeedSource {
public:
    // Nothing is answered here. The address is noted and the callback kept, so a test can look at
    // the column while a download is still under way.
    void fetch(const std::string& url, Done done) override
    {
        urls.push_back(url);
        pending.push_back(std::move(done));
    }
    // Answers the oldest waiting fetch, and there must be one. The callback leaves the list before
    // it runs, so a fetch it starts can be added without disturbing the one being answered. An
    // empty optional stands for a failed download.
    void answer(std::optional<std::vector<FeedItem>> items)
    {
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(std::move(items));
    }
    // Grows with each fetch and never shrinks, so its size is the number of fetches so far;
    // `pending` holds just the unanswered ones.
    std::vector<std::string> urls;
    std::vector<Done> pending;
};

class LiveFolderRows : public SidebarGtkFixture {
protected:
    // The feed source goes into the services first and the browser is opened after it, so the
    // browser under test sends its fetches to `feeds`.
    LiveFolderRows()
    {
        services.feeds = &feeds;
        b = open();
    }
    std::vector<std::string> menuTitles(FolderRow& row)
    {
        std::vector<std::string> titles;
        auto menu = row.menuModel();
        for (int i = 0; i < menu->get_n_items(); ++i) {
            char* label = nullptr;
            // GLib copies the label into new memory, which is freed below. An item without a label
            // leaves the pointer null and is listed as an empty title.
            g_menu_model_get_item_attribute(G_MENU_MODEL(menu->gobj()), i, "label", "s", &label);
            titles.push_back(label ? label : "");
            g_free(label);
        }
        return titles;
    }
    HeldFeeds feeds;
};

} // namespace

TEST_F(LiveFolderRows, entries_show_under_the_folder_open_in_new_tabs_and_refresh)
{
    b->createFolder("News", "https://feed.example/rss");
    b->createFolder("Plain");
    Uuid news = b->activeFolders()[0].id;
    // Making a folder with a feed fetches at once, before any column is shown; the plain folder
    // asks for nothing.
    ASSERT_EQ(feeds.urls.size(), 1u);
    feeds.answer(std::vector<FeedItem>{{"First story", "https://news.example/1"}, {"Second", "https://news.example/2"}});
    show();
    FolderRow& row = *column->activePage()->folderRow(news);
    auto entries = row.feedEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(tooltipOf(*entries[0]), "https://news.example/1");
    EXPECT_EQ(feeds.urls.size(), 1u) << "entries already in the store are not fetched again on show";

    // Refresh is offered only where there is a feed to fetch; the rest of the menu is the same for
    // both folders.
    EXPECT_EQ(menuTitles(row), (std::vector<std::string>{"Rename", "Refresh", "Delete Folder (keeps its tabs)"}));
    FolderRow& plain = *column->activePage()->folderRow(b->activeFolders()[1].id);
    EXPECT_EQ(menuTitles(plain), (std::vector<std::string>{"Rename", "Delete Folder (keeps its tabs)"}));

    size_t tabs = b->tabs().size();
    g_signal_emit_by_name(entries[1]->gobj(), "clicked");
    ASSERT_EQ(b->tabs().size(), tabs + 1);
    EXPECT_EQ(b->activeTab()->record().url, "https://news.example/2");

    row.refresh();
    ASSERT_EQ(feeds.urls.size(), 2u);
    feeds.answer(std::nullopt);
    EXPECT_EQ(row.feedEntries().size(), 2u) << "a failed download keeps the entries";
    row.refresh();
    // A successful download replaces the entries instead of adding to them: two become one.
    feeds.answer(std::vector<FeedItem>{{"Only one", "https://news.example/3"}});
    ASSERT_EQ(row.feedEntries().size(), 1u);
    EXPECT_EQ(tooltipOf(*row.feedEntries()[0]), "https://news.example/3");

    row.toggle();
    EXPECT_FALSE(row.contentsShown()) << "a closed folder hides its entries with its tabs";
}

TEST_F(LiveFolderRows, a_live_folder_without_entries_fetches_once_when_first_shown)
{
    TabFolder folder;
    folder.name = "Blog";
    folder.feed = "https://blog.example/atom";
    // Writing the folder straight into the space goes round createFolder and its fetch, so the
    // folder has a feed but no entries when its row first appears.
    b->updateSpace(b->activeSpaceID(), [&](Space& s) { s.folders = std::vector<TabFolder>{folder}; });
    EXPECT_TRUE(feeds.urls.empty());
    show();
    ASSERT_EQ(feeds.urls, std::vector<std::string>{"https://blog.example/atom"});
    b->changed();
    settings.set("folded", true); // the column is made again: the store decides, not the row
    settle(0.05);
    EXPECT_EQ(feeds.urls.size(), 2u) << "still no entries in the store: the new row asks again";
    // This answers the oldest request, the one from show(), though the column has been made again
    // since. The entries still reach the store, and the second request stays open.
    feeds.answer(std::vector<FeedItem>{{"Post", "https://blog.example/post"}});
    settings.set("folded", false);
    settle(0.05);
    EXPECT_EQ(feeds.urls.size(), 2u) << "entries in the store: no new fetch";
    ASSERT_EQ(column->activePage()->folderRow(folder.id)->feedEntries().size(), 1u);
}

TEST_F(ColumnUpdates, favorite_tiles_grow_on_hover_by_the_spring_or_at_once_without_animations)
{
    Tab& mail = add("https://mail.example/", "Mail", true);
    b->toggleFavorite(&mail);
    Tab& cal = add("https://calendar.example/", "Calendar", true);
    b->toggleFavorite(&cal);
    // Makes the first tile the current one, which must not grow; the second is free to.
    b->selectTab(mail);
    show();
    ASSERT_EQ(column->favoriteTiles().size(), 2u);
    PinTile& current = *column->favoriteTiles()[0];
    PinTile& other = *column->favoriteTiles()[1];
    auto gtkSettings = Gtk::Settings::get_default();

    gtkSettings->property_gtk_enable_animations() = true;
    other.setHover(true);
    // restingScale() is the size the tile is heading for and changes at once, while scale() is the
    // size it has at this moment.
    EXPECT_EQ(other.restingScale(), PinTile::hoverScale);
    EXPECT_LT(other.scale(), PinTile::hoverScale) << "with animations the tile springs towards its size";
    // A spring only nears its end value, so being within a thousandth counts as arrived.
    ASSERT_TRUE(runUntil([&] { return std::abs(other.scale() - PinTile::hoverScale) < 1e-3; }, 3));
    other.setHover(false);
    ASSERT_TRUE(runUntil([&] { return std::abs(other.scale() - 1.0) < 1e-3; }, 3));

    gtkSettings->property_gtk_enable_animations() = false;
    other.setHover(true);
    EXPECT_EQ(other.scale(), PinTile::hoverScale) << "without animations it is there at once";
    current.setHover(true);
    EXPECT_EQ(current.scale(), 1.0) << "the current tile does not grow";
    EXPECT_FALSE(current.has_css_class("hover"));
    gtkSettings->property_gtk_enable_animations() = true;
}

namespace vimek::test {
namespace {

TEST_F(ColumnUpdates, the_preview_card_of_a_large_page_picture_keeps_its_own_width)
{
    Tab& left = add("https://wide.example/", "Wide page");
    add("https://other.example/", "Other");
    // A picture of a big page, as the engine takes it when the tab is left.
    auto pixbuf = Gdk::Pixbuf::create(Gdk::Colorspace::RGB, false, 8, 1600, 1000);
    pixbuf->fill(0x3366ccff);
    auto texture = Gdk::Texture::create_for_pixbuf(pixbuf);
    // `texture` gives up its own reference at the end of the test, so the page image is handed one
    // of its own.
    left.setPreview(std::make_shared<TexturePageImage>(GDK_TEXTURE(g_object_ref(texture->gobj()))));
    show(260, 640);

    TabRow& r = row(left);
    r.setHover(true);
    // Moves the test's clock just past the delay, so the card is due without a real wait.
    time.advance(TabRow::previewDelay + 0.1);
    ASSERT_TRUE(runUntil([&] { return r.previewOpen() && r.previewCard()->get_width() > 0; }));
    settle(0.1);
    // The card is about 320 wide (and as tall as the scaled picture with its text).
    EXPECT_LE(r.previewCard()->get_width(), 400);
    // At 320 wide the 1600 by 1000 picture is 200 tall, so 400 leaves room for the text, while the
    // picture at full size would break both limits.
    EXPECT_LE(r.previewCard()->get_height(), 400);
    r.setHover(false);
}

} // namespace
} // namespace vimek::test

class ColumnMoves : public SidebarGtkFixture {
protected:
    // Restoring the setting in the destructor also covers a test that stops early at a failed
    // ASSERT.
    ~ColumnMoves() override { Gtk::Settings::get_default()->property_gtk_enable_animations() = true; }
};

TEST_F(ColumnMoves, the_selection_and_a_pin_move_with_animations_on_and_land_at_once_with_them_off)
{
    Tab& first = add("https://one.example/", "One");
    Tab& second = add("https://two.example/", "Two");
    Tab& third = add("https://three.example/", "Three");
    b->selectTab(first);
    show();
    // Lets any motion from the first showing end, so the values read next are those of rows at
    // rest.
    settle(0.5);
    EXPECT_DOUBLE_EQ(row(first).selectionShown(), 1);

    b->selectTab(second);
    // Read before the main loop turns again, when the fade towards 1 cannot have finished.
    EXPECT_LT(row(second).selectionShown(), 1) << "the surface moves in";
    EXPECT_TRUE(runUntil([&] { return row(second).selectionShown() == 1 && row(first).selectionShown() == 0; }));

    // Pinning the third tab moves its row up into the pinned section: it slides from where
    // it stood.
    b->togglePin(&third);
    // The slide can start only once the row has its new place, so the test first waits for an
    // offset to appear and then for it to return to 0.
    EXPECT_TRUE(runUntil([&] { return row(third).slideOffset() != 0; })) << "the row slides to its new place";
    EXPECT_TRUE(runUntil([&] { return row(third).slideOffset() == 0; }));

    Gtk::Settings::get_default()->property_gtk_enable_animations() = false;
    b->selectTab(first);
    EXPECT_DOUBLE_EQ(row(first).selectionShown(), 1) << "no motion: the surface is there at once";
    EXPECT_DOUBLE_EQ(row(second).selectionShown(), 0);
    b->togglePin(&third);
    settle(0.1);
    EXPECT_DOUBLE_EQ(row(third).slideOffset(), 0) << "no motion: the row is at its place at once";
}

namespace vimek::test {
namespace {

class SpaceMenuDelete : public SidebarGtkFixture {};

TEST_F(SpaceMenuDelete, delete_space_asks_through_the_window_model_over_its_own_window)
{
    FakePromptPresenter prompts;
    // The order matters: the fixture's browser goes first, then the state kept across browsers,
    // and only then is a new one opened, with the fake presenter already in the services.
    b.reset();
    Browser::resetAllForTesting();
    services.prompts = &prompts;
    b = open();
    b->setWindow(WindowHandle{9});
    b->addSpace("Work");
    const Uuid work = b->activeSpaceID();
    add("https://a.example/");
    // "Work" became active when it was added, so both tabs belong to it. One is loose and one
    // pinned, and together they are the "2 tabs" of the message.
    add("https://b.example/", {}, true); // a pin goes with its space too
    show();
    SpaceButton* button = column->spaceBar().button(work);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(gtk_widget_activate_action(GTK_WIDGET(button->gobj()), "space.delete", nullptr));
    ASSERT_EQ(prompts.pending(), 1u);
    EXPECT_EQ(prompts.asked[0].window, WindowHandle{9});
    EXPECT_EQ(prompts.asked[0].promptContent.message,
        "Its 2 tabs close with it. Favorites stay. You can undo this for a few seconds.");
    // Answer 0 is the one that deletes, which leaves only the space the browser started with.
    prompts.answer(0);
    EXPECT_EQ(b->spaces().size(), 1u);
}

} // namespace
} // namespace vimek::test
