/*
 * Asks the browser-tool executor for a tab's page text and passes it on through a cancellable
 * handle. Only the returned handle can keep the PageRead alive, as the executor's answer holds it
 * weakly, so an answer that comes after the handle is gone does nothing.
 */
#include "app/AssistantPageReader.h"

#include "agent/server/BrowserToolExecutor.h"
#include "model/Browser.h"
#include "tab/Tab.h"

#include <memory>

namespace vimek {

namespace {

class PageRead final : public AICall::Operation {
public:
    void cancel() override { done = nullptr; }
    // Null once cancelled, which the answer checks before it calls.
    std::function<void(std::string)> done;
};

} // namespace

AICall readPageText(BrowserToolExecutor& executor, Tab& tab, std::size_t maxChars, std::function<void(std::string)> done)
{
    auto read = std::make_shared<PageRead>();
    read->done = std::move(done);
    json::Json arguments = {{"tab_id", tab.record().id.string()}, {"max_chars", maxChars}};
    Browser* window = nullptr;
    for (const auto& browser : Browser::all()) {
        if (browser && browser->tab(tab.record().id) == &tab)
            window = browser.get();
    }
    auto answer = [weak = std::weak_ptr(read)](json::Json result) {
        auto read = weak.lock();
        if (!read || !read->done)
            return;
        // Stays empty for a result of any other shape; the callback still runs.
        std::string text;
        // A refusal ("no such tab") is no page text.
        if (result.is_object() && !result.value("isError", false) && result.contains("content") && result["content"].is_array()
            && !result["content"].empty() && result["content"][0].is_object()
            && result["content"][0].value("text", json::Json()).is_string())
            text = result["content"][0]["text"].get<std::string>();
        // Taken out first, so that a cancel from inside the callback does not destroy the function
        // while it runs.
        auto done = std::move(read->done);
        done(std::move(text));
    };
    if (window)
        executor.callIn(*window, "read_page", arguments, std::move(answer));
    else
        executor.call("read_page", arguments, ToolCaller::Trusted, std::move(answer));
    return AICall(read);
}

} // namespace vimek
