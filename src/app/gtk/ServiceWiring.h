#pragma once

#include "agent/AgentRuns.h"
#include "agent/server/AgentServer.h"
#include "agent/server/BrowserToolExecutor.h"
#include "agent/server/PresenterAgentPrompter.h"
#include "ai/AIClient.h"
#include "ai/AIKeyStore.h"
#include "ai/AISessions.h"
#include "ai/PageText.h"
#include "app/AgentQuestionPrompt.h"
#include "app/KeyringFallbackStore.h"
#include "platform/LibsecretStore.h"
#include "ui/gtk/WindowPromptPresenter.h"

#include <functional>
#include <memory>

namespace vimek {
class Browser;
class Settings;
class TimeSource;
} // namespace vimek

namespace vimek::gtk {

// The application's services that outlive every window: the keyring, the dialog presenter,
// the library stores, the AI keys and the agent server with its browser-tool executor. The
// application makes one at start-up and hands it its windows as they open; the quit path
// calls atQuit() before the process ends.
class ServiceWiring {
public:
    struct Hooks {
        // Brings the application to the front (before an approval or a question).
        std::function<void()> activate;
        // The model of the key window, or null.
        std::function<Browser*()> keyWindowModel;
    };

    ServiceWiring(Settings& settings, TimeSource& time, Hooks hooks);
    ~ServiceWiring();

    ServiceWiring(const ServiceWiring&) = delete;
    ServiceWiring& operator=(const ServiceWiring&) = delete;

    // Start-up, before the first window: learns whether the configured AI provider has a
    // key when AI is on and needs one, and starts the agent server (the launcher calls this only when agentsEnabled is on).
    void checkAIKey();
    void startAgentServer();

    // A browser window is on screen: its model learns its window's handle, so that its
    // dialogs go over it. The first window also takes over the library's waiting alerts.
    void windowOpened(Browser& browser, Gtk::Window& window);

    // At quit: history is cleared first when clearHistoryOnQuit asks for it, then every
    // store writes what it still holds. Runs once.
    void atQuit(bool clearHistory);

    AgentServer& agentServer() { return *m_server; }
    BrowserToolExecutor& executor() { return *m_executor; }
    WindowPromptPresenter& prompts() { return m_prompts; }
    AIKeyStore& aiKeys() { return m_aiKeys; }
    AIClient& aiClient() { return *m_aiClient; }
    // The shared loader of documents that are no tab's page (PDFs, the web search).
    HttpClient& documentHttp() { return m_documentHttp; }
    // The assistant of every window.
    AISessions& assistant() { return *m_assistant; }
    // True once the agent token had to be kept in memory because no keyring runs.
    bool agentTokenInMemory() const { return m_agentSecrets.inMemory(); }

    static constexpr const char* noKeyringLine
        = "No keyring (Secret Service) is running, so the agent token is kept in memory only. "
          "After Vimek restarts, agents need the new one from Settings \u203a Developer.";

private:
    void showAlert(const std::string& message);

    Settings& m_settings;
    Hooks m_hooks;
    LibsecretStore m_keyring;
    KeyringFallbackStore m_agentSecrets;
    WindowPromptPresenter m_prompts;
    AIKeyStore m_aiKeys;
    std::unique_ptr<AgentRuns> m_agentRuns;
    HttpClient m_aiHttp;
    HttpClient m_documentHttp{20};
    PageTextServices m_pageText;
    std::unique_ptr<AIClient> m_aiClient;
    std::unique_ptr<AISessions> m_assistant;
    std::unique_ptr<BrowserToolExecutor> m_executor;
    std::unique_ptr<PresenterAgentPrompter> m_prompter;
    std::unique_ptr<AgentServer> m_server;
    std::unique_ptr<AgentQuestionPrompt> m_question;
    bool m_alertsHandled = false;
    bool m_quitDone = false;
};

} // namespace vimek::gtk
