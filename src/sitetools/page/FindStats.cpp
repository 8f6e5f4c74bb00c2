#include "sitetools/page/FindStats.h"

#include <nlohmann/json.hpp>

namespace vimek {

void FindStats::update(const std::string& query, int total, int pageIndex, bool backwards)
{
    m_total = total;
    if (pageIndex >= 1)
        m_index = pageIndex;
    else if (query != m_query || m_index == 0 || m_index > total)
        m_index = backwards ? total : 1;
    else if (backwards)
        m_index = m_index == 1 ? total : m_index - 1;
    else
        m_index = m_index % total + 1;
    m_query = query;
    m_changed.emit();
}

void FindStats::clear()
{
    m_query.clear();
    if (m_total == 0 && m_index == 0)
        return;
    m_total = 0;
    m_index = 0;
    m_changed.emit();
}

std::string findCountScript(const std::string& query)
{
    // The query travels as a JSON array literal, never spliced into the script as text.
    std::string literal;
    try {
        literal = nlohmann::json::array({query}).dump();
    } catch (const nlohmann::json::exception&) {
        literal = R"([""])";
    }
    // Text is compared as the engine's find compares it: a run of white space, a line
    // break in the page's source included, is one space, and curly quotation marks are
    // straight ones, in the page's text and in the query alike. A passage that runs across
    // elements is counted too.
    return "(() => {\n  const q = " + literal + R"JS([0].toLowerCase();
  const fold = s => s.replace(/[\u2018\u2019\u05f3]/g, "'").replace(/[\u201c\u201d\u05f4]/g, '"').replace(/\s+/g, ' ');
  const query = fold(q);
  if (!query.trim() || !document.body) return [0, 0];
  const collapse = (s, afterSpace) => {
    const t = s.replace(/\s+/g, ' ');
    return afterSpace && t.startsWith(' ') ? t.slice(1) : t;
  };
  const skip = new Set(['SCRIPT', 'STYLE', 'NOSCRIPT', 'TEXTAREA']);
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  const sel = window.getSelection();
  const range = sel && sel.rangeCount ? sel.getRangeAt(0) : null;
  const parts = [];
  let length = 0, at = -1, afterSpace = false;
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const parent = node.parentElement;
    if (!parent || skip.has(parent.tagName) || parent.getClientRects().length === 0) continue;
    const shown = collapse(node.data, afterSpace);
    if (range && at < 0 && range.startContainer === node)
      at = length + collapse(node.data.slice(0, range.startOffset), afterSpace).length;
    parts.push(shown);
    length += shown.length;
    if (shown.length) afterSpace = shown.endsWith(' ');
  }
  const text = fold(parts.join('').toLowerCase());
  let total = 0, index = 0;
  for (let i = text.indexOf(query); i >= 0; i = text.indexOf(query, i + query.length)) {
    total++;
    if (at >= 0 && i <= at) index = total;
  }
  if (at < 0 || !sel || fold(sel.toString().toLowerCase()) !== query) index = 0;
  return [total, index];
})())JS";
}

} // namespace vimek
