/*
 * Opens the tidy and close-done panels on a Browser filled with test tabs and works them through
 * their real GTK widgets. A test adds tabs, calls showTidyPreview() or showCloseDone(), finds
 * labels, switches and buttons by walking the widget tree, presses them and then looks at the
 * folders, tabs and toast. Panels are found by key through floatingPanel() and can outlive a test,
 * so the fixture hides them at the end. A new run refills the same window, which is why widgets
 * are looked up again after each show call. GTK complaints logged along the way fail the test at
 * teardown.
 */
#include "../../model/BrowserFixture.h"

#include "tabtools/gtk/CloseDoneView.h"
#include "tabtools/gtk/TidyPreview.h"
#include "ui/gtk/FloatingPanels.h"
#include "ui/gtk/VimekSwitch.h"

#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/init.h>
#include <gtkmm/label.h>

#include <algorithm>
#include <chrono>

using namespace vimek;
using namespace vimek::test;
using namespace vimek::gtk;

namespace {

// Walks depth first, parent before children and siblings in order, so results follow the widget
// tree. That order is what lets tests take switches[0] and names[0] as the first folder's row.
template <typename W>
void collect(Gtk::Widget& root, std::vector<W*>& out)
{
    if (auto* w = dynamic_cast<W*>(&root))
        out.push_back(w);
    for (auto* child = root.get_first_child(); child; child = child->get_next_sibling())
        collect(*child, out);
}

// Runs what is ready now and never blocks, so a timer that is not yet due stays unfired. press()
// needs its own wait for that reason.
void settle()
{
    auto context = Glib::MainContext::get_default();
    while (context->pending())
        context->iteration(false);
}

// Presses a button as Return or Space would: the button shows itself pressed for a moment,
// then acts.
void press(Gtk::Button* button)
{
    // In a helper, ASSERT leaves press() alone and not the calling test, which goes on with the
    // failure recorded.
    ASSERT_TRUE(button);
    bool clicked = false;
    // Passing false for "after" runs this watcher ahead of handlers connected the usual gtkmm way,
    // so clicked is set before the panel reacts.
    auto watch = button->signal_clicked().connect([&] { clicked = true; }, false);
    button->activate();
    // The click comes from a timer, so the loop polls without blocking and can notice the
    // deadline. Running out of time reports nothing here; callers check the effect of the press.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!clicked && std::chrono::steady_clock::now() < end)
        Glib::MainContext::get_default()->iteration(false);
    // The slot refers to a local variable and must not outlive this call.
    watch.disconnect();
    settle();
}

// The tab tools' panels as the user meets them: opened the way the palette opens them,
// read and pressed through their widgets.
class TabToolPanels : public BrowserFixture {
protected:
    static void SetUpTestSuite()
    {
        // The second call registers gtkmm's wrapper types. Without it, widgets reached through
        // get_first_child() might not get the C++ class that the dynamic_cast in collect() looks
        // for.
        gtk_init();
        Gtk::init_gtkmm_internals();
    }
    // A panel touching a widget its last content left behind is a fault, not noise.
    TabToolPanels()
    {
        // A GLib handler is a plain function pointer, so the lambda captures nothing and gets
        // m_misuse as user data.
        for (const char* domain : {"Gtk", "GLib-GObject"})
            m_handlers.emplace_back(domain,
                g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                    [](const gchar*, GLogLevelFlags, const gchar* message, gpointer misuse) {
                        std::string text = message ? message : "";
                        // This handler replaces the default one, so other warnings from these
                        // domains are dropped without being printed.
                        if (text.find("assertion") != std::string::npos || text.find("invalid") != std::string::npos)
                            static_cast<std::vector<std::string>*>(misuse)->push_back(text);
                    },
                    &m_misuse));
    }
    ~TabToolPanels() override
    {
        // The order matters: panels are hidden while b is still alive, the work this queues runs
        // with the log handlers still in place, and the messages are checked once the handlers are
        // gone.
        for (const char* key : {"tidy", "closedone"})
            if (auto* panel = floatingPanel(key))
                panel->set_visible(false);
        settle();
        for (const auto& [domain, id] : m_handlers)
            g_log_remove_handler(domain, id);
        EXPECT_EQ(m_misuse, std::vector<std::string>{}) << "widgets used wrongly";
    }

    Tab& add(const std::string& url, const std::string& title, double idle = 0)
    {
        TabRecord r = record(b->activeSpaceID(), url);
        r.title = title;
        // Idle is in seconds before the fixture's clock: 500 makes a tab more recently used than
        // 900, and the default 0 means used just now.
        r.lastActive = Date{time.now().seconds - idle};
        return b->openTab(b->makeTab(r));
    }
    // The panel must have been shown before, since the pointer is dereferenced whatever the check
    // finds.
    static Gtk::Window& panel(const char* key)
    {
        auto* p = floatingPanel(key);
        EXPECT_TRUE(p && p->get_visible()) << key;
        settle();
        return *p;
    }
    template <typename W>
    static std::vector<W*> all(const char* key)
    {
        std::vector<W*> out;
        collect(panel(key), out);
        return out;
    }
    static std::vector<std::string> texts(const char* key)
    {
        std::vector<std::string> out;
        for (auto* label : all<Gtk::Label>(key))
            if (label->get_mapped() || label->get_visible())
                out.push_back(label->get_text());
        return out;
    }
    static bool shows(const char* key, const std::string& text)
    {
        return std::ranges::count(texts(key), text) > 0;
    }
    static Gtk::Button* button(const char* key, const std::string& text)
    {
        // Matches a label anywhere inside the button, so captions nested in other widgets are
        // found too. The first match wins.
        for (auto* b : all<Gtk::Button>(key)) {
            std::vector<Gtk::Label*> labels;
            collect(*b, labels);
            if (std::ranges::any_of(labels, [&](auto* l) { return std::string(l->get_text()) == text; }))
                return b;
        }
        ADD_FAILURE() << "no button " << text << " in " << key;
        return nullptr;
    }
    std::vector<std::string> folderNames() const
    {
        std::vector<std::string> names;
        for (const auto& f : b->activeFolders())
            names.push_back(f.name);
        return names;
    }

    std::vector<std::pair<const char*, guint>> m_handlers;
    std::vector<std::string> m_misuse;
    std::shared_ptr<Browser> b = open();
};

} // namespace

TEST_F(TabToolPanels, the_tidy_header_counts_every_proposed_tab_and_folder)
{
    Tab& t1 = add("https://a.test/1", "One");
    Tab& t2 = add("https://a.test/2", "Two");
    Tab& t3 = add("https://b.test/3", "Three");
    const Uuid a = t1.record().id, c = t2.record().id, d = t3.record().id;
    struct Case {
        std::vector<TidyGroup> groups;
        std::string header;
    };
    // The second case has 2 + 1 = 3 tabs in two folders. It is shown while the first proposal is
    // still open, so the header must be replaced.
    for (const Case& k : std::vector<Case>{
             {{{"Work", {a, c, d}}}, "Tidy 3 tabs into 1 folder"},
             {{{"Work", {a, c}}, {"Read", {d}}}, "Tidy 3 tabs into 2 folders"},
         }) {
        showTidyPreview(*b, k.groups, "with AI", 3);
        EXPECT_TRUE(shows("tidy", k.header)) << k.header;
        EXPECT_TRUE(shows("tidy", "Grouped with AI. Rename a folder or leave one out, then Apply. You can undo it straight after."));
    }
    // Switches leave the counts alone.
    for (auto* s : all<SwitchTrack>("tidy"))
        s->flip();
    // Both folders are switched off by now: the header describes the proposal, not what Apply
    // would do.
    EXPECT_TRUE(shows("tidy", "Tidy 3 tabs into 2 folders"));
}

TEST_F(TabToolPanels, tidy_apply_needs_a_folder_switched_on_and_skips_blank_names)
{
    const Uuid a = add("https://a.test/1", "One").record().id;
    const Uuid c = add("https://a.test/2", "Two").record().id;
    const Uuid d = add("https://b.test/3", "Three").record().id;
    const Uuid e = add("https://b.test/4", "Four").record().id;
    showTidyPreview(*b, {{"Work", {a, c}}, {"Read", {d, e}}}, "by site", 4);
    Gtk::Button* apply = button("tidy", "Apply");
    ASSERT_TRUE(apply);
    auto switches = all<SwitchTrack>("tidy");
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_TRUE(apply->get_sensitive());
    switches[0]->flip();
    switches[1]->flip();
    EXPECT_FALSE(apply->get_sensitive()) << "every folder switched off";
    switches[1]->flip();
    EXPECT_TRUE(apply->get_sensitive());
    // Both folders are on again, so the blank name alone has to keep the first one from being
    // made.
    switches[0]->flip();

    auto names = all<Gtk::Entry>("tidy");
    ASSERT_EQ(names.size(), 2u);
    names[0]->set_text("  \t ");
    names[1]->set_text(" Reading ");
    press(apply);
    settle();
    EXPECT_FALSE(floatingPanel("tidy")->get_visible());
    EXPECT_EQ(folderNames(), std::vector<std::string>{" Reading "}) << "a blank name is skipped, a typed one kept as typed";

    // Only a blank name left: Apply just closes the panel.
    const Uuid f = add("https://c.test/5", "Five").record().id;
    const Uuid g = add("https://c.test/6", "Six").record().id;
    // Clears any toast from the first Apply, so the last check speaks for the second one.
    b->dismissToast();
    showTidyPreview(*b, {{"Work", {f, g}}}, "by site", 2);
    all<Gtk::Entry>("tidy")[0]->set_text("");
    press(button("tidy", "Apply"));
    settle();
    EXPECT_FALSE(floatingPanel("tidy")->get_visible());
    EXPECT_EQ(folderNames(), std::vector<std::string>{" Reading "});
    EXPECT_EQ(b->toast(), std::nullopt);
}

TEST_F(TabToolPanels, a_second_tidy_run_replaces_the_open_panels_proposal)
{
    const Uuid a = add("https://a.test/1", "Alpha page").record().id;
    const Uuid c = add("https://a.test/2", "Beta page").record().id;
    const Uuid d = add("https://b.test/3", "Gamma page").record().id;
    showTidyPreview(*b, {{"Old", {a, c}}}, "with AI", 3);
    Gtk::Window& first = panel("tidy");
    first.set_default_size(500, 333);
    // Leaves the old proposal switched off, so a state carried over would show in the Apply check
    // below.
    all<SwitchTrack>("tidy")[0]->flip();

    showTidyPreview(*b, {{"New", {c, d}}, {"Other", {a}}}, "by site", 3);
    Gtk::Window& second = panel("tidy");
    EXPECT_EQ(&second, &first);
    int width = 0, height = 0;
    second.get_default_size(width, height);
    EXPECT_EQ(std::pair(width, height), std::pair(500, 333)) << "the panel keeps the size the user gave it";
    EXPECT_TRUE(shows("tidy", "Tidy 3 tabs into 2 folders"));
    EXPECT_TRUE(shows("tidy", "Gamma page"));
    std::vector<std::string> entries;
    for (auto* e : all<Gtk::Entry>("tidy"))
        entries.push_back(e->get_text());
    EXPECT_EQ(entries, (std::vector<std::string>{"New", "Other"}));
    EXPECT_TRUE(button("tidy", "Apply")->get_sensitive()) << "the new proposal starts switched on";

    // Cancelled, its window closed, then a tidy in another window: the panel comes back
    // with that window's proposal, whose Apply is the one Return presses.
    press(button("tidy", "Cancel"));
    EXPECT_FALSE(first.get_visible());
    Browser::resetAllForTesting();
    // The helpers work on b, so add() and folderNames() now mean the new window.
    b = open();
    const Uuid x = add("https://x.test/1", "Ex one").record().id;
    const Uuid y = add("https://x.test/2", "Ex two").record().id;
    showTidyPreview(*b, {{"Last", {x, y}}}, "by site", 2);
    EXPECT_EQ(panel("tidy").get_default_widget(), button("tidy", "Apply"));
    press(button("tidy", "Apply"));
    EXPECT_EQ(folderNames(), std::vector<std::string>{"Last"});
}

TEST_F(TabToolPanels, close_done_archives_the_ticked_tabs_and_undo_brings_them_back_unselected)
{
    Tab& current = add("https://home.test/", "Home");
    b->selectTab(current);
    add("https://dup.test/", "A page with a rather long title for the reason", 500);
    add("https://dup.test/", "Older copy", 900);
    add("about:blank", "", 100);
    showCloseDone(*b);
    EXPECT_TRUE(shows("closedone", "These look finished"));
    // The reason names the copy that stays, the one used 500 seconds ago, with its title cut to 30
    // characters. The copy idle for 900 is offered, and the empty tab makes two.
    EXPECT_TRUE(shows("closedone", "Same page as “A page with a rather long titl”"));
    EXPECT_TRUE(shows("closedone", "Empty tab"));
    Gtk::Button* archive = button("closedone", "Archive 2 Tabs");
    ASSERT_TRUE(archive);

    auto switches = all<SwitchTrack>("closedone");
    ASSERT_EQ(switches.size(), 2u);
    switches[0]->flip();
    switches[1]->flip();
    EXPECT_TRUE(shows("closedone", "Archive 0 Tabs"));
    EXPECT_FALSE(archive->get_sensitive());
    switches[0]->flip();
    EXPECT_TRUE(shows("closedone", "Archive 1 Tab"));
    EXPECT_TRUE(archive->get_sensitive());

    // Four tabs are open here. Archiving the one still ticked leaves three, and undo makes four
    // again.
    size_t before = b->tabs().size();
    press(archive);
    settle();
    EXPECT_FALSE(floatingPanel("closedone")->get_visible());
    EXPECT_EQ(b->tabs().size(), before - 1);
    EXPECT_EQ(b->toast(), std::optional<std::string>("Archived 1 tab"));
    ASSERT_TRUE(b->toastAction());
    b->toastAction()->run();
    EXPECT_EQ(b->tabs().size(), before);
    EXPECT_EQ(b->activeTab(), &current) << "an undone tab comes back without being selected";
}

TEST_F(TabToolPanels, close_done_with_nothing_finished_says_so_and_a_second_run_reuses_the_panel)
{
    Tab& current = add("https://home.test/", "Home");
    b->selectTab(current);
    add("https://fresh.test/", "Fresh");
    // An earlier test may have created the panel, or none has and the lookup gives null; the check
    // after the toast allows for both.
    if (auto* p = floatingPanel("closedone"))
        p->set_visible(false);
    showCloseDone(*b);
    EXPECT_EQ(b->toast(), std::optional<std::string>("Nothing looks finished. Your tabs are all in use."));
    auto* hidden = floatingPanel("closedone");
    EXPECT_TRUE(!hidden || !hidden->get_visible());

    // Repeats the address of "Fresh", which gives the panel its first finished tab. The blank tab
    // added later is the second, hence "Archive 2 Tabs".
    add("https://fresh.test/", "Second copy", 50);
    showCloseDone(*b);
    Gtk::Window& first = panel("closedone");
    first.set_default_size(480, 300);
    add("about:blank", "", 10);
    showCloseDone(*b);
    EXPECT_EQ(&panel("closedone"), &first);
    int width = 0, height = 0;
    first.get_default_size(width, height);
    EXPECT_EQ(std::pair(width, height), std::pair(480, 300));
    EXPECT_TRUE(shows("closedone", "Empty tab"));
    EXPECT_TRUE(button("closedone", "Archive 2 Tabs"));
}
