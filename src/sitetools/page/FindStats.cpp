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
    return "(() => {\n  const q = " + literal + R"JS([0].toLowerCase();
  if (!q || !document.body) return [0, 0];
  const skip = new Set(['SCRIPT', 'STYLE', 'NOSCRIPT', 'TEXTAREA']);
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  const sel = window.getSelection();
  const range = sel && sel.rangeCount ? sel.getRangeAt(0) : null;
  const parts = [];
  let length = 0, at = -1;
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const parent = node.parentElement;
    if (!parent || skip.has(parent.tagName) || parent.getClientRects().length === 0) continue;
    if (range && at < 0 && range.startContainer === node) at = length + range.startOffset;
    parts.push(node.data);
    length += node.data.length;
  }
  const text = parts.join('').toLowerCase();
  let total = 0, index = 0;
  for (let i = text.indexOf(q); i >= 0; i = text.indexOf(q, i + q.length)) {
    total++;
    if (at >= 0 && i <= at) index = total;
  }
  if (at < 0 || !sel || sel.toString().toLowerCase() !== q) index = 0;
  return [total, index];
})())JS";
}

} // namespace vimek
