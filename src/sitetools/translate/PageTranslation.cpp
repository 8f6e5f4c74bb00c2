/*
 * Prepares and reads back the data of a page translation. One script collects text nodes and
 * leaves them in the page's `window.__vimekTr`; their texts are numbered, translated elsewhere,
 * put back in order by number, and written by a second script. The position in that array is the
 * only link between a node and its translation, so no step may shift it, and both scripts must run
 * in the same world.
 */
#include "sitetools/translate/PageTranslation.h"

#include <charconv>

namespace vimek {

// The limit counts nodes kept, not nodes visited. Texts shorter than two UTF-16 units after
// trimming are passed over.
std::string collectTextsScript(std::size_t limit)
{
    // Only the direct parent's tag is compared, so a span inside a PRE block is still
    // translated; "translate=no" on any ancestor keeps a node as it is.
    return R"JS(const skipped = new Set(['SCRIPT', 'STYLE', 'NOSCRIPT', 'CODE', 'PRE', 'TEXTAREA', 'INPUT', 'SVG']);
const kept = [];
if (document.body) {
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node && kept.length < )JS"
        + std::to_string(limit) + R"JS(; node = walker.nextNode()) {
        const parent = node.parentElement;
        if (!parent || skipped.has(String(parent.tagName).toUpperCase()) || parent.closest('[translate=no]'))
            continue;
        if (node.nodeValue.trim().length < 2)
            continue;
        kept.push(node);
    }
}
window.__vimekTr = kept;
return kept.map((node) => node.nodeValue.trim());)JS";
}

std::string writeBackScript(const std::vector<std::string>& out)
{
    json::Json texts = json::Json::array();
    for (const auto& text : out)
        texts.push_back(text);
    // The translations travel as data inside an array literal, never as script text.
    return "const out = [" + texts.dump(-1, ' ', false, json::Json::error_handler_t::replace) + "][0];\n"
        + R"JS(const nodes = window.__vimekTr || [];
nodes.forEach((node, i) => {
    const text = out[i];
    if (typeof text !== 'string' || text === '')
        return;
    const value = node.nodeValue;
    const lead = value.match(/^\s*/)[0];
    const trail = value.slice(lead.length).match(/\s*$/)[0];
    node.nodeValue = lead + text + trail;
});
return nodes.length;)JS";
}

std::vector<std::string> collectedTexts(const std::optional<json::Json>& value)
{
    if (!value || !value->is_array())
        return {};
    std::vector<std::string> texts;
    for (const auto& item : *value) {
        // One odd item rejects the whole list: skipping it would shift the later texts onto the
        // wrong nodes.
        if (!item.is_string())
            return {};
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

std::vector<TranslationText> numberedTexts(const std::vector<std::string>& texts)
{
    std::vector<TranslationText> requests;
    requests.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        requests.push_back({std::to_string(i), texts[i]});
    return requests;
}

// "+3" gives 3 and "-0" gives 0, while "-1", "12a", "++3" and an empty id give none.
std::optional<std::size_t> translationIndex(std::string_view id, std::size_t count)
{
    bool negative = false;
    if (!id.empty() && (id.front() == '+' || id.front() == '-')) {
        negative = id.front() == '-';
        id.remove_prefix(1);
    }
    std::size_t index = 0;
    // from_chars takes no sign for an unsigned type, skips no white space and reports overflow, so
    // the whole id must be digits that fit.
    auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), index);
    if (id.empty() || error != std::errc() || end != id.data() + id.size())
        return std::nullopt;
    if (negative && index != 0)
        return std::nullopt;
    if (index >= count)
        return std::nullopt;
    return index;
}

std::vector<std::string> placeTranslations(std::size_t count, const std::vector<TranslationText>& answers)
{
    // Slots without an answer stay empty, which the write-back script takes as leave alone. If an
    // index comes twice, the later answer wins.
    std::vector<std::string> out(count);
    for (const auto& answer : answers)
        if (auto index = translationIndex(answer.id, count))
            out[*index] = answer.text;
    return out;
}

} // namespace vimek
