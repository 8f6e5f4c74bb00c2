/*
 * Turns each change of the palette's text into a completion, a list of rows, a selection and a
 * delayed preload, then tells listeners through one signal. Typed text, a taken completion and a
 * shortcut keyword all pass through `setText`, while late suggestions come in through `refresh`,
 * which leaves text and completion alone. The flat row list points into the groups, so both are
 * replaced together.
 */
#include "palette/PaletteState.h"

#include "model/Browser.h"
#include "palette/PaletteItems.h"
#include "palette/PaletteTargets.h"
#include "palette/SiteCompletion.h"
#include "tab/SiteShortcut.h"

namespace vimek {

PaletteState::PaletteState(Browser& window, const PaletteTargets& targets, TimeSource& time)
    : m_window(window)
    , m_targets(targets)
    , m_time(time)
{
}

PaletteState::~PaletteState() = default;

void PaletteState::open(PaletteMode mode)
{
    m_mode = mode;
    m_q.clear();
    m_lastQ.clear();
    m_sel = 0;
    m_suggestions.clear();
    m_completion.reset();
    m_preload.cancel();
    Tab* current = m_window.activeTab();
    // Runs last because `setText` builds the rows from the mode set above, and the cleared
    // `m_lastQ` keeps the new text from counting as a deletion.
    if (mode == PaletteMode::Address && current)
        setText(current->record().url);
    else
        setText("");
}

void PaletteState::close()
{
    m_preload.cancel();
    m_suggestions.clear();
    Browser* window = &m_window;
    m_dropPreload = m_time.after(preloadDropDelay, [window] {
        if (!window->overlay())
            window->cancelPreload();
    });
}

void PaletteState::setText(std::string q)
{
    // Going from "gith" to "git" leaves a shorter prefix of the previous text, so no completion is
    // offered; otherwise each backspace would bring back the ending just removed.
    bool deleting = q.size() < m_lastQ.size() && m_lastQ.starts_with(q);
    if (deleting || !mayComplete(q) || siteShortcutFor(q, loadSiteShortcuts(m_window.settings())))
        m_completion.reset();
    else
        m_completion = siteCompletion(q, completionCandidates(m_window, m_targets));
    m_q = std::move(q);
    m_lastQ = m_q;
    m_sel = 0;
    // The fetcher reads the text through `text()`, so `m_q` is already set, and it may clear the
    // suggestions without rebuilding, so it has to run before the rows are built.
    if (m_fetch)
        m_fetch(*this);
    rebuild();
    schedulePreload();
    m_changed.emit();
}

void PaletteState::rebuild()
{
    m_groups = buildPaletteItems(PaletteContext{m_window, m_targets, m_mode, m_q, m_suggestions, m_completion});
    // Replacing the groups invalidates the old row pointers, including one a caller got earlier
    // from `selectedRow()`.
    m_rows.clear();
    ++m_generation;
    for (const auto& group : m_groups) {
        for (const auto& item : group.items)
            m_rows.push_back(&item);
    }
}

void PaletteState::select(size_t index)
{
    if (index == m_sel || index >= m_rows.size())
        return;
    m_sel = index;
    schedulePreload();
    m_changed.emit();
}

void PaletteState::moveSelection(int step)
{
    size_t n = m_rows.size();
    if (n == 0)
        return;
    // Adding `n` before subtracting keeps the unsigned index from going below zero: with 4 rows
    // and row 0 selected, up gives (0 + 4 - 1) % 4 = 3.
    select(step > 0 ? (m_sel + 1) % n : (m_sel + n - 1) % n);
}

std::string PaletteState::completionSuffix() const { return vimek::completionSuffix(m_q, m_completion); }

void PaletteState::applySuggestions(const std::string& asked, std::vector<std::string> suggestions)
{
    // `asked` is compared with the trimmed text, so a space typed at the end meanwhile does not
    // discard the answer.
    if (trimmedPaletteText(m_q) != asked)
        return;
    if (suggestions.size() > 5)
        suggestions.resize(5);
    m_suggestions = std::move(suggestions);
    refresh();
}

void PaletteState::refresh()
{
    // The id is copied because the rebuild destroys the row; if no new row has that id, the
    // selection falls back to the first.
    std::string selected = selectedRow() ? selectedRow()->id : std::string();
    rebuild();
    m_sel = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->id == selected) {
            m_sel = i;
            break;
        }
    }
    m_changed.emit();
}

bool PaletteState::takeTab()
{
    if (const PaletteItem* row = selectedRow(); row && row->id.starts_with("sc:")) {
        setText(row->id.substr(3) + " ");
        return true;
    }
    return takeRight();
}

bool PaletteState::takeRight()
{
    if (!m_completion || completionSuffix().empty())
        return false;
    setText(*m_completion);
    return true;
}

bool PaletteState::opensNewTab(bool commandKey) const
{
    return commandKey || m_mode != PaletteMode::Address || !m_window.activeTab();
}

void PaletteState::runSelected(bool commandKey)
{
    const PaletteItem* row = selectedRow();
    if (!row)
        return;
    if (row->id.starts_with("sc:")) {
        setText(row->id.substr(3) + " ");
        return;
    }
    bool newTab = opensNewTab(commandKey);
    // Closing the palette resets its rows, so the row's work is taken out first.
    auto run = row->run;
    m_window.setOverlay(std::nullopt);
    if (run)
        run(newTab);
}

void PaletteState::dismiss()
{
    m_window.setOverlay(std::nullopt);
    m_window.focusActivePage();
}

void PaletteState::schedulePreload()
{
    m_preload.cancel();
    const PaletteItem* row = selectedRow();
    // Only pages the user has been to are loaded ahead: a typed address or a completion may
    // be a typo, and loading it would set its cookies and run its scripts unasked.
    if (!row || !row->url || !(row->id.starts_with("h:") || row->id.starts_with("b:")))
        return;
    if (m_window.isPrivate() || !m_window.settings().boolValue("searchSuggestions", true))
        return;
    Browser* window = &m_window;
    // The address is captured by value, since the rows may be rebuilt before the 0.22 s are over.
    m_preload = m_time.after(preloadDelay, [window, url = *row->url] { window->preload(url); });
}

} // namespace vimek
