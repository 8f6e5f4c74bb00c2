/*
 * Makes the contents of a page's dialogs and limits how often a host may show them.
 * `presentPageDialog` ties the parts together: `admit` counts the dialog and may add the silencing
 * toggle, the presenter shows it, and `answered` records the user's choice before the caller gets
 * the result. The counts and the silenced hosts live in memory, keyed by host.
 */
#include "tab/PageDialogs.h"

namespace vimek {

namespace {

std::string siteName(const std::string& host)
{
    return host.empty() ? std::string("This page") : host;
}

} // namespace

PromptContent pageAlertContent(const std::string& host, const std::string& message)
{
    PromptContent content;
    content.icon = "text.bubble";
    content.title = siteName(host) + " says";
    content.message = message;
    content.buttons = {"OK"};
    return content;
}

PromptContent pageConfirmContent(const std::string& host, const std::string& message)
{
    PromptContent content;
    content.icon = "questionmark.bubble";
    content.title = siteName(host) + " asks";
    content.message = message;
    content.buttons = {"OK", "Cancel"};
    content.cancel = 1;
    return content;
}

PromptContent pagePromptContent(const std::string& host, const std::string& message, const std::string& defaultText)
{
    // Title and buttons come from the confirm dialog, so a change there also changes the prompt.
    PromptContent content = pageConfirmContent(host, message);
    content.icon = "text.cursor";
    content.fields = {PromptField{"", defaultText, false}};
    return content;
}

PageDialogGate& PageDialogGate::shared()
{
    static PageDialogGate gate;
    return gate;
}

std::string PageDialogGate::silencingText(const std::string& host)
{
    return "Don't let " + (host.empty() ? std::string("this page") : host) + " show more dialogs";
}

std::optional<PromptContent> PageDialogGate::admit(PromptContent content, const std::string& host, Date now)
{
    if (isSilenced(host))
        return std::nullopt;
    // Pages without a host share the empty key, so they are counted and silenced together.
    auto& times = m_times[host];
    // The current dialog is added after the old times are dropped, so a size of 2 means one
    // earlier dialog in the window. With dialogs at 0, 20 and 50 s, the second gets the toggle;
    // the third does not, as 20 is then exactly 30 s old and dropped.
    std::erase_if(times, [now](Date t) { return !(now.since(t) < recentWindow); });
    times.push_back(now);
    if (times.size() >= 2) {
        content.toggle = silencingText(host);
        content.toggleOn = false;
    }
    return content;
}

void PageDialogGate::answered(const PromptContent& shown, const std::string& host, const PromptResult& result)
{
    if (shown.toggle && result.checked)
        m_silenced.insert(host);
}

void PageDialogGate::resetForTesting()
{
    m_silenced.clear();
    m_times.clear();
}

void presentPageDialog(PageDialogGate& gate, PromptPresenter& prompts, PromptContent content, const std::string& host,
    Date now, std::optional<WindowHandle> window, std::function<void(std::optional<PromptResult>)> done)
{
    auto admitted = gate.admit(std::move(content), host, now);
    if (!admitted) {
        // For a silenced host `done` runs before this function returns, so callers must be ready
        // for an immediate answer.
        done(std::nullopt);
        return;
    }
    // The gate belongs to the program and outlives every dialog.
    PromptContent shown = *admitted;
    // `shown` is a copy of the admitted content because the original is moved away here, and
    // `answered` needs to see whether the toggle was offered. The gate is told first, so a dialog
    // opened from within `done` already meets the new silence.
    prompts.present(std::move(*admitted), window, [&gate, shown, host, done = std::move(done)](PromptResult result) {
        gate.answered(shown, host, result);
        done(std::move(result));
    });
}

} // namespace vimek
