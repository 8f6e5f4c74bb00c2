#include "ai/panel/markdown/InlineMarkup.h"

#include "ai/panel/markdown/Citations.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <vector>

namespace vimek {

namespace {

std::string escaped(std::string_view text)
{
    gchar* value = g_markup_escape_text(text.data(), static_cast<gssize>(text.size()));
    std::string result(value);
    g_free(value);
    return result;
}

bool isSpaceAt(std::string_view text, std::size_t at)
{
    return at >= text.size() || std::isspace(static_cast<unsigned char>(text[at]));
}

bool isWordAt(std::string_view text, std::size_t at)
{
    return at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || static_cast<unsigned char>(text[at]) >= 0x80);
}

// What one text's scan keeps about it, built on first use, so that every opener, code span
// and link is settled in time that does not grow with the length of the rest of the text:
// an answer with thousands of marks that never close costs what it reads.
class TextIndex {
public:
    explicit TextIndex(std::string_view text)
        : m_text(text)
    {
    }

    // Where the run of `width` copies of `text[at]` opened at `at` closes, or npos: an
    // opening run must not be followed by a space, a closing one not preceded by one, "_"
    // never works inside a word (snake_case), and the run may not close straight away.
    std::size_t closingDelimiter(std::size_t at, std::size_t width)
    {
        const char c = m_text[at];
        if (isSpaceAt(m_text, at + width) || (c == '_' && at > 0 && isWordAt(m_text, at - 1)))
            return std::string_view::npos;
        // A run found right where the opener ends would close it empty and is passed over,
        // so the answer is the first closer from one character further on.
        return closers(c, width)[at + width + 1];
    }

    // The start of the first run of exactly `run` backticks at or after `from`, or npos.
    // `from` follows a run, so every run met from there on is whole.
    std::size_t backtickRun(std::size_t from, std::size_t run)
    {
        if (!m_runsBuilt) {
            m_runsBuilt = true;
            for (std::size_t at = m_text.find('`'); at != std::string_view::npos;) {
                auto end = m_text.find_first_not_of('`', at);
                if (end == std::string_view::npos)
                    end = m_text.size();
                m_runs[end - at].push_back(at);
                at = m_text.find('`', end);
            }
        }
        const auto found = m_runs.find(run);
        if (found == m_runs.end())
            return std::string_view::npos;
        const auto next = std::lower_bound(found->second.begin(), found->second.end(), from);
        return next == found->second.end() ? std::string_view::npos : *next;
    }

    // The first "]" after `from`; asked with growing `from`, so one answer serves every "["
    // before it.
    std::size_t closingBracket(std::size_t from)
    {
        if (!m_bracket || (*m_bracket != std::string_view::npos && *m_bracket < from) || m_bracketFrom > from) {
            m_bracket = m_text.find(']', from);
            m_bracketFrom = from;
        }
        return *m_bracket;
    }

private:
    // For each position p, where a closer search that starts reading at p ends, filled from
    // the end of the text backwards: every position's answer is its own verdict or the
    // answer of a later position.
    const std::vector<std::size_t>& closers(char c, std::size_t width)
    {
        auto& table = m_closers[(c == '_' ? 2 : 0) + (width == 2 ? 1 : 0)];
        if (!table.empty())
            return table;
        const std::size_t n = m_text.size();
        table.assign(n + 3, std::string_view::npos);
        for (std::size_t p = n; p-- > 0;) {
            const bool run = p + width <= n && m_text[p] == c && (width == 1 || m_text[p + 1] == c);
            if (!run) {
                table[p] = table[p + 1];
                continue;
            }
            // A single mark that is half of a double one is no closer; both are passed over.
            if (width == 1 && p + 1 < n && m_text[p + 1] == c)
                table[p] = table[p + 2];
            else if (p == 0 || isSpaceAt(m_text, p - 1) || (c == '_' && isWordAt(m_text, p + width)))
                table[p] = table[p + 1];
            else
                table[p] = p;
        }
        return table;
    }

    std::string_view m_text;
    std::array<std::vector<std::size_t>, 4> m_closers;
    bool m_runsBuilt = false;
    std::map<std::size_t, std::vector<std::size_t>> m_runs;
    std::optional<std::size_t> m_bracket;
    std::size_t m_bracketFrom = 0;
};

// Renders `text`; links are not looked for inside a link's own label.
class Renderer {
public:
    std::string render(std::string_view text, bool inLink)
    {
        TextIndex index(text);
        std::string out;
        std::string plain;
        auto flushPlain = [&] {
            out += escaped(plain);
            plain.clear();
        };
        // The last link tried: every "[" before the same "]" shares its address.
        std::optional<std::pair<std::size_t, std::optional<Link>>> lastLink;
        std::size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == '\\' && i + 1 < text.size() && std::ispunct(static_cast<unsigned char>(text[i + 1]))) {
                plain += text[i + 1];
                i += 2;
                continue;
            }
            if (c == '`') {
                std::size_t run = text.find_first_not_of('`', i) - i;
                if (i + run > text.size())
                    run = text.size() - i;
                const auto close = index.backtickRun(i + run, run);
                if (close != std::string_view::npos) {
                    flushPlain();
                    out += "<tt>" + escaped(text.substr(i + run, close - i - run)) + "</tt>";
                    i = close + run;
                    continue;
                }
                plain.append(text.substr(i, run));
                i += run;
                continue;
            }
            if (c == '[' && !inLink) {
                const auto close = index.closingBracket(i + 1);
                if (!lastLink || lastLink->first != close)
                    lastLink.emplace(close, linkAfter(text, close));
                if (const auto& link = lastLink->second) {
                    flushPlain();
                    out += "<a href=\"" + escaped(link->href) + "\">" + render(text.substr(i + 1, close - i - 1), true)
                        + "</a>";
                    i = link->end;
                    lastLink.reset();
                    continue;
                }
            }
            if (c == '*' || c == '_') {
                const bool strong = i + 1 < text.size() && text[i + 1] == c;
                const std::size_t width = strong ? 2 : 1;
                if (auto close = index.closingDelimiter(i, width); close != std::string_view::npos) {
                    flushPlain();
                    const char* tag = strong ? "b" : "i";
                    out += std::string("<") + tag + ">" + render(text.substr(i + width, close - i - width), inLink) + "</"
                        + tag + ">";
                    i = close + width;
                    continue;
                }
                plain.append(text.substr(i, width));
                i += width;
                continue;
            }
            plain += c;
            ++i;
        }
        flushPlain();
        return out;
    }

private:
    struct Link {
        std::string href;
        std::size_t end;
    };

    // The "(address)" of a link whose label closes at `close`; the address may not hold
    // spaces. As in CommonMark, the address holds parentheses that balance ("wiki/A_(b)")
    // and escaped ones ("\\)"), and ends at the first ")" that closes none.
    static std::optional<Link> linkAfter(std::string_view text, std::size_t close)
    {
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != '(')
            return std::nullopt;
        std::string href;
        int open = 0;
        for (std::size_t i = close + 2; i < text.size(); ++i) {
            const char c = text[i];
            if (c == ' ' || c == '\t' || c == '\n')
                return std::nullopt;
            if (c == '\\' && i + 1 < text.size() && std::ispunct(static_cast<unsigned char>(text[i + 1]))) {
                href += text[++i];
                continue;
            }
            if (c == ')' && open == 0) {
                if (href.empty())
                    return std::nullopt;
                return Link{std::move(href), i + 1};
            }
            // CommonMark stops counting at 32 open parentheses.
            if (c == '(' && ++open > 32)
                return std::nullopt;
            if (c == ')')
                --open;
            href += c;
        }
        return std::nullopt;
    }
};

} // namespace

std::string inlineMarkup(std::string_view text)
{
    return Renderer().render(linkCitations(text), false);
}

} // namespace vimek
