/*
 * Checks that equality and std::hash of bookmarks and reading items take every listed field into
 * account. Each test builds one base record and hands a list of single edits to a shared helper,
 * which compares each edited copy with the base and collects them in a set. A field added to a
 * record needs its own entry in the matching list to be covered.
 */
#include "library/Bookmark.h"
#include "library/ReadingItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

using namespace vimek;

namespace {

// Every copy of `base` with one field changed must compare unequal and, for these
// small changes, hash apart; an unchanged copy must hash alike.
template <typename T>
void expectHashFollowsEquality(const T& base, const std::vector<std::pair<const char*, std::function<void(T&)>>>& changes)
{
    T same = base;
    EXPECT_EQ(std::hash<T>{}(same), std::hash<T>{}(base));
    std::unordered_set<T> all{base};
    for (const auto& [name, change] : changes) {
        // Each change starts from a fresh copy, so edits do not pile up. The copy must own its
        // children: if it shared them with base, clearing the list would alter both and they would
        // still compare equal.
        T changed = base;
        change(changed);
        EXPECT_NE(changed, base) << name;
        EXPECT_NE(std::hash<T>{}(changed), std::hash<T>{}(base)) << name;
        all.insert(changed);
    }
    all.insert(same);
    // The unchanged copy adds nothing, and two changes with equal results would leave the set
    // short. The seven bookmark changes must give eight entries.
    EXPECT_EQ(all.size(), changes.size() + 1);
}

} // namespace

TEST(RecordHash, BookmarkHashesAllFourFieldsAndTheTreeBelow)
{
    Bookmark folder = Bookmark::folder("Work");
    // One child is needed: at(0) throws on an empty list, and clearing one would change nothing.
    folder.children->push_back(Bookmark::link("https://a.example/", "A"));
    expectHashFollowsEquality<Bookmark>(
        folder, {
                    {"id", [](Bookmark& b) { b.id = Uuid::random(); }},
                    {"title", [](Bookmark& b) { b.title = "Home"; }},
                    {"url", [](Bookmark& b) { b.url = "https://work.example/"; }},
                    {"no list", [](Bookmark& b) { b.children.reset(); }},
                    {"empty list", [](Bookmark& b) { b.children->clear(); }},
                    {"child title", [](Bookmark& b) { b.children->at(0).title = "B"; }},
                    {"child address", [](Bookmark& b) { b.children->at(0).url = "https://b.example/"; }},
                });
}

TEST(RecordHash, ReadingItemHashesAllFiveFields)
{
    ReadingItem item{Uuid::random(), "https://a.example/", "A", Date{700000000}, false};
    expectHashFollowsEquality<ReadingItem>(item, {
                                                     {"id", [](ReadingItem& i) { i.id = Uuid::random(); }},
                                                     {"url", [](ReadingItem& i) { i.url = "https://b.example/"; }},
                                                     {"title", [](ReadingItem& i) { i.title = "B"; }},
                                                     {"added", [](ReadingItem& i) { i.added = Date{700000001}; }},
                                                     {"read", [](ReadingItem& i) { i.read = true; }},
                                                 });
}
