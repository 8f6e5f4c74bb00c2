#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vimek {

// What the panel shows before the first question: a heading that names what the question
// will be about, one line on how it works, and suggestions for the kind of page in front.

enum class PageKind { None, Video, Pdf, Code, Shopping, Mail, Web };

struct Suggestion {
    std::string title;
    std::string prompt; // sent as typed: a question, a task or a "/" skill
    std::string symbol;

    friend bool operator==(const Suggestion&, const Suggestion&) = default;
};

// The kind of the page at `url`; the first rule that holds decides.
PageKind pageKind(const std::string& url);

std::string emptyHeading(bool agentMode, std::size_t includedTabs, PageKind kind);
std::string emptyIntro(bool agentMode);
const std::vector<Suggestion>& suggestions(bool agentMode, std::size_t includedTabs, PageKind kind);

} // namespace vimek
