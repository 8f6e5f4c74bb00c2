/*
 * Brings another browser's spaces, tabs and bookmarks into the window. Both entry points read the
 * source first and stop with a toast when it gives them nothing to use. Otherwise they find or
 * make a space by name, let openLinks add the links that space lacks, save the window once, and
 * word the outcome from the number of tabs made.
 */
#include "app/OtherBrowserImport.h"

#include "library/ArcSidebar.h"
#include "library/Bookmarks.h"
#include "library/LibraryEntry.h"
#include "model/Browser.h"
#include "platform/Counted.h"
#include "platform/Files.h"

#include <array>
#include <set>

namespace vimek {

namespace {

constexpr std::array<const char*, 8> arcColors = {"#F1D6DC", "#D8E4F4", "#CFE8D4", "#EFE3C4", "#E3D8F1", "#E9E7E2",
    "#CFE7E8", "#F3DCCB"};
constexpr std::array<const char*, 18> arcIcons = {"circle", "house", "briefcase", "doc.text", "bookmark", "star", "book",
    "bolt", "heart", "music.note", "leaf", "cup.and.saucer", "flask", "chevron.left.forwardslash.chevron.right", "globe",
    "moon", "camera", "gamecontroller"};

// Shows the outcome in the window's toast and gives it to the caller.
ImportOutcome told(Browser& browser, bool broughtOver, std::string message)
{
    // The toast comes before the return, because the return moves the text out of `message`.
    browser.showToast(message);
    return {broughtOver, std::move(message)};
}

// Nothing new to bring over: said as plainly as a success, since nothing went wrong.
ImportOutcome alreadyHere(Browser& browser, const std::string& name)
{
    ImportOutcome outcome = told(browser, false, "Everything from " + name + " is already here.");
    outcome.upToDate = true;
    return outcome;
}

// The space named `name`, made with `color` and `icon` (and made active) when missing.
Uuid targetSpace(Browser& browser, const std::string& name, const std::string& color, const std::string& icon)
{
    // The first space with the name wins, and the active space then stays as it was. A new space's
    // id is read back as the active one, so this relies on addSpace switching to it.
    for (const auto& space : browser.spaces())
        if (space.name == name)
            return space.id;
    browser.addSpace(name, color, icon);
    return browser.activeSpaceID();
}

// Adds the first `limit` links as tabs of `space`, passing over addresses already open
// there. Gives the number of tabs made.
size_t openLinks(Browser& browser, const Uuid& space, const std::vector<ImportedBookmark>& links, bool pinned,
    size_t limit = SIZE_MAX)
{
    // A tab with a home address counts under that address, so a pin that has wandered to another
    // page is still recognised and not made twice.
    std::set<std::string> present;
    for (const auto& tab : browser.tabs())
        if (tab->record().space == space)
            present.insert(tab->record().homeURL.value_or(tab->record().url));
    size_t made = 0;
    // `limit` bounds the position in `links`, not the tabs made. With a limit of 200, the link at
    // index 200 is never looked at, even if earlier ones were all passed over.
    for (size_t i = 0; i < links.size() && i < limit; ++i) {
        const auto& [address, title] = links[i];
        // The insert also records the address, so one that occurs twice in `links` gives a single
        // tab.
        if (!present.insert(address).second)
            continue;
        TabRecord record = browser.freshRecord(libraryURL(address).value_or(""));
        record.space = space;
        record.title = title;
        record.pinned = pinned;
        if (pinned)
            record.homeURL = record.url;
        browser.openTab(browser.makeTab(std::move(record)), browser.activeTab());
        browser.changed();
        ++made;
    }
    return made;
}

} // namespace

ImportOutcome bringArcOver(Browser& browser, const std::filesystem::path& home)
{
    auto bytes = files::read(home / arcSidebarPath);
    if (!bytes)
        return told(browser, false, "Arc isn't installed for this user, so there's nothing to bring over.");
    auto spaces = parseArcSidebar(*bytes);
    if (!spaces)
        return told(browser, false, spaces.error().message);
    size_t pins = 0;
    size_t tabs = 0;
    for (size_t i = 0; i < spaces->size(); ++i) {
        const auto& imported = (*spaces)[i];
        // Colours repeat after 8 spaces and icons after 18, counted by position in Arc's list. The
        // first space gets arcColors[0] and "house"; the ninth (i = 8) gets arcColors[0] again,
        // but icon 9, "music.note". Both are ignored when a space of that name exists.
        Uuid target = targetSpace(browser, imported.name, arcColors[i & 7], arcIcons[(i + 1) % arcIcons.size()]);
        // Pins go first: the second call collects the space's tabs afresh and so sees the pins
        // just made.
        pins += openLinks(browser, target, imported.pinned, true);
        tabs += openLinks(browser, target, imported.unpinned, false);
    }
    browser.saveNow();
    if (pins + tabs == 0)
        return alreadyHere(browser, "Arc");
    return told(browser, true,
        "Brought over " + counted(spaces->size(), "space") + ", " + counted(pins, "pin") + " and "
            + counted(tabs, "tab") + " from Arc.");
}

ImportOutcome importOtherBrowserBookmarks(Browser& browser, const ImportableBrowser& other, Bookmarks& store,
    const std::filesystem::path& root)
{
    BookmarksRead read = profileBookmarks(other, root);
    const std::vector<ImportedBookmark>& links = read.links;
    std::string leftOut = leftOutNote(read);
    if (links.empty()) {
        if (!read.unreadable.empty())
            return told(browser, false, "Couldn't read the bookmarks of " + other.name + ". " + leftOut);
        if (!leftOut.empty())
            return told(browser, false, other.name + " has no bookmarks that can be brought over. " + leftOut);
        return told(browser, false, other.name + " has no bookmarks on this computer.");
    }

    // A bookmarks file that couldn't be read is left alone this run: the pins are still
    // made, and the toast says the bookmarks themselves weren't kept.
    store.finishLoading();
    bool saved = store.loadOutcome() != LoadOutcome::Unreadable;
    // The store is given all the links; importedPinLimit cuts only the pins below.
    if (saved)
        store.mergeImported(links, other.name);

    const auto& palette = Browser::spacePalette();
    // The colour follows from the number of spaces before a new one is added: with 3 spaces and a
    // palette longer than 3, it is palette[3].
    Uuid target = targetSpace(browser, other.name, palette[browser.spaces().size() % palette.size()], "bookmark");
    size_t pins = openLinks(browser, target, links, true, importedPinLimit);
    browser.saveNow();
    // With no new pins but an unreadable store, the code goes on, so that the message can also say
    // that the bookmarks weren't saved.
    if (pins == 0 && saved)
        return alreadyHere(browser, other.name);
    std::string message = pins > 0 ? "Brought over " + counted(pins, "bookmark") + " from " + other.name + " as pins."
                                   : "Everything from " + other.name + " is already here.";
    if (!saved)
        message += " Your bookmarks couldn't be read, so they weren't saved.";
    if (!leftOut.empty())
        message += " " + leftOut;
    return told(browser, pins > 0, std::move(message));
}

} // namespace vimek
