/*
 * Puts the AI settings page in a real GTK window and checks what it shows as settings and memory
 * change. The page is given pointers to the session fixture's own objects, so a test changes those
 * objects directly, waits with runFor, then reads the widget tree back. Only mapped widgets count
 * as shown.
 */
#include "PanelTestSupport.h"

#include "ai/panel/gtk/AISettingsPage.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/Theme.h"

namespace vimek::test {
namespace {

struct AISettingsPage : AISessionFixture {
    AISettingsPage()
    {
        ensureGtk();
        frame = std::make_unique<Gtk::Window>();
        frame->set_default_size(700, 900);
        // The pointers must be in services before the page is built, since its constructor
        // receives services.
        services.settings = &settings;
        services.memory = &memory;
        services.keys = &keys;
        services.client = &client;
        page = std::make_unique<gtk::AISettingsPage>(*window, services, [](const std::string&) {});
        themed(*page);
        frame->set_child(*page);
        EXPECT_TRUE(showAndLayOut(*frame, *page));
    }
    ~AISettingsPage() override
    {
        // The page is taken out of the window and destroyed here, while services and the base
        // fixture's objects it points to still exist; members and base go only after this body
        // ends.
        frame->unset_child();
        page.reset();
        frame->destroy();
    }

    std::vector<std::string> shownRows()
    {
        runFor(0.05);
        std::vector<std::string> titles;
        for (auto* row : descendants<Row>(*page))
            if (row->get_mapped())
                titles.push_back(row->title().get_text());
        return titles;
    }

    AssistantServices services;
    std::unique_ptr<Gtk::Window> frame;
    std::unique_ptr<gtk::AISettingsPage> page;
};

TEST_F(AISettingsPage, with_ai_off_only_the_first_row_shows_and_turning_it_on_shows_the_rest)
{
    settings.set("aiEnabled", false);
    EXPECT_EQ(shownRows(), std::vector<std::string>{"Use AI in Vimek"});
    settings.set("aiEnabled", true);
    auto rows = shownRows();
    // With AI off the list must match exactly; with it on, each title need only be present, so
    // rows may be added or reordered without failing here.
    for (const char* title : {"Use AI in Vimek", "Writing help in text fields", "Ask before consequential actions",
             "Work in a separate Agent space",
             "Remember what I tell it"})
        EXPECT_NE(std::find(rows.begin(), rows.end(), title), rows.end()) << title;
    savePNG(*page, shotFolder() / "ai-settings.png");
}

TEST_F(AISettingsPage, memory_counts_its_facts_and_forget_all_empties_it_without_asking)
{
    settings.set("aiMemory", true);
    // A result without a value and a plain false both stop the test, as the count below relies on
    // two stored facts.
    ASSERT_TRUE(memory.addFact("I live in Lisbon").value_or(false));
    ASSERT_TRUE(memory.addFact("I prefer metric units").value_or(false));
    runFor(0.05);
    auto labels = descendants<Gtk::Label>(*page);
    EXPECT_TRUE(std::any_of(
        labels.begin(), labels.end(), [](Gtk::Label* l) { return l->get_mapped() && l->get_text() == "2 saved"; }));
    auto shownButtons = buttonLabels(*page);
    ASSERT_NE(std::find(shownButtons.begin(), shownButtons.end(), "Forget All"), shownButtons.end());
    for (auto* button : descendants<Gtk::Button>(*page))
        if (auto* label = dynamic_cast<Gtk::Label*>(button->get_child()); label && label->get_text() == "Forget All")
            button->activate(); // as Space on the focused button: pressed, then clicked
    ASSERT_TRUE(runUntil([&] { return memory.facts().empty(); }, 2));
    runFor(0.05);
    shownButtons = buttonLabels(*page);
    // The button must go once memory is empty, as it has nothing left to forget.
    EXPECT_EQ(std::find(shownButtons.begin(), shownButtons.end(), "Forget All"), shownButtons.end());
}

} // namespace
} // namespace vimek::test
