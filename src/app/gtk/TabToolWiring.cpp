/*
 * Connects the palette and the writing bar to the AI client, the assistant and the tab tools. The
 * three connect functions store lambdas that run when a command is chosen, and most of the work is
 * done by the functions those lambdas call. Settings, client, keys, services and assistant are
 * captured by reference, so they must outlive the targets and the bar.
 */
#include "app/gtk/TabToolWiring.h"

#include "agent/AgentRuns.h"
#include "agent/gtk/AgentLogView.h"
#include "ai/AIAvailability.h"
#include "ai/AIClient.h"
#include "ai/AIConfig.h"
#include "ai/FastCompletion.h"
#include "ai/AISessions.h"
#include "ai/WebSearch.h"
#include "app/AssistantPageReader.h"
#include "app/gtk/ServiceWiring.h"
#include "ai/panel/gtk/AISettingsPane.h"
#include "model/Browser.h"
#include "palette/Action.h"
#include "palette/PaletteTargets.h"
#include "platform/Settings.h"
#include "tabtools/BrowseForMe.h"
#include "tabtools/CloseDone.h"
#include "tabtools/TabCommands.h"
#include "tabtools/TabNames.h"
#include "tabtools/TidyTabs.h"
#include "tabtools/gtk/CloseDoneView.h"
#include "tabtools/gtk/TidyPreview.h"
#include "tabtools/gtk/WritingBar.h"
#include "platform/TimeSource.h"

namespace vimek::gtk {

namespace {

// One model call with the fast model, as the tab tools make them.
TidyServices tabToolServices(Settings& settings, AIClient& client, AIKeyStore& keys)
{
    TidyServices services;
    // A plain value, true or false as of this call. Callers therefore build the services anew for
    // each command, so a key added in between counts for the next one.
    services.aiUsable = aiAvailable(settings, keys);
    services.complete = fastCompletion(settings, client, 1200);
    return services;
}

} // namespace

void connectBrowseForMe(PaletteTargets& targets, Settings& settings, ServiceWiring& services)
{
    targets.browseForMe = [&settings, &services](Browser& window, const std::string& question) {
        BrowseForMeServices run;
        // Checked once per question, while the lambdas below keep references and read the settings
        // or services when the run reaches them.
        run.aiUsable = aiAvailable(settings, services.aiKeys());
        run.search = [&settings, &services](const std::string& query, std::function<void(Result<std::vector<std::string>>)> done) {
            WebSearchEngine engine;
            // The engine's built-in address doubles as the default, so it stays in force when the
            // setting is absent. It is read for each search, so a change needs no restart.
            engine.address = settings.stringValue("webSearchURL", engine.address);
            return webSearch(services.documentHttp(), query, std::move(done), engine);
        };
        run.readPage = [&services](Tab& tab, std::size_t maxChars, std::function<void(std::string)> done) {
            return readPageText(services.executor(), tab, maxChars, std::move(done));
        };
        run.complete = modelCompletion(settings, services.aiClient(), AIUse::Main, 1800);
        browseForMe(window, question, std::move(run));
    };
}

void connectWritingHelp(Settings& settings, ServiceWiring& services)
{
    WritingBar::Services bar;
    bar.settings = &settings;
    bar.time = &mainLoopTime();
    // A function here, unlike the plain value the tab tools get: the bar is configured once, so it
    // has to ask again to notice a provider set up later.
    bar.aiUsable = [&settings, &services] { return aiAvailable(settings, services.aiKeys()); };
    bar.complete = modelCompletion(settings, services.aiClient(), AIUse::Fast);
    WritingBar::configure(std::move(bar));
}

void connectTabTools(PaletteTargets& targets, Settings& settings, AIClient& client, AIKeyStore& keys, AISessions& assistant)
{
    targets.aiAvailable = [&assistant] { return assistant.available(); };
    targets.askAI = [&assistant](Browser& window, const std::string& text, bool agent) { assistant.askAI(window, text, agent); };
    targets.showSettings = [](Browser&, const std::string& pane) { showSettingsPane(pane); };
    targets.tidyTabs = [&settings, &client, &keys](Browser& window) {
        TidyServices services = tabToolServices(settings, client, keys);
        // Tidying is the one command here that gets a preview hook; renaming and typed commands
        // use the services as `tabToolServices` makes them.
        services.showPreview = [](Browser& w, std::vector<TidyGroup> groups, const std::string& how, size_t loose) {
            showTidyPreview(w, std::move(groups), how, loose);
        };
        tidyTabs(window, std::move(services));
    };
    targets.renameTabs
        = [&settings, &client, &keys](Browser& window) { renameTabs(window, tabToolServices(settings, client, keys)); };
    // The AI tools' rows come first among the commands other parts add to the palette.
    paletteCommandProviders().push_back([&assistant](Browser& window) {
        // Built each time the provider is asked for its rows. The hooks capture no window but are
        // handed one when they run, so `window` matters just for making the actions.
        AIPaletteHooks hooks;
        hooks.aiAvailable = [&assistant] { return assistant.available(); };
        hooks.showCloseDone = [](Browser& w) { showCloseDone(w); };
        hooks.askAboutSpace = [&assistant](Browser& w) { assistant.askAboutSpace(w); };
        // The last argument is the agent flag: this row asks a plain question, while the `askAI`
        // target passes on the caller's choice.
        hooks.askAI = [&assistant](Browser& w, const std::string& text) { assistant.askAI(w, text, false); };
        hooks.showAgentRuns = [](Browser&) { showAgentLog(); };
        // No value comes back when there is no run store, no run for the window, or a run that is
        // no longer active; otherwise the run's goal.
        hooks.runningAgentGoal = [](Browser& w) -> std::optional<std::string> {
            auto* runs = AgentRuns::shared();
            auto run = runs ? runs->currentRun(w) : nullptr;
            if (!run || !run->isActive())
                return std::nullopt;
            return run->goal();
        };
        hooks.stopAgent = [](Browser& w) {
            // The run is looked up again when the command fires, since the one listed earlier may
            // have ended or been replaced.
            if (auto* runs = AgentRuns::shared())
                if (auto run = runs->currentRun(w))
                    run->stop();
        };
        return aiPaletteActions(window, hooks);
    });
    // The text comes second in the hook but first in `startTabCommand`, so the two cannot be
    // assigned directly.
    targets.startTabCommand = [&settings, &client, &keys](Browser& window, const std::string& text) {
        startTabCommand(text, window, tabToolServices(settings, client, keys));
    };
    targets.canUndoTidy = [] { return canUndoTidy(); };
    targets.undoTidy = [] { undoTidy(); };
}

} // namespace vimek::gtk
