#pragma once

#include "platform/HttpClient.h"
#include "platform/TimeSource.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimek {

class PaletteState;

// Where each engine's suggestion service answers: scheme and host, no path. Tests point
// them at a server of their own.
struct SuggestionHosts {
    std::string google = "https://suggestqueries.google.com";
    std::string bing = "https://api.bing.com";
    std::string brave = "https://search.brave.com";
    std::string duckduckgo = "https://duckduckgo.com";
};

// The engine whose suggestion service is asked while `engineID` is the chosen engine:
// Google, Bing and Brave answer for themselves, DuckDuckGo for every other engine. What
// the user types goes there, so the settings name it.
std::string_view suggestionServiceID(std::string_view engineID);

// The address that asks the engine's service about `text`; DuckDuckGo's for any engine
// without a service of its own.
std::string suggestionAddress(std::string_view engineID, std::string_view text, const SuggestionHosts& hosts);

// The suggestions of an answer in the OpenSearch form ["query", ["one", "two"], …]; none
// when the answer has another shape. Control characters are dropped from each suggestion
// (a NUL would cut its label short of what the search holds), and one left empty goes.
std::optional<std::vector<std::string>> readSearchSuggestions(std::string_view body);

// Asks the current engine for suggestions while the user types into the palette: one
// request per change of text that qualifies, answers of an older text dropped. A window
// that is private, text that is short, an address, a command or a question, and the
// setting `searchSuggestions` off send nothing and clear what was shown.
class SearchSuggestions {
public:
    SearchSuggestions(TimeSource& time, SuggestionHosts hosts = {});

    void fetch(PaletteState& palette);
    // Forgets every request in flight (the palette closed).
    void cancel();

    // An answer larger than this, or slower than this, is not read.
    static constexpr std::size_t answerLimit = 256 * 1024;
    static constexpr double answerTimeout = 5;

private:
    // A request in flight, known by its number: the deadline and the answer may both try
    // to end it, and only the first finds it.
    struct Pending {
        std::uint64_t id = 0;
        HttpCall call;
        std::unique_ptr<HttpResponse> response;
        Timer deadline;
    };
    Pending* find(std::uint64_t id);
    // Ends the request and stops whatever of it is still running; false when it had
    // already ended (given up, answered or cancelled), and then nothing may use it.
    bool finish(std::uint64_t id);

    TimeSource& m_time;
    SuggestionHosts m_hosts;
    HttpClient m_client{answerTimeout};
    std::list<Pending> m_pending;
    std::uint64_t m_lastID = 0;
};

} // namespace vimek
