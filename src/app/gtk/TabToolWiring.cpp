#include "app/gtk/TabToolWiring.h"

#include "ai/AIAvailability.h"
#include "ai/AIClient.h"
#include "ai/AIConfig.h"
#include "ai/AISessions.h"
#include "ai/panel/gtk/AISettingsPane.h"
#include "model/Browser.h"
#include "palette/Action.h"
#include "palette/PaletteTargets.h"
#include "platform/Settings.h"
#include "tabtools/CloseDone.h"
#include "tabtools/TabCommands.h"
#include "tabtools/TabNames.h"
#include "tabtools/TidyTabs.h"
#include "tabtools/gtk/CloseDoneView.h"
#include "tabtools/gtk/TidyPreview.h"

namespace vimek::gtk {

namespace {

// One model call with the fast model, as the tab tools make them.
TidyServices tabToolServices(Settings& settings, AIClient& client, AIKeyStore& keys)
{
    TidyServices services;
    services.aiUsable = aiAvailable(settings, keys);
    services.complete = [&settings, &client](const std::string& system, const std::string& user,
                            std::function<void(Result<std::string>)> done) {
        AIConfig config = AIConfig::forUse(settings, AIUse::Fast);
        config.maxTokens = 1200;
        AITurn turn;
        turn.text = user;
        return client.complete(config, system, { turn }, {}, [done = std::move(done)](Result<AIReply> reply) {
            if (!reply)
                return done(std::unexpected(reply.error()));
            done(reply->text);
        });
    };
    return services;
}

} // namespace

void connectTabTools(PaletteTargets& targets, Settings& settings, AIClient& client, AIKeyStore& keys, AISessions& assistant)
{
    targets.aiAvailable = [&assistant] { return assistant.available(); };
    targets.askAI = [&assistant](Browser& window, const std::string& text, bool agent) { assistant.askAI(window, text, agent); };
    targets.showSettings = [&assistant](Browser& window, const std::string& pane) {
        showSettingsPane(pane, assistant.of(window).services(), [weak = window.weak_from_this()](const std::string& url) {
            if (auto w = weak.lock())
                w->openURL(url, NewTab::Yes);
        });
    };
    targets.tidyTabs = [&settings, &client, &keys](Browser& window) {
        TidyServices services = tabToolServices(settings, client, keys);
        services.showPreview = [](Browser& w, std::vector<TidyGroup> groups, const std::string& how, size_t loose) {
            showTidyPreview(w, std::move(groups), how, loose);
        };
        tidyTabs(window, std::move(services));
    };
    targets.renameTabs
        = [&settings, &client, &keys](Browser& window) { renameTabs(window, tabToolServices(settings, client, keys)); };
    // The AI tools' rows come first among the commands other parts add to the palette.
    paletteCommandProviders().push_back([&assistant](Browser& window) {
        AIPaletteHooks hooks;
        hooks.aiAvailable = [&assistant] { return assistant.available(); };
        hooks.showCloseDone = [](Browser& w) { showCloseDone(w); };
        hooks.askAboutSpace = [&assistant](Browser& w) { assistant.askAboutSpace(w); };
        hooks.askAI = [&assistant](Browser& w, const std::string& text) { assistant.askAI(w, text, false); };
        return aiPaletteActions(window, hooks);
    });
    targets.startTabCommand = [&settings, &client, &keys](Browser& window, const std::string& text) {
        startTabCommand(text, window, tabToolServices(settings, client, keys));
    };
    targets.canUndoTidy = [] { return canUndoTidy(); };
    targets.undoTidy = [] { undoTidy(); };
}

} // namespace vimek::gtk
