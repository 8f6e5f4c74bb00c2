/*
 * Holds the built-in search engines and turns the stored choice into one of them. The lookup goes
 * through the table by id and ends at a constant defined apart from it, so it gives back an engine
 * whatever the setting holds.
 */
#include "sitetools/search/Engine.h"

#include "platform/Settings.h"

namespace vimek {

namespace {

// The fallback is written out rather than looked up, so an edit of the table can never
// leave the browser without an engine.
const Engine duckDuckGo{"duckduckgo", "DuckDuckGo", "https://duckduckgo.com/?q=%s", "Doesn't profile you"};

} // namespace

const std::vector<Engine>& Engine::all()
{
    // Built on the first call and kept until the program exits, so references into it stay valid.
    // Not every address ends at its "%s": the words must replace the marker, not be appended.
    static const std::vector<Engine> engines = {
        duckDuckGo,
        {"google", "Google", "https://www.google.com/search?q=%s", "The biggest index"},
        {"bing", "Bing", "https://www.bing.com/search?q=%s", "Microsoft's search"},
        {"brave", "Brave Search", "https://search.brave.com/search?q=%s", "Its own independent index"},
        {"kagi", "Kagi", "https://kagi.com/search?q=%s", "Paid, no ads"},
        {"ecosia", "Ecosia", "https://www.ecosia.org/search?q=%s", "Profits plant trees"},
        {"startpage", "Startpage", "https://www.startpage.com/do/search?q=%s", "Google results, privately"},
        {"qwant", "Qwant", "https://www.qwant.com/?q=%s", "European, no tracking"},
        {"mojeek", "Mojeek", "https://www.mojeek.com/search?q=%s", "Independent crawler"},
        {"perplexity", "Perplexity", "https://www.perplexity.ai/search?q=%s", "Answers with sources"},
        {"chatgpt", "ChatGPT", "https://chatgpt.com/?q=%s&hints=search", "Search inside ChatGPT"},
        {"yahoo", "Yahoo", "https://search.yahoo.com/search?p=%s", "Bing results, Yahoo pages"},
        {"yandex", "Yandex", "https://yandex.com/search/?text=%s", "Strong in Russian"},
        {"baidu", "Baidu", "https://www.baidu.com/s?wd=%s", "Strong in Chinese"},
    };
    return engines;
}

Engine Engine::current(Settings& settings)
{
    // An unset, outdated or differently cased id, such as "Google" for "google", matches no entry
    // and falls through to the fallback.
    std::string id = settings.stringValue("engine");
    for (const auto& engine : all()) {
        if (engine.id == id)
            return engine;
    }
    return duckDuckGo;
}

} // namespace vimek
