#include "library/HistoryFileReader.h"

#include "library/ThreadParts.h"
#include "platform/JsonScanner.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

namespace vimek {

namespace {

bool readEntry(JsonScanner& reader, HistoryEntry& entry)
{
    if (!reader.take('{'))
        return false;
    bool haveURL = false, haveTitle = false, haveVisits = false, haveLast = false;
    std::string key;
    if (!reader.peek('}')) {
        do {
            if (!reader.string(key) || !reader.take(':'))
                return false;
            std::string_view number;
            bool integral = false;
            if (key == "url" && !haveURL) {
                haveURL = reader.string(entry.url);
                if (!haveURL)
                    return false;
            } else if (key == "title" && !haveTitle) {
                haveTitle = reader.string(entry.title);
                if (!haveTitle)
                    return false;
            } else if (key == "visits" && !haveVisits) {
                if (!reader.number(number, integral) || !integral)
                    return false;
                auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), entry.visits);
                if (error != std::errc() || end != number.data() + number.size())
                    return false;
                haveVisits = true;
            } else if (key == "last" && !haveLast) {
                if (!reader.number(number, integral))
                    return false;
                auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), entry.last.seconds);
                if (error != std::errc() || end != number.data() + number.size())
                    return false;
                haveLast = true;
            } else {
                // Another key, or one given twice: leave it to the general parser.
                return false;
            }
        } while (reader.take(','));
    }
    return reader.take('}') && haveURL && haveTitle && haveVisits && haveLast;
}

using Member = std::pair<std::string, HistoryEntry>;

// Reads `"key":{...}` members separated by commas, from the start of `reader` to its end;
// `leadingComma` when the text starts with the comma that follows the member before.
bool readMembers(JsonScanner& reader, bool leadingComma, const HistoryEntrySink& add)
{
    if (leadingComma && !reader.take(','))
        return false;
    do {
        std::string key;
        HistoryEntry entry;
        if (!reader.string(key) || !reader.take(':') || !readEntry(reader, entry))
            return false;
        if (!add(std::move(key), std::move(entry)))
            return false;
    } while (reader.take(','));
    return reader.atEnd();
}

// Files this large are read in parts on several threads; below it a thread costs more
// than it saves.
constexpr size_t partBytes = 2 * 1024 * 1024;
constexpr size_t mostParts = 4;

// Where the members of `body` (the text between the outer braces) may be cut into parts:
// just before a comma that follows a closing brace and precedes a quote. Inside a string
// that sequence can only end the string (a quote in text is always escaped), so a cut
// may fall in the wrong place; reading the parts then finds it, as a part that does not
// end exactly at its cut, and the caller reads the file in one pass instead.
std::vector<size_t> cutsOf(std::string_view body)
{
    size_t parts = threadParts(std::min(mostParts, body.size() / partBytes));
    std::vector<size_t> cuts{0};
    for (size_t part = 1; part < parts; ++part) {
        size_t found = body.find("},\"", body.size() * part / parts);
        if (found == std::string_view::npos)
            break;
        if (found + 1 > cuts.back())
            cuts.push_back(found + 1);
    }
    cuts.push_back(body.size());
    return cuts;
}

// Reads the members of a large file in parts at once, then hands them over in file order.
// Gives no value when a cut fell inside a string, or the text is not in the written form.
std::optional<bool> readInParts(std::string_view body, const HistoryEntrySink& add)
{
    auto cuts = cutsOf(body);
    size_t parts = cuts.size() - 1;
    if (parts < 2)
        return std::nullopt;
    std::vector<std::vector<Member>> read(parts);
    std::vector<char> fine(parts, 0);
    auto readPart = [&](size_t part) {
        JsonScanner reader(body.substr(cuts[part], cuts[part + 1] - cuts[part]));
        fine[part] = readMembers(reader, part > 0, [&](std::string key, HistoryEntry entry) {
            read[part].emplace_back(std::move(key), std::move(entry));
            return true;
        });
    };
    runInParts(parts, readPart);
    // Each part was read from its cut as if that were the end of a member. The first
    // cut is the start of the text, so by turns each part that read to exactly its end
    // shows that the next cut is one too, and all parts reading fine proves every cut.
    if (std::find(fine.begin(), fine.end(), 0) != fine.end())
        return std::nullopt;
    for (auto& members : read) {
        for (auto& [key, entry] : members) {
            if (!add(std::move(key), std::move(entry)))
                return false;
        }
        members = {};
    }
    return true;
}

} // namespace

bool readHistoryFileFast(std::string_view text, const HistoryEntrySink& add)
{
    JsonScanner reader(text);
    if (!reader.take('{'))
        return false;
    if (reader.peek('}'))
        return reader.take('}') && reader.atEnd();
    // The text between the outer braces: the last non-space byte must close the object.
    size_t open = text.find('{') + 1;
    size_t close = text.find_last_not_of(" \t\n\r");
    if (close == std::string_view::npos || close < open || text[close] != '}')
        return false;
    std::string_view body = text.substr(open, close - open);
    if (auto inParts = readInParts(body, add))
        return *inParts;
    JsonScanner members(body);
    return readMembers(members, false, add);
}

} // namespace vimek
