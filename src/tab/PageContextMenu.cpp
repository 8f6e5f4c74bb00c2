/*
 * Builds the menu in passes over one vector. The engine's items are translated in their own order,
 * the link items are put in front of them, the hiding item is appended, and the assistant's entry
 * goes in front of everything, so the order of the passes decides the order on screen. The passes
 * add separators freely and rely on the last step to drop the surplus ones.
 */
#include "tab/PageContextMenu.h"

namespace vimek {

namespace {

PageMenuEntry separator()
{
    // An entry's default kind is Separator, so an empty one is enough; this depends on that
    // default in the struct.
    return {};
}

PageMenuEntry action(std::string title, PageMenuAction what)
{
    PageMenuEntry e;
    e.kind = PageMenuEntry::Kind::Action;
    e.title = std::move(title);
    e.action = what;
    return e;
}

PageMenuEntry question(std::string title, std::optional<std::string> prompt)
{
    auto e = action(std::move(title), PageMenuAction::AskAboutSelection);
    e.prompt = std::move(prompt);
    return e;
}

// Leaving items out can leave separators at the ends or next to each other.
void tidySeparators(std::vector<PageMenuEntry>& menu)
{
    std::vector<PageMenuEntry> tidy;
    for (auto& e : menu) {
        bool separator = e.kind == PageMenuEntry::Kind::Separator;
        // Separators S around items A and B, as in S A S S B S, come out of this loop as A S B S.
        // At most one can be left at the end, so a single removal after the loop is enough.
        if (separator && (tidy.empty() || tidy.back().kind == PageMenuEntry::Kind::Separator))
            continue;
        tidy.push_back(std::move(e));
    }
    if (!tidy.empty() && tidy.back().kind == PageMenuEntry::Kind::Separator)
        tidy.pop_back();
    menu = std::move(tidy);
}

} // namespace

std::vector<PageMenuEntry> buildPageContextMenu(const PageMenuFacts& facts)
{
    const PageMenuFeatures& features = facts.features;
    std::vector<PageMenuEntry> menu;
    bool hasSelection = false;
    for (size_t i = 0; i < facts.engineItems.size(); ++i) {
        PageMenuEntry e;
        // Inside this switch `continue` moves on to the next engine item, leaving this one out or
        // having already added its replacement, while `break` reaches the code below that adds it
        // as the engine's own.
        switch (facts.engineItems[i]) {
        case EngineMenuItem::Separator:
            menu.push_back(separator());
            continue;
        case EngineMenuItem::OpenLinkInNewWindow:
        case EngineMenuItem::OpenImageInNewWindow: {
            if (!features.openInNewTab)
                continue;
            bool link = facts.engineItems[i] == EngineMenuItem::OpenLinkInNewWindow;
            if (!(link ? facts.linkOpens : facts.imageOpens))
                continue;
            e.title = link ? "Open Link in New Tab" : "Open Image in New Tab";
            // The engine's own item asks for a window the size of this one; with the
            // address known the browser opens the tab itself.
            if (const auto& address = link ? facts.link : facts.image) {
                auto tab = action(e.title, PageMenuAction::OpenInNewTab);
                tab.link = address;
                menu.push_back(std::move(tab));
                continue;
            }
            // Without an address the engine's item stays in the menu and does the work, shown
            // under the title set above.
            break;
        }
        case EngineMenuItem::OpenLink:
            if (!facts.linkFollows)
                continue;
            break;
        case EngineMenuItem::OpenOtherInNewWindow:
            if (!features.openInNewTab)
                continue;
            break;
        case EngineMenuItem::Copy:
            // The engine's Copy item is what tells this function that text is selected; the
            // assistant's entry below depends on it.
            hasSelection = true;
            break;
        case EngineMenuItem::Other:
            break;
        }
        e.kind = PageMenuEntry::Kind::Engine;
        // The index is the position in `facts.engineItems`, not in the menu, so it stays right
        // when items are left out or others are inserted in front.
        e.engineIndex = i;
        menu.push_back(std::move(e));
    }

    if (facts.link && facts.linkOpens) {
        std::vector<PageMenuEntry> linkItems;
        if (features.peek) {
            auto peek = action("Peek at Link", PageMenuAction::PeekLink);
            peek.link = facts.link;
            linkItems.push_back(std::move(peek));
        }
        if (features.split) {
            auto split = action("Open Link in Split View", PageMenuAction::SplitLink);
            split.link = facts.link;
            linkItems.push_back(std::move(split));
        }
        // The separator is added only behind at least one link item; with both features missing
        // the menu stays as it was.
        if (!linkItems.empty()) {
            linkItems.push_back(separator());
            menu.insert(menu.begin(), linkItems.begin(), linkItems.end());
        }
    }
    if (features.hideElements) {
        menu.push_back(separator());
        menu.push_back(action("Hide Something on This Page", PageMenuAction::HideSomething));
    }

    if (facts.assistant) {
        PageMenuEntry top;
        if (hasSelection) {
            top.kind = PageMenuEntry::Kind::Submenu;
            top.title = "Ask Vimek";
            top.children = {question("Ask About This…", std::nullopt), separator(),
                question("Explain", "Explain this simply."),
                question("Summarise", "Summarise this in a few bullet points."),
                question("Translate", "Translate this into " + facts.languageName + "."),
                question("Fact-Check", "Is this accurate? Say what's right, what's doubtful, and what to check.")};
        } else {
            top = action("Ask Vimek About This Page", PageMenuAction::AskAboutPage);
        }
        top.icon = "sparkle";
        // Inserted last so that it stands above the link items. For a link with peek built and
        // engine items OpenLink and Copy, the menu reads: Ask Vimek, separator, Peek at Link,
        // separator, OpenLink, Copy.
        menu.insert(menu.begin(), {top, separator()});
    }
    tidySeparators(menu);
    return menu;
}

} // namespace vimek
