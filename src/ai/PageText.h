#pragma once

#include "ai/AICall.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vimek {

class HttpClient;
class Tab;
class WebsiteDataStore;

// How the assistant reads a tab for the model: ordinary pages through the page reader,
// documents as PDF text page by page.
struct PageTextServices {
    HttpClient* http = nullptr;
    // The page reader (the executor's "read_page").
    std::function<AICall(Tab& tab, std::size_t maxChars, std::function<void(std::string)> done)> readPage;
    // The website data of the tab, whose cookies go with the document's download; null: none.
    std::function<std::shared_ptr<WebsiteDataStore>(Tab& tab)> storeOf;
    // A document larger than this is not read.
    std::size_t pdfByteLimit = 50 * 1024 * 1024;
    // The video site whose watch pages get their captions read; its caption tracks are
    // downloaded only from its own hosts.
    std::string videoDomain = "youtube.com";
    std::size_t transcriptByteLimit = 10 * 1024 * 1024;
};

constexpr std::size_t pdfTextLimit = 200000;
constexpr std::size_t shortPageLimit = 199;
constexpr int redirectLimit = 5;
constexpr std::size_t videoPageLimit = 3000;
constexpr std::size_t shortestTranscript = 41;

// The tab's content for the model, at most `maxChars` characters; empty when nothing
// could be read. An address ending in ".pdf" is read as a PDF first; a short page too,
// in case it only shows a document. A watch page of the video site gives its first
// characters and then the transcript of its captions.
[[nodiscard]] AICall pageText(const PageTextServices& services, Tab& tab, std::size_t maxChars,
    std::function<void(std::string)> done);

// The text of a PDF document, "## Page n" before each page that has text, up to about
// `pdfTextLimit` characters; none when the data is no PDF.
std::optional<std::string> pdfText(const std::string& data);

// A caption track in the video site's JSON form as lines of "[m:ss] text"; none when it
// is no such track or has fewer than `shortestTranscript` characters.
std::optional<std::string> transcriptText(const std::string& json3);

} // namespace vimek
