#pragma once

#include "platform/Date.h"
#include "platform/PromptPresenter.h"
#include "platform/PromptContent.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vimek {

// The browser's own dialogs for a page's alert, confirm and prompt, titled with the site
// that asked ("example.com says"; "This page says" without a host).
PromptContent pageAlertContent(const std::string& host, const std::string& message);
PromptContent pageConfirmContent(const std::string& host, const std::string& message);
PromptContent pagePromptContent(const std::string& host, const std::string& message, const std::string& defaultText);

// Keeps noisy sites in check, for the whole program and for its run only: a site's second
// dialog within 30 s offers to silence it, and a silenced site's dialogs are answered at
// once without being shown (alert done, confirm false, prompt none).
class PageDialogGate {
public:
    static PageDialogGate& shared();

    // The dialog to show for `host` at `now`, or none when the host is silenced. The
    // dialog is counted as shown from here on, also while it waits for its turn.
    std::optional<PromptContent> admit(PromptContent content, const std::string& host, Date now);
    // The user's answer to a dialog `admit` gave: a ticked silencing toggle silences the
    // host, whichever button was pressed.
    void answered(const PromptContent& shown, const std::string& host, const PromptResult& result);
    bool isSilenced(const std::string& host) const { return m_silenced.contains(host); }
    void resetForTesting();

    static constexpr double recentWindow = 30;
    static std::string silencingText(const std::string& host);

private:
    std::set<std::string> m_silenced;
    std::map<std::string, std::vector<Date>> m_times;
};

// Shows a page dialog through the gate: `done` gets the answer, or none when the site is
// silenced or the dialog could not be shown as such.
void presentPageDialog(PageDialogGate& gate, PromptPresenter& prompts, PromptContent content, const std::string& host,
    Date now, std::optional<WindowHandle> window, std::function<void(std::optional<PromptResult>)> done);

} // namespace vimek
