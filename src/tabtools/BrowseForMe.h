#pragma once

#include "ai/AICall.h"
#include "platform/Error.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vimek {

class Browser;
class Tab;

// What a Browse for Me run needs of the rest of the program.
struct BrowseForMeServices {
    // Whether a provider is set up.
    bool aiUsable = false;
    // The web search: at most four result addresses for the question.
    std::function<AICall(const std::string& query, std::function<void(Result<std::vector<std::string>>)> done)> search;
    // The page text of a tab as an agent reads it, at most `maxChars` characters of text
    // under its title and address lines; empty when nothing could be read.
    std::function<AICall(Tab& tab, std::size_t maxChars, std::function<void(std::string)> done)> readPage;
    // One model call with the main model: the system prompt and the user's text; `done`
    // gets the reply's text.
    std::function<AICall(
        const std::string& system, const std::string& user, std::function<void(Result<std::string>)> done)>
        complete;
};

// A page read for the answer: its title, its address and its text.
struct BrowseSource {
    std::string title;
    std::string url;
    std::string text;
};

extern const char* const browseForMeSystemPrompt;

// Searches the web for the question, reads up to four results in background tabs of the
// window and opens a page with a cited answer. One run at a time in the whole program.
void browseForMe(Browser& window, const std::string& question, BrowseForMeServices services);
bool browseForMeBusy();
// Ends the run in progress, closing its background tabs (tests, and the end of the program).
void resetBrowseForMe();

// The model's message: the question, then each source in its numbered block.
std::string browseForMeMessage(const std::string& question, const std::vector<BrowseSource>& sources);
// The reply without its Markdown fences.
std::string withoutFences(std::string reply);
// The model's HTML cut down to paragraphs, headings, lists, bold text and web links; other
// elements keep only their text, and scripts and style sheets go entirely.
std::string sanitizeAnswerFragment(std::string_view html);
// The answer page: the question as its title and heading, the fragment, then the sources
// (title, address) as a numbered list.
std::string browseForMePage(const std::string& question, const std::string& fragment,
    const std::vector<std::pair<std::string, std::string>>& sources);

} // namespace vimek
