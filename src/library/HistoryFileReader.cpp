#include "library/HistoryFileReader.h"

#include "platform/JsonScanner.h"

#include <charconv>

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

} // namespace

std::optional<std::vector<std::pair<std::string, HistoryEntry>>> readHistoryFileFast(std::string_view text)
{
    JsonScanner reader(text);
    std::vector<std::pair<std::string, HistoryEntry>> entries;
    if (!reader.take('{'))
        return std::nullopt;
    if (!reader.peek('}')) {
        std::string key;
        do {
            if (!reader.string(key) || !reader.take(':'))
                return std::nullopt;
            HistoryEntry entry;
            if (!readEntry(reader, entry))
                return std::nullopt;
            entries.emplace_back(std::move(key), std::move(entry));
        } while (reader.take(','));
    }
    if (!reader.take('}') || !reader.atEnd())
        return std::nullopt;
    return entries;
}

} // namespace vimek
