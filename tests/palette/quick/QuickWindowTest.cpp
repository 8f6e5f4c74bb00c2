/*
 * Drives QuickWindow with a fake panel that is just a flag and a fake shortcut that answers its
 * bind at once. make() wires the window's hooks to fixture members, so tests read the effects from
 * front, focused, windowsMade and the toasts of a browser. A press or toggle() shows the panel,
 * the test sets a query on the model, and running a row acts on the front browser. A test that
 * needs a shortcut hands it over with giveHotKey() before it calls registerQuickHotkey().
 */
#include "../PaletteFixture.h"

#include "palette/quick/QuickWindow.h"

using namespace vimek;
using namespace vimek::test;

namespace {

// The flag is public so that a test can also set it, as when a second window takes over the same
// panel.
class FakePanel : public QuickPanel {
public:
    bool isShown() const override { return shown; }
    void show() override { shown = true; }
    void hide() override { shown = false; }
    bool shown = false;
};

// A shortcut that answers as told, and presses on request.
class FakeHotKey : public GlobalHotKey {
public:
    explicit FakeHotKey(HotKeyResult answer, int* binds)
        : answer(answer)
        , binds(binds)
    {
    }
    // Calls done before returning, so tests need no event loop. The callback is kept only for a
    // Bound answer; otherwise press stays empty, and calling an empty std::function throws.
    void bind(std::function<void()> pressed, std::function<void(HotKeyResult)> done) override
    {
        // The count lives in the fixture, so it can be read without reaching the shortcut that the
        // window owns.
        ++*binds;
        press = answer == HotKeyResult::Bound ? std::move(pressed) : nullptr;
        done(answer);
    }
    void unbind() override { press = nullptr; }
    HotKeyResult answer;
    int* binds;
    std::function<void()> press;
};

class QuickWindowTest : public PaletteFixture {
protected:
    // The hooks capture the fixture, so the window must not outlive it. Without an argument
    // openLittleWindow is an empty function, which is how a program without small windows looks to
    // QuickWindow.
    std::unique_ptr<QuickWindow> make(std::function<void(const std::string&, Browser&)> little = {})
    {
        QuickWindowHooks hooks;
        hooks.frontBrowser = [this] { return front.get(); };
        hooks.newWindow = [this] {
            // Stored in front, so that frontBrowser returns this same window from now on.
            front = open();
            ++windowsMade;
            return front.get();
        };
        hooks.focusBrowser = [this](Browser& w) { focused.push_back(&w); };
        hooks.openLittleWindow = std::move(little);
        auto quick = std::make_unique<QuickWindow>(settings, targets, std::move(hooks));
        quick->setPanel(&panel);
        return quick;
    }
    FakeHotKey* giveHotKey(QuickWindow& quick, HotKeyResult answer)
    {
        auto key = std::make_unique<FakeHotKey>(answer, &binds);
        // Taken before the move, because the window owns the key afterwards. The pointer is good
        // only while the window keeps that key.
        FakeHotKey* raw = key.get();
        quick.setHotKey(std::move(key));
        return raw;
    }

    FakePanel panel;
    std::shared_ptr<Browser> front;
    std::vector<Browser*> focused;
    int windowsMade = 0;
    int binds = 0;
};

} // namespace

TEST_F(QuickWindowTest, the_shortcut_shows_the_bar_empty_for_the_front_window_and_hides_it_again)
{
    front = b;
    auto quick = make();
    FakeHotKey* key = giveHotKey(*quick, HotKeyResult::Bound);
    quick->registerQuickHotkey();
    ASSERT_TRUE(key->press);

    key->press();
    EXPECT_TRUE(panel.shown);
    EXPECT_EQ(quick->model().browser(), b.get());
    // Leaves a query and a selection behind, so that the next show has something to clear.
    quick->model().setQ("typed");
    quick->model().setSel(2);
    key->press();
    EXPECT_FALSE(panel.shown);
    key->press();
    EXPECT_EQ(quick->model().q(), "") << "every show starts empty";
    EXPECT_EQ(quick->model().sel(), 0);
}

TEST_F(QuickWindowTest, called_with_no_window_open_it_makes_one_first)
{
    auto quick = make();
    // front is still null here, so the window has to go through the newWindow hook.
    quick->toggle();
    EXPECT_EQ(windowsMade, 1);
    ASSERT_TRUE(quick->model().browser());
    EXPECT_EQ(quick->model().browser(), front.get());
}

TEST_F(QuickWindowTest, return_opens_a_new_tab_until_the_program_has_small_windows)
{
    front = b;
    auto quick = make();
    quick->toggle();
    quick->model().setQ("example.test");
    ASSERT_FALSE(quick->rows().empty());
    // The flag tells plain Return (false) from Ctrl+Return (true).
    quick->rows()[0].run(false);
    ASSERT_TRUE(b->activeTab());
    EXPECT_EQ(b->activeTab()->record().url, "https://example.test");
    EXPECT_EQ(focused, (std::vector<Browser*>{b.get()})) << "the window comes forward with its new tab";

    std::vector<std::string> little;
    auto withLittle = make([&](const std::string& url, Browser&) { little.push_back(url); });
    EXPECT_TRUE(withLittle->opensLittleWindows());
    // Both windows share one panel. Starting from hidden makes this toggle() a show, whatever the
    // first window left behind.
    panel.shown = false;
    withLittle->toggle();
    withLittle->model().setQ("cats");
    // Counted before either run: the plain one must leave the count as it is, the one with Ctrl
    // must add exactly one.
    size_t tabs = b->tabs().size();
    ASSERT_FALSE(withLittle->rows().empty());
    withLittle->rows()[0].run(false);
    ASSERT_EQ(little.size(), 1u);
    EXPECT_NE(little[0].find("duckduckgo.com"), std::string::npos) << "a search opens with the chosen engine";
    EXPECT_EQ(b->tabs().size(), tabs);
    withLittle->rows()[0].run(true);
    EXPECT_EQ(b->tabs().size(), tabs + 1) << "Ctrl+Return opens a new tab";
}

TEST_F(QuickWindowTest, a_taken_shortcut_is_said_in_the_front_window)
{
    front = b;
    auto quick = make();
    giveHotKey(*quick, HotKeyResult::Taken);
    quick->registerQuickHotkey();
    // The fake answers inside registerQuickHotkey(), so the toast is already there.
    EXPECT_EQ(b->toast(), std::optional<std::string>(QuickWindow::takenMessage));
}

TEST_F(QuickWindowTest, the_shortcut_switch_rebinds_and_says_where_it_stands)
{
    front = b;
    auto quick = make();
    giveHotKey(*quick, HotKeyResult::Bound);
    settings.set("quickHotkeyOff", true);
    quick->registerQuickHotkey();
    EXPECT_EQ(binds, 0) << "switched off: nothing is bound at start";
    EXPECT_EQ(quick->commands(*b)[1].title, "Turn On the Little Vimek Shortcut");

    // The commands are asked for afresh each time because the title follows the setting. This run
    // clears the setting and takes binds from 0 to 1; the next one switches off and must leave it
    // at 1.
    quick->commands(*b)[1].run();
    EXPECT_FALSE(settings.boolValue("quickHotkeyOff"));
    EXPECT_EQ(binds, 1);
    EXPECT_EQ(b->toast(), std::optional<std::string>("Little Vimek: press Shift+Alt+Space from any app."));
    EXPECT_EQ(quick->commands(*b)[1].title, "Turn Off the Little Vimek Shortcut");

    quick->commands(*b)[1].run();
    EXPECT_EQ(b->toast(), std::optional<std::string>("Little Vimek shortcut is off."));
    EXPECT_EQ(binds, 1);

    // This window gets no shortcut object. The last run left the switch off, so the command here
    // tries to turn it on and ends in the unsupported message.
    auto bare = make();
    bare->commands(*b)[1].run();
    EXPECT_EQ(b->toast(), std::optional<std::string>(QuickWindow::unsupportedMessage))
        << "a desktop without global shortcuts says how to bind one";
}

TEST_F(QuickWindowTest, the_palette_offers_the_bar_and_its_shortcut_switch)
{
    front = b;
    auto quick = make();
    auto commands = quick->commands(*b);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].id, "little");
    EXPECT_EQ(commands[0].keys, "Shift+Alt+Space");
    EXPECT_EQ(commands[1].id, "littlekey");
    commands[0].run();
    EXPECT_TRUE(panel.shown);
}
