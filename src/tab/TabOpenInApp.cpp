// A link for another application: the question whether to hand it over, and the answer
// "always" kept for its scheme.
#include "tab/TabNavigation.h"

#include "platform/HostNames.h"
#include "platform/Settings.h"
#include "tab/Tab.h"
#include "tab/UserAgents.h"

#include <algorithm>

namespace vimek {

// The question is asked only when some application handles the scheme; otherwise the window is
// told and nothing is opened.
void TabNavigation::askToOpenInApp(const NavigationDecision& decision)
{
    auto window = host();
    auto application = window->applicationNameForScheme(decision.scheme);
    if (!application)
        return window->noApplicationForScheme(decision.scheme);
    OpenInAppQuestion question;
    question.applicationName = *application;
    question.scheme = decision.scheme;
    question.pageName = displayHost(m_tab.record().url);
    if (question.pageName.empty())
        question.pageName = "This page";
    // The answer may come after the window is gone, so the callback holds it weakly and keeps its
    // own copies of the address and scheme.
    std::weak_ptr<TabHost> weakWindow = window;
    std::string url = decision.url;
    std::string scheme = decision.scheme;
    window->askOpenInApp(question, [weakWindow, url, scheme](OpenInAppAnswer answer) {
        auto w = weakWindow.lock();
        if (!w || !answer.open)
            return;
        // Reached only when the user chose to open: "always" given with a refusal stores nothing.
        if (answer.always) {
            auto& s = w->tabSettings();
            auto list = stringList(s, "allowedSchemes");
            // A scheme already listed is not added again.
            if (std::find(list.begin(), list.end(), scheme) == list.end())
                list.push_back(scheme);
            s.set("allowedSchemes", list);
        }
        w->openExternally(url);
    });
}

} // namespace vimek
