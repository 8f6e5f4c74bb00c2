#include "tab/PageDialogs.h"

namespace vimek {

namespace {

std::string siteName(const std::string& host)
{
    return host.empty() ? std::string("This page") : host;
}

} // namespace

PromptSpec pageAlertSpec(const std::string& host, const std::string& message)
{
    PromptSpec spec;
    spec.icon = "text.bubble";
    spec.title = siteName(host) + " says";
    spec.message = message;
    spec.buttons = {"OK"};
    return spec;
}

PromptSpec pageConfirmSpec(const std::string& host, const std::string& message)
{
    PromptSpec spec;
    spec.icon = "questionmark.bubble";
    spec.title = siteName(host) + " asks";
    spec.message = message;
    spec.buttons = {"OK", "Cancel"};
    spec.cancel = 1;
    return spec;
}

PromptSpec pagePromptSpec(const std::string& host, const std::string& message, const std::string& defaultText)
{
    PromptSpec spec = pageConfirmSpec(host, message);
    spec.icon = "text.cursor";
    spec.fields = {PromptField{"", defaultText, false}};
    return spec;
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

std::optional<PromptSpec> PageDialogGate::admit(PromptSpec spec, const std::string& host, Date now)
{
    if (isSilenced(host))
        return std::nullopt;
    auto& times = m_times[host];
    std::erase_if(times, [now](Date t) { return !(now.since(t) < recentWindow); });
    times.push_back(now);
    if (times.size() >= 2) {
        spec.toggle = silencingText(host);
        spec.toggleOn = false;
    }
    return spec;
}

void PageDialogGate::answered(const PromptSpec& shown, const std::string& host, const PromptResult& result)
{
    if (shown.toggle && result.checked)
        m_silenced.insert(host);
}

void PageDialogGate::resetForTesting()
{
    m_silenced.clear();
    m_times.clear();
}

void presentPageDialog(PageDialogGate& gate, PromptPresenter& prompts, PromptSpec spec, const std::string& host,
    Date now, std::optional<WindowHandle> window, std::function<void(std::optional<PromptResult>)> done)
{
    auto admitted = gate.admit(std::move(spec), host, now);
    if (!admitted) {
        done(std::nullopt);
        return;
    }
    // The gate belongs to the program and outlives every dialog.
    PromptSpec shown = *admitted;
    prompts.present(std::move(*admitted), window, [&gate, shown, host, done = std::move(done)](PromptResult result) {
        gate.answered(shown, host, result);
        done(std::move(result));
    });
}

} // namespace vimek
