#pragma once

#include "model/Overlay.h"
#include "palette/PaletteItem.h"
#include "platform/TimeSource.h"

#include <sigc++/signal.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Browser;
struct PaletteTargets;

// The open palette of one window: its text, the rows built for it, the selection, the
// inline completion and the search suggestions, and the page loaded ahead for the
// selected row. The view shows it and passes the user's keys and clicks on; every rule of
// what they do lives here. One per window, reset each time the palette opens.
class PaletteState {
public:
    PaletteState(Browser& window, const PaletteTargets& targets, TimeSource& time);
    ~PaletteState();

    PaletteState(const PaletteState&) = delete;
    PaletteState& operator=(const PaletteState&) = delete;

    // Starts afresh in `mode`; in address mode with a current tab the text is its address.
    void open(PaletteMode mode);
    // The palette went away: the pending preload is cancelled, and a page loaded ahead is
    // dropped 3 s later unless the palette is open again by then.
    void close();

    PaletteMode mode() const { return m_mode; }
    const std::string& text() const { return m_q; }
    // A change of the text, typed or set: the completion is worked out again, the first
    // row is selected, suggestions are asked for and the preload starts over.
    void setText(std::string q);
    // Text that another part of the browser puts into the field ("? " for Ask This Page).
    void prefill(const std::string& text) { setText(text); }

    const std::vector<PaletteGroup>& groups() const { return m_groups; }
    // Every group's rows in order; the selection indexes this list.
    const std::vector<const PaletteItem*>& rows() const { return m_rows; }
    size_t selection() const { return m_sel; }
    const PaletteItem* selectedRow() const { return m_sel < m_rows.size() ? m_rows[m_sel] : nullptr; }
    void select(size_t index);
    // Up (-1) or down (+1), wrapping at both ends; nothing without rows.
    void moveSelection(int step);

    const std::optional<std::string>& completion() const { return m_completion; }
    // The completion's part shown after the typed text.
    std::string completionSuffix() const;
    const std::vector<std::string>& suggestions() const { return m_suggestions; }
    // An answer of the suggestion service for `asked`; dropped when the text moved on.
    void applySuggestions(const std::string& asked, std::vector<std::string> suggestions);
    // Drops the suggestions without building the rows again (the text is changing).
    void clearSuggestions() { m_suggestions.clear(); }

    // Builds the rows again for the same text (something they are built from changed,
    // such as the clipboard), keeping the selected row where it is still there.
    void refresh();
    // How many times the rows were built; the view redraws the list only when it changed.
    std::uint64_t generation() const { return m_generation; }

    // Tab: a site-shortcut row puts its keyword into the field, else a completion is taken.
    // Gives whether it did either.
    bool takeTab();
    // Right arrow: takes a shown completion; gives false when there is none (the caret moves).
    bool takeRight();
    // Return or a click: runs the selected row. `commandKey` asks for a new tab.
    void runSelected(bool commandKey);
    // Escape: closes the palette and gives the keys back to the page.
    void dismiss();
    // Whether a row opens in a new tab when chosen with or without the command key.
    bool opensNewTab(bool commandKey) const;

    // The text, the rows or the selection changed.
    sigc::signal<void()>& changed() { return m_changed; }
    // Asks for suggestions for the current text (the application's suggestion service).
    void setSuggestionFetcher(std::function<void(PaletteState&)> fetch) { m_fetch = std::move(fetch); }

    Browser& window() const { return m_window; }
    const PaletteTargets& targets() const { return m_targets; }

    static constexpr double preloadDelay = 0.22;
    static constexpr double preloadDropDelay = 3.0;

private:
    void rebuild();
    void schedulePreload();

    Browser& m_window;
    const PaletteTargets& m_targets;
    TimeSource& m_time;
    PaletteMode m_mode = PaletteMode::Search;
    std::string m_q;
    std::string m_lastQ;
    size_t m_sel = 0;
    std::vector<std::string> m_suggestions;
    std::optional<std::string> m_completion;
    std::vector<PaletteGroup> m_groups;
    std::vector<const PaletteItem*> m_rows;
    std::uint64_t m_generation = 0;
    Timer m_preload;
    Timer m_dropPreload;
    std::function<void(PaletteState&)> m_fetch;
    sigc::signal<void()> m_changed;
};

} // namespace vimek
