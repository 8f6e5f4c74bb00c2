#pragma once

#include <sigc++/signal.h>

#include <string>

namespace vimek {

// The find bar's counter: how many matches of the find text the page has, and which of
// them is selected. Each window keeps its own, for the tab it last searched; each search
// that finds something rewrites it and each miss clears it.
class FindStats {
public:
    int total() const { return m_total; }
    // 1-based position of the current match; 0 when there is none.
    int index() const { return m_index; }
    const std::string& query() const { return m_query; }

    // Recomputes the counter after a search for `query` that the page counted. `pageIndex`
    // is where the page's selection is among the matches, 0 when the page could not tell:
    // then a new query starts at the first match (the last one going backwards) and the
    // same query steps one match on, wrapping at the ends.
    void update(const std::string& query, int total, int pageIndex, bool backwards);
    // A search that found nothing, or a search that ended: the next search starts afresh.
    void clear();

    sigc::signal<void()>& changed() { return m_changed; }

private:
    int m_total = 0;
    int m_index = 0;
    std::string m_query;
    sigc::signal<void()> m_changed;
};

// The script that counts the matches of `query` in the page's rendered text and finds the
// selection among them; it answers [total, index]. Text in scripts, styles, text areas and
// elements without layout boxes is not counted, as the engine's find skips it too.
std::string findCountScript(const std::string& query);

} // namespace vimek
