#include "ai/panel/markdown/InlineMarkup.h"

#include "ai/panel/markdown/Citations.h"

#include <glib.h>

#include <cctype>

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

// Renders `text`; links are not looked for inside a link's own label.
class Renderer {
public:
    std::string render(std::string_view text, bool inLink)
    {
        std::string out;
        std::string plain;
        auto flushPlain = [&] {
            out += escaped(plain);
            plain.clear();
        };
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
                const auto close = findBacktickRun(text, i + run, run);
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
                if (auto link = linkAt(text, i)) {
                    flushPlain();
                    out += "<a href=\"" + escaped(link->href) + "\">" + render(link->label, true) + "</a>";
                    i = link->end;
                    continue;
                }
            }
            if (c == '*' || c == '_') {
                const bool strong = i + 1 < text.size() && text[i + 1] == c;
                const std::size_t width = strong ? 2 : 1;
                if (auto close = closingDelimiter(text, i, width); close != std::string_view::npos) {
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
        std::string_view label;
        std::string href;
        std::size_t end;
    };

    static std::size_t findBacktickRun(std::string_view text, std::size_t from, std::size_t run)
    {
        while (from < text.size()) {
            const auto at = text.find('`', from);
            if (at == std::string_view::npos)
                return at;
            auto end = text.find_first_not_of('`', at);
            if (end == std::string_view::npos)
                end = text.size();
            if (end - at == run)
                return at;
            from = end;
        }
        return std::string_view::npos;
    }

    // "[label](address)" starting at `at`; the address may not hold spaces. As in
    // CommonMark, the address holds parentheses that balance ("wiki/A_(b)") and escaped
    // ones ("\\)"), and ends at the first ")" that closes none.
    static std::optional<Link> linkAt(std::string_view text, std::size_t at)
    {
        const auto close = text.find(']', at + 1);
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
                return Link{text.substr(at + 1, close - at - 1), std::move(href), i + 1};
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

    // Where the run opened at `at` closes: an opening run must not be followed by a space,
    // a closing one not preceded by one, and "_" never works inside a word (snake_case).
    static std::size_t closingDelimiter(std::string_view text, std::size_t at, std::size_t width)
    {
        const char c = text[at];
        if (isSpaceAt(text, at + width) || (c == '_' && at > 0 && isWordAt(text, at - 1)))
            return std::string_view::npos;
        const std::string delimiter(width, c);
        for (auto close = text.find(delimiter, at + width); close != std::string_view::npos;
             close = text.find(delimiter, close + 1)) {
            if (close == at + width)
                continue;
            if (width == 1 && close + 1 < text.size() && text[close + 1] == c) {
                ++close;
                continue;
            }
            if (isSpaceAt(text, close - 1) || (c == '_' && isWordAt(text, close + width)))
                continue;
            return close;
        }
        return std::string_view::npos;
    }
};

} // namespace

std::string inlineMarkup(std::string_view text)
{
    return Renderer().render(linkCitations(text), false);
}

} // namespace vimek
