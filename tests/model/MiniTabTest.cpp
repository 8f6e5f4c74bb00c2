/*
 * Tests adoptMiniTab(), which takes the live page out of a tab standing outside the window's list
 * and gives it to a new tab inside. The page object has to be the same one before and after, and
 * the new tab has to keep the title and the space of the old one.
 */
#include "BrowserFixture.h"

using namespace vimek;
using namespace vimek::test;

class MiniTab : public BrowserFixture {
protected:
    std::shared_ptr<Browser> b = open();
    Tab& add(const std::string& url) { return b->openTab(b->makeTab(record(b->activeSpaceID(), url))); }
};

TEST_F(MiniTab, open_in_vimek_moves_the_live_page_into_a_new_tab_after_the_current_one)
{
    Tab& first = add("https://one.example/");
    add("https://two.example/");
    // Makes the first of two tabs current, so "after the current one" (index 1) differs from "at
    // the end" (index 2).
    b->selectTab(first);
    // Made but not passed to openTab(), so it is not in b->tabs() and the test owns it.
    auto mini = b->makeTab(b->freshRecord("https://little.example/"));
    mini->load();
    mini->updateRecord([](TabRecord& r) { r.title = "Little"; });
    Page* page = mini->page();
    auto* fake = static_cast<FakePage*>(page);

    Tab* kept = b->adoptMiniTab(*mini);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->page(), page); // the same view: history and scroll come along
    EXPECT_FALSE(mini->page());
    EXPECT_EQ(fake->loadedURLs.size(), 1u); // no second load
    EXPECT_EQ(fake->reloads, 0);
    EXPECT_EQ(b->activeTab(), kept);
    EXPECT_EQ(kept->opener, mini->id());
    EXPECT_EQ(kept->record().title, "Little");
    ASSERT_EQ(b->tabs().size(), 3u);
    EXPECT_EQ(b->tabs()[1].get(), kept); // right after the tab that was current
    // The first call emptied the mini tab, so a second one returns null instead of adding a tab
    // without a page.
    EXPECT_EQ(b->adoptMiniTab(*mini), nullptr); // nothing left to move
}

TEST_F(MiniTab, the_page_stays_in_the_website_data_of_the_space_it_was_made_in)
{
    Uuid home = b->activeSpaceID();
    b->addSpace("Work");
    Uuid work = b->spaces().back().id;
    b->updateSpace(work, [](Space& s) { s.separateProfile = true; });
    // Back to the first space before the mini tab is made, so its record and its page belong
    // there.
    b->selectSpace(home);
    auto mini = b->makeTab(b->freshRecord("https://little.example/"));
    mini->load();
    auto* fake = static_cast<FakePage*>(mini->page());
    // The user went on to a space with website data of its own meanwhile.
    b->selectSpace(work);
    b->openTab(b->makeTab(record(work, "https://work.example/")));
    Tab* kept = b->adoptMiniTab(*mini);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->record().space, home);
    // The page keeps the data store it was created with. Filing the tab under the active space,
    // work, would pair its record with a different store.
    EXPECT_EQ(b->dataStoreForSpace(kept->record().space), fake->store);
}
