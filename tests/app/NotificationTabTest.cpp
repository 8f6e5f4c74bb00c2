/*
 * Checks that the id text from a notification selects its tab and presents the window holding it,
 * and that other text changes nothing. The fixture opens two windows and leaves the wanted tab
 * unselected in the second, so a test can see the selection move. show() passes the text on and
 * records which windows were presented.
 */
#include "../model/BrowserFixture.h"

#include "app/NotificationTab.h"

#include <algorithm>
#include <cctype>

namespace vimek::test {
namespace {

// The id a notification carries, as the desktop hands it back, brings its tab forward.
class NotificationTab : public BrowserFixture {
protected:
    NotificationTab()
    {
        front = open();
        background = open();
        front->newTab(std::string("https://front.example/"));
        wanted = &background->newTab(std::string("https://wanted.example/"));
        // Selecting another tab here keeps wanted in the background; otherwise the first test
        // would have no change to observe.
        background->selectTab(background->newTab(std::string("https://other.example/")));
        // Gives an id that is well formed but belongs to no open tab any more.
        closed = front->newTab(std::string("https://closed.example/")).id();
        front->closeTab(front->tab(closed));
    }

    bool show(std::string_view id)
    {
        // Cleared on each call, so presented describes the latest one alone.
        presented.clear();
        return openNotificationTab(id, [this](Browser& b) { presented.push_back(&b); });
    }

    std::shared_ptr<Browser> front, background;
    Tab* wanted = nullptr;
    Uuid closed;
    std::vector<Browser*> presented;
};

TEST_F(NotificationTab, SelectsTheTabInItsWindowAndBringsTheWindowForward)
{
    std::string lower = wanted->id().string();
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    ASSERT_NE(background->activeTab(), wanted);
    EXPECT_TRUE(show(lower));
    EXPECT_EQ(background->activeTab(), wanted);
    EXPECT_EQ(presented, std::vector<Browser*>{background.get()});

    // The tab is already selected by now, yet its window must still be brought forward.
    ASSERT_TRUE(show(wanted->id().string()));
    EXPECT_EQ(presented, std::vector<Browser*>{background.get()});
}

TEST_F(NotificationTab, AnythingButAnOpenTabsIdDoesNothing)
{
    Tab* before = background->activeTab();
    const std::string id = wanted->id().string();
    // Near misses are refused whole: a space before the id, a letter after it, braces around it,
    // or its first 35 characters, one short of a full UUID.
    for (std::string text : {std::string(), std::string("nope"), closed.string(), " " + id, id + "x",
             "{" + id + "}", id.substr(0, 35)}) {
        EXPECT_FALSE(show(text)) << text;
        EXPECT_TRUE(presented.empty()) << text;
        EXPECT_EQ(background->activeTab(), before) << text;
    }
}

} // namespace
} // namespace vimek::test
