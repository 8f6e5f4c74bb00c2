#include "app/gtk/ServiceWiring.h"
#include "sitetools/search/Engine.h"

#include "agent/gtk/AgentLogView.h"
#include "agent/gtk/ScreenshotShrink.h"
#include "agent/server/gtk/OffscreenStage.h"
#include "ai/AIAvailability.h"
#include "ai/AIMemory.h"
#include "app/AssistantPageReader.h"
#include "tab/Tab.h"
#include "app/FrontWindow.h"
#include "library/Bookmarks.h"
#include "library/History.h"
#include "library/ReadingList.h"
#include "library/StoreAlerts.h"
#include "model/Browser.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <glib.h>

namespace vimek::gtk {

ServiceWiring::ServiceWiring(Settings& settings, TimeSource& time, Hooks hooks)
    : m_settings(settings)
    , m_hooks(std::move(hooks))
    // Only the agent token may live in memory when no keyring runs: it is made afresh
    // anyway. AI keys are the user's own and go to the keyring or nowhere.
    , m_agentSecrets(m_keyring,
          [this] {
              if (m_server)
                  m_server->logLine(noKeyringLine);
          })
    , m_prompts(time)
    , m_aiKeys(m_keyring)
{
    PromptPresenter::setShared(&m_prompts);

    BrowserToolServices tools;
    tools.settings = &settings;
    tools.time = &time;
    tools.prompts = &m_prompts;
    tools.bookmarks = &Bookmarks::shared();
    tools.history = &History::shared();
    tools.logLine = [this](const std::string& line) {
        if (m_server)
            m_server->logLine(line);
    };
    tools.activateApplication = m_hooks.activate;
    tools.windowOf = [](const Browser& browser) { return browser.window(); };
    tools.stageOffscreen = stagePageOffscreen;
    tools.searchTemplate = [&settings] { return Engine::current(settings).url; };
    m_executor = std::make_unique<BrowserToolExecutor>(std::move(tools));

    m_prompter = std::make_unique<PresenterAgentPrompter>(m_prompts, m_hooks.activate);
    m_server = std::make_unique<AgentServer>(settings, time, m_agentSecrets, *m_executor, *m_prompter);
    AgentServer::setShared(m_server.get());

    m_question = std::make_unique<AgentQuestionPrompt>(
        *m_executor, m_prompts, [](const Browser& browser) { return browser.window(); });

    m_aiClient = std::make_unique<AIClient>(m_aiHttp, m_aiKeys, time);
    AssistantServices assistant;
    assistant.settings = &settings;
    assistant.keys = &m_aiKeys;
    assistant.memory = &AIMemory::shared();
    assistant.client = m_aiClient.get();
    m_pageText.http = &m_documentHttp;
    m_pageText.readPage = [this](Tab& tab, std::size_t maxChars, std::function<void(std::string)> done) {
        return readPageText(*m_executor, tab, maxChars, std::move(done));
    };
    m_pageText.storeOf = [](Tab& tab) -> std::shared_ptr<WebsiteDataStore> {
        for (const auto& window : Browser::all()) {
            if (window && window->tab(tab.record().id) == &tab)
                return window->dataStoreForSpace(tab.record().space);
        }
        return nullptr;
    };
    assistant.pageText = [this](Tab& tab, std::size_t maxChars, std::function<void(std::string)> done) {
        return pageText(m_pageText, tab, maxChars, std::move(done));
    };
    AgentServices agent;
    agent.settings = &settings;
    agent.time = &time;
    agent.client = m_aiClient.get();
    agent.memory = &AIMemory::shared();
    agent.execute = [this](Browser& window, const std::string& name, const json::Json& arguments,
                        std::function<void(json::Json)> done) { m_executor->callIn(window, name, arguments, std::move(done)); };
    agent.shrinkScreenshot = shrinkScreenshot;
    agent.bell = agentBell;
    agent.logPath = paths::profileDirectory() / "agent-runs.json";
    m_agentRuns = std::make_unique<AgentRuns>(std::move(agent));
    assistant.agent = m_agentRuns.get();
    installAgentViews();
    m_assistant = std::make_unique<AISessions>(std::move(assistant));
}

ServiceWiring::~ServiceWiring()
{
    m_assistant.reset();
    m_agentRuns.reset();
    StoreAlerts::shared().setHandler({});
    m_question.reset();
    AgentServer::setShared(nullptr);
    m_server.reset();
    m_prompter.reset();
    m_executor.reset();
    PromptPresenter::setShared(nullptr);
}

void ServiceWiring::checkAIKey()
{
    // The availability of AI is asked for synchronously all over the program; reading the
    // key's presence now fills the cache before the first window needs it. With AI off (as
    // it is until the user turns it on) no key is needed, and the keyring is left alone:
    // asking it would start the desktop's Secret Service and run its key exchange on the
    // main thread while the first page loads. Turning AI on asks for the key then.
    checkAIAvailable(m_settings, m_aiKeys, [](bool) {});
}

void ServiceWiring::startAgentServer()
{
    m_server->start();
}

void ServiceWiring::windowOpened(Browser& browser, Gtk::Window& window)
{
    browser.setWindow(m_prompts.handleFor(window));
    if (m_alertsHandled)
        return;
    m_alertsHandled = true;
    // A store that found its file damaged reported it before any window existed; the
    // first window shows it, and later messages go to whichever window is in front. The
    // messages wait until that window is on screen: each shows only for a while, and one
    // put up while the window is still being made would be gone before it could be read.
    auto shown = std::make_shared<sigc::connection>();
    *shown = window.signal_map().connect([this, shown] {
        shown->disconnect();
        StoreAlerts::shared().setHandler([this](const std::string& message) { showAlert(message); });
    });
}

void ServiceWiring::showAlert(const std::string& message)
{
    Browser* key = m_hooks.keyWindowModel ? m_hooks.keyWindowModel() : nullptr;
    // Several stores can find their files damaged at one start; each message waits its
    // turn so that the user reads every one of them.
    if (Browser* front = frontBrowser(key)) {
        front->queueToast(message);
        return;
    }
    g_warning("%s", message.c_str());
}

void ServiceWiring::atQuit(bool clearHistory)
{
    if (m_quitDone)
        return;
    m_quitDone = true;
    History& history = History::shared();
    if (clearHistory) {
        history.clear();
        history.cancelPendingSave();
    }
    history.flush();
    Bookmarks::shared().flush();
    ReadingList::shared().flush();
}

} // namespace vimek::gtk
