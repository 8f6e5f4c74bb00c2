/*
 * Sets up what buildPaletteItems needs: a window, stores kept in the test's own directory, and a
 * PaletteTargets whose functions read and write plain members. A test puts text in clipboard or
 * adds tabs, calls build with what the user typed, and then reads the groups or the logs. The AI
 * targets are not filled in until turnOnAI is called, so a test starts out as if no provider were
 * set up.
 */
#pragma once

#include "../model/BrowserFixture.h"
#include "library/Bookmarks.h"
#include "library/History.h"
#include "palette/PaletteItems.h"
#include "palette/PaletteTargets.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimek::test {

// A window model with its own history and bookmark stores, a fake clipboard and recorded
// AI calls, for building palette rows without a display.
class PaletteFixture : public BrowserFixture {
protected:
    PaletteFixture()
        : history(dir / "history.json", time, nullptr)
        , bookmarks(dir / "bookmarks.json", nullptr)
    {
        history.finishLoading();
        // The targets hold addresses of members and lambdas that capture this, so they are good
        // only for the life of the fixture.
        targets.history = &history;
        targets.bookmarks = &bookmarks;
        targets.clipboardText = [this] { return clipboard; };
        targets.copyText = [this](const std::string& text) { clipboard = text; };
        b = open();
    }

    // Every AI target set, as when a provider is set up.
    void turnOnAI()
    {
        targets.aiAvailable = [] { return true; };
        // The prefix records the agent flag, so "ask:x" and "agent:x" tell the two kinds of
        // request apart.
        targets.askAI = [this](Browser&, const std::string& text, bool agent) { asked.push_back((agent ? "agent:" : "ask:") + text); };
        targets.browseForMe = [this](Browser&, const std::string& text) { asked.push_back("browse:" + text); };
        targets.startTabCommand = [this](Browser&, const std::string& text) { asked.push_back("cmd:" + text); };
        targets.showSettings = [this](Browser&, const std::string& pane) { asked.push_back("settings:" + pane); };
    }

    Tab& add(const std::string& url, const std::string& title = "", std::optional<Uuid> space = std::nullopt)
    {
        TabRecord r = record(space.value_or(b->activeSpaceID()), url);
        r.title = title;
        // Dates rise by one with the number of open tabs, so a later tab counts as newer: the
        // first gets 800000000, the third 800000002. Once a tab has been closed, two tabs could
        // share a date.
        r.lastActive = Date{800000000.0 + static_cast<double>(b->tabs().size())};
        return b->openTab(b->makeTab(r));
    }

    std::vector<PaletteGroup> build(const std::string& q, PaletteMode mode = PaletteMode::Search,
        std::vector<std::string> suggestions = {}, std::optional<std::string> completion = std::nullopt, Browser* window = nullptr)
    {
        return buildPaletteItems(PaletteContext{window ? *window : *b, targets, mode, q, std::move(suggestions), std::move(completion)});
    }

    static std::vector<std::string> titles(const std::vector<PaletteGroup>& groups)
    {
        std::vector<std::string> out;
        for (const auto& g : groups)
            out.push_back(g.id);
        return out;
    }
    static std::vector<std::string> ids(const PaletteGroup& group)
    {
        std::vector<std::string> out;
        for (const auto& item : group.items)
            out.push_back(item.id);
        return out;
    }
    // Null when no group has the title; otherwise a pointer into the vector passed in, which has
    // to outlive it.
    static const PaletteGroup* group(const std::vector<PaletteGroup>& groups, const std::string& title)
    {
        for (const auto& g : groups) {
            if (g.id == title)
                return &g;
        }
        return nullptr;
    }

    History history;
    Bookmarks bookmarks;
    PaletteTargets targets;
    std::optional<std::string> clipboard;
    std::vector<std::string> asked;
    std::shared_ptr<Browser> b;
};

} // namespace vimek::test
