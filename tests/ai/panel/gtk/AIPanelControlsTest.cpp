/*
 * Drives the AI panel's GTK controls as a user would: finds buttons by accessible name, clicks
 * them, lets the main loop run, then looks at the session, the settings, the clipboard or the
 * requests the fake provider received. The Controls fixture builds on Panel and can rebuild the
 * sessions and the view with other services, which is how an agent starter is brought in. Work
 * that GTK leaves for later needs runFor or runUntil before a check, or the check sees the old
 * state.
 */
#include "PanelTestSupport.h"
#include "agent/gtk/AgentLogView.h"

#include "ai/panel/gtk/AISettingsPage.h"
#include "ai/panel/gtk/AISettingsPane.h"
#include "ai/panel/gtk/AISetupView.h"
#include "ai/panel/gtk/AgentPanelHooks.h"
#include "ai/panel/gtk/ComposerPicks.h"
#include "ai/panel/gtk/ContextChips.h"
#include "ai/panel/gtk/SourceChips.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/FloatingPanels.h"
#include "ui/gtk/Theme.h"

#include <gdkmm/clipboard.h>
#include <gtkmm/settings.h>

using namespace vimek;
using namespace vimek::gtk;
using namespace vimek::test;

namespace {

// Every visible button (also inside popovers) by its accessible name.
Gtk::Button* buttonNamed(Gtk::Widget& root, const std::string& name)
{
    // Hidden buttons stay in the widget tree, so only mapped ones count. Null means that no such
    // button is on screen, which some tests assert; with equal names the first one found wins.
    for (auto* button : descendants<Gtk::Button>(root)) {
        if (!button->get_mapped())
            continue;
        if (accessibleLabel(*button) == name)
            return button;
    }
    return nullptr;
}

// Buttons without an accessible name are left out, so an exact comparison of this list covers the
// named ones only.
std::vector<std::string> accessibleNames(Gtk::Widget& root)
{
    std::vector<std::string> names;
    for (auto* button : descendants<Gtk::Button>(root)) {
        if (!button->get_mapped())
            continue;
        if (auto label = accessibleLabel(*button); !label.empty())
            names.push_back(label);
    }
    return names;
}

// A click, and what the panel does once it is over.
void click(Gtk::Button* button)
{
    // A fatal assertion in a helper leaves the helper only: the failure is recorded and the
    // calling test goes on.
    ASSERT_TRUE(button);
    g_signal_emit_by_name(button->gobj(), "clicked");
    runFor(0.05);
    // The first drawing of a view may take longer than that; what the click left for
    // later runs before the test looks.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

std::string clipboardText(Gtk::Widget& widget)
{
    std::optional<std::string> copied;
    // Reading is asynchronous: the callback fills the result while runUntil below turns the main
    // loop. The optional tells an empty text from an answer that has not come yet.
    widget.get_clipboard()->read_text_async([&](const Glib::RefPtr<Gio::AsyncResult>& result) {
        copied = widget.get_clipboard()->read_text_finish(result);
    });
    EXPECT_TRUE(runUntil([&] { return copied.has_value(); }));
    return copied.value_or("");
}

// Records the goals instead of running them, and reports no session as active.
class FakeAgent final : public AgentStarter {
public:
    bool isActive(const AISession&) const override { return false; }
    void start(AISession&, const std::string& goal) override { goals.push_back(goal); }
    std::vector<std::string> goals;
};

struct Controls : Panel {
    void withServices(const AssistantServices& s)
    {
        // The old view was built on a session of the old AISessions, so it goes before they are
        // replaced. The new view is then built on the new ones.
        frame->unset_child();
        view.reset();
        assistant = std::make_unique<AISessions>(s);
        view = std::make_unique<AIPanel>(*window, session());
        frame->set_child(*view);
        runFor(0.05);
    }
};

TEST_F(Controls, MoreMenuOffersSettingsAndCopiesTheConversation)
{
    addTab("about:blank");
    auto& more = view->moreMenu();
    // The first popover of a test binary may take longer than a moment to be on screen.
    auto shown = [&] { return runUntil([&] { return more.get_popover()->get_mapped(); }); };
    more.popup();
    ASSERT_TRUE(shown());
    // With no conversation yet the copy entry is missing; it appears below once there is something
    // to copy.
    EXPECT_EQ(accessibleNames(*more.get_popover()), (std::vector<std::string>{"AI Settings\u2026"}));
    more.popdown();

    answer("An answer.");
    session().appendItem(AIItem::make(AIItem::Kind::Note, "A note."));
    more.popup();
    ASSERT_TRUE(shown());
    EXPECT_EQ(accessibleNames(*more.get_popover()), (std::vector<std::string>{"AI Settings\u2026", "Copy Conversation"}));
    click(buttonNamed(*more.get_popover(), "Copy Conversation"));
    EXPECT_EQ(clipboardText(*view), "You: Question\n\nVimek: An answer.\n\nA note.");

    // The agent adds its log once its views are installed, as the program installs them.
    installAgentViews();
    more.popup();
    ASSERT_TRUE(shown());
    auto names = accessibleNames(*more.get_popover());
    // Taking front() of an empty vector is undefined, so the test has to stop here if nothing is
    // listed.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "Agent Runs\u2026");
    more.popdown();
    // The hooks are set through a free function and not on this view, so they are emptied for the
    // tests that follow.
    setAgentPanelHooks({});
}

TEST_F(Controls, SetUpAIOpensTheSettingsAIPageAndSavingAKeyShowsTheConversation)
{
    // A custom provider with an address and a model but no key yet, so the panel still asks to be
    // set up.
    AIConfig c;
    c.provider = "custom";
    c.baseURL = provider.baseURL();
    c.model = "fake-model";
    c.auth = "bearer";
    saveAIConfigDefaults(settings, AIConfig::settingsKey, c);
    runFor(0.1);
    std::vector<std::string> routed;
    // The route captures the local vector by reference, so it is taken back right after the click,
    // while the vector still exists.
    setSettingsPageRoute([&](const std::string& section) {
        routed.push_back(section);
        return true;
    });
    ASSERT_TRUE(buttonNamed(*view, "Set Up AI\u2026"));
    click(buttonNamed(*view, "Set Up AI\u2026"));
    setSettingsPageRoute({});
    EXPECT_EQ(routed, std::vector<std::string>{"ai"});

    // The settings' AI page, as the route shows it, holds the form.
    Gtk::Window settingsWindow;
    auto* page = Gtk::make_managed<AISettingsPage>(*window, session().services(), [](const std::string&) {});
    settingsWindow.set_child(*page);
    ASSERT_TRUE(showAndLayOut(settingsWindow, *page));
    auto forms = descendants<AISetupView>(*page);
    ASSERT_EQ(forms.size(), 1u);
    auto& form = forms[0]->form();
    EXPECT_EQ(form.config().provider, "custom");
    form.setKey("sk-typed");
    form.saveAndTest();
    ASSERT_TRUE(runUntil([&] { return form.status().starts_with("Working: "); }));
    // The panel has to notice the saved key by itself: the test changes only the form and then
    // waits for the set-up button to go.
    ASSERT_TRUE(runUntil([&] { return !buttonNamed(*view, "Set Up AI\u2026"); }));
    EXPECT_EQ(provider.requests().back().header("authorization"), "Bearer sk-typed");
    settingsWindow.unset_child();
    settingsWindow.destroy();
}

TEST_F(Controls, ModesShowOnceTheAgentIsWired)
{
    addTab("https://a.test/", "A");
    // Without an agent in the services neither mode button is on screen.
    EXPECT_FALSE(buttonNamed(*view, "Ask"));
    EXPECT_FALSE(buttonNamed(*view, "Agent"));

    FakeAgent agent;
    auto s = session().services();
    s.agent = &agent;
    withServices(s);
    click(buttonNamed(*view, "Agent"));
    EXPECT_TRUE(session().agentMode());
    EXPECT_EQ(view->field().get_placeholder_text(), "Tell the agent what to do");
    EXPECT_TRUE(buttonNamed(*view, "Signed in as you"));
    // The button is a switch: the click stores aiAgentIsolated as true, and the button then
    // carries the other name.
    click(buttonNamed(*view, "Signed in as you"));
    EXPECT_TRUE(settings.boolValue("aiAgentIsolated"));
    EXPECT_TRUE(buttonNamed(*view, "Separate Agent space"));
    view->field().set_text("Book a table");
    // An entry emits "activate" when Return is pressed. In agent mode the text reaches start() as
    // the goal.
    g_signal_emit_by_name(view->field().gobj(), "activate");
    EXPECT_EQ(agent.goals, std::vector<std::string>{"Book a table"});
    click(buttonNamed(*view, "Ask"));
    EXPECT_FALSE(session().agentMode());
}

TEST_F(Controls, SourceChipsShowWhatTheNewestAnswerCites)
{
    auto& one = addTab("https://one.test/", "One");
    auto& two = addTab("https://two.test/", "", false);
    auto& three = addTab("https://three.test/", "Three", false);
    for (auto* tab : {&one, &two, &three})
        pageTexts[tab->record().url] = "text of " + tab->record().url;
    // Sources are numbered by the included pages: the current tab is 1 and the tab added here is
    // 2. That tab has no title, so its chip shows the host, two.test.
    session().includeTab(two);
    answer("Two says so.[[2: text]]");
    auto* row = view->row(session().items().back().id);
    ASSERT_TRUE(row && row->sources());
    EXPECT_EQ(accessibleNames(*row->sources()), (std::vector<std::string>{"Source 2: two.test"}));
    click(buttonNamed(*row->sources(), "Source 2: two.test"));
    EXPECT_EQ(window->activeTab(), &two);

    // An answer without a citation mark shows no chips of its own.
    answer("Nothing cited here.");
    auto* plain = view->row(session().items().back().id);
    EXPECT_FALSE(plain->sources()->get_visible());

    // Copy puts the text without marks on the clipboard, and says so.
    click(buttonNamed(*row, "Copy Answer"));
    // The row still belongs to the first answer, not the newest, and the mark [[2: text]] is gone
    // from what it copies.
    EXPECT_EQ(clipboardText(*view), "Two says so.");
    bool copied = false;
    for (auto* label : descendants<Gtk::Label>(*row))
        copied = copied || label->get_text() == "Copied";
    EXPECT_TRUE(copied);
}

TEST_F(Controls, MentionAndSkillListsEditTheFieldAndTheContext)
{
    auto& current = addTab("https://docs.test/", "Docs");
    auto& other = addTab("https://github.com/vimek", "Vimek code", false);
    // The match ignores case and also looks at the address: "GIT" is not in the title "Vimek
    // code", only in github.com. Picking the tab removes the @ word and the space before it.
    view->field().set_text("compare @GIT");
    EXPECT_TRUE(view->picks().get_visible());
    click(buttonNamed(view->picks(), "Vimek code"));
    EXPECT_EQ(view->field().get_text(), "compare");
    EXPECT_EQ(session().includedTabs(), (std::vector<Tab*>{&current, &other}));
    EXPECT_FALSE(view->picks().get_visible());

    view->field().set_text("/sum");
    click(buttonNamed(view->picks(), "/summarize"));
    // A picked skill completes the typed part and adds a space; the text stays in the field, ready
    // for more words.
    EXPECT_EQ(view->field().get_text(), "/summarize ");
    EXPECT_FALSE(view->picks().get_visible());

    view->field().set_text("@");
    click(buttonNamed(view->picks(), "All tabs in this space"));
    EXPECT_EQ(view->field().get_text(), "");
    EXPECT_EQ(session().extraTabs().size(), 2u);
}

TEST_F(Controls, ContextChipsLeaveOutAndAddTabs)
{
    auto& current = addTab("https://docs.test/", "Docs");
    addTab("https://other.test/", "Other", false);
    auto& chips = view->contextChips();
    runFor(0.05);
    EXPECT_TRUE(chips.get_visible());
    click(buttonNamed(chips, "Leave out Docs"));
    // Leaving out the current tab turns off a flag; the list of extra tabs stays empty.
    EXPECT_FALSE(session().includeCurrent());
    EXPECT_TRUE(session().extraTabs().empty());
    chips.addMenu().popup();
    // A busy display maps the popover late: its rows are looked at once it is up.
    runUntil([&] { return chips.addMenu().get_popover()->get_mapped(); });
    runFor(0.05);
    EXPECT_EQ(accessibleNames(*chips.addMenu().get_popover()),
        (std::vector<std::string>{"All Tabs in This Space", "Docs", "Other"}));
    // Picking the current tab sets that flag again instead of making it an extra tab, so
    // includedTabs lists it once.
    click(buttonNamed(*chips.addMenu().get_popover(), "Docs"));
    EXPECT_TRUE(session().includeCurrent());
    EXPECT_EQ(session().includedTabs(), std::vector<Tab*>{&current});

    // A quote goes with the question until it is left out.
    session().setQuote("A passage");
    click(buttonNamed(*view, "Remove the selection"));
    EXPECT_FALSE(session().quote());
}

TEST_F(Controls, ASuggestionIsSentAsItIsClicked)
{
    auto& tab = addTab("https://www.youtube.com/watch?v=1", "A video");
    pageTexts[tab.record().url] = "Video page";
    runFor(0.05);
    click(buttonNamed(*view, "Summarise this video"));
    // Each poll moves the fixture's time on by 0.05. The wait asks for exactly one request and for
    // a session that has come to rest.
    ASSERT_TRUE(runUntil([&] {
        time.advance(0.05);
        return provider.requestCount() == 1 && !session().running();
    }, 10));
    // The button's label is shorter than the question it sends, and the question stands at the end
    // of the user message, hence ends_with.
    EXPECT_TRUE(lastUserText().ends_with("Summarise this video with the key moments and their timestamps"));
}

struct FormShots : Controls, ::testing::WithParamInterface<bool> {};

TEST_P(FormShots, SetupForm)
{
    auto settingsGtk = Gtk::Settings::get_default();
    // The default Gtk::Settings is shared by the whole process, so the scheme in force is kept
    // here and put back on the last line.
    const bool saved = settingsGtk->property_gtk_application_prefer_dark_theme().get_value();
    settingsGtk->property_gtk_application_prefer_dark_theme().set_value(GetParam());
    Gtk::Window shot;
    auto* form = Gtk::make_managed<AISetupView>(std::make_unique<AISetupForm>(settings, keys, client), nullptr);
    form->set_margin_start(18);
    form->set_margin_end(18);
    themed(*form);
    shot.set_default_size(560, 640);
    shot.set_child(*form);
    ASSERT_TRUE(showAndLayOut(shot, *form));
    form->form().applyProvider("anthropic");
    // Applying a provider changes the form, so the main loop runs for a while before the picture
    // is taken.
    runFor(0.2);
    EXPECT_TRUE(savePNG(*form, shotFolder() / (std::string("setup-form-") + (GetParam() ? "dark" : "light") + ".png")));
    shot.destroy();
    settingsGtk->property_gtk_application_prefer_dark_theme().set_value(saved);
}

// Bool() gives false and true, so the form is drawn once as Light and once as Dark, and the names
// tell the two runs apart.
INSTANTIATE_TEST_SUITE_P(Schemes, FormShots, ::testing::Bool(),
    [](const auto& info) { return std::string(info.param ? "Dark" : "Light"); });

} // namespace
