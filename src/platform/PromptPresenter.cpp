#include "platform/PromptPresenter.h"

#include <glibmm/main.h>

namespace vimek {

namespace {
PromptPresenter* g_shared = nullptr;
}

PromptPresenter& PromptPresenter::shared()
{
    static UnavailablePromptPresenter unavailable;
    return g_shared ? *g_shared : unavailable;
}

void PromptPresenter::setShared(PromptPresenter* presenter)
{
    g_shared = presenter;
}

void UnavailablePromptPresenter::present(PromptContent promptContent, std::optional<WindowHandle>, PromptCallback done)
{
    // The answer still arrives later on the main loop, as with a real dialog, so callers
    // need only one code path.
    auto result = PromptResult::unshown(promptContent);
    Glib::signal_idle().connect_once([done = std::move(done), result = std::move(result)] {
        if (done)
            done(result);
    });
}

PromptResult UnavailablePromptPresenter::runModal(PromptContent promptContent)
{
    return PromptResult::unshown(promptContent);
}

} // namespace vimek
