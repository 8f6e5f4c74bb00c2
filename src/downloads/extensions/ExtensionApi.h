#pragma once

#include <nlohmann/json.hpp>
#include <sigc++/connection.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Browser;
class Extensions;
class Tab;

// Who sent a call: the engine adapter fills it from the world or view the message came
// through, never from what the message says.
struct ExtensionSender {
    std::string extensionID;
    // The tab whose page sent it (a content script, or an extension page shown in a tab);
    // none for the extension's own background page or popup.
    Browser* window = nullptr;
    Tab* tab = nullptr;
    std::string url;
    bool contentScript = false;
};

// The answer to one call: a value, or the text its promise is rejected with.
using ExtensionReply = std::function<void(std::optional<nlohmann::json> value, std::optional<std::string> error)>;

// The part of the extension API the browser answers itself: runtime, storage.local, tabs,
// windows and action.openPopup. Everything else is rejected with "Not supported in Vimek.".
// A call is {"api": "tabs.query", "args": [...]}.
class ExtensionApi {
public:
    // An extension opens at most this many tabs within `tabCreationWindow`; a runaway
    // script cannot bury the window in tabs.
    static constexpr std::size_t tabCreationLimit = 10;
    static constexpr std::chrono::seconds tabCreationWindow{60};

    struct Ports {
        Extensions* extensions = nullptr;
        // The window in front (the key window's model, else the first ordinary one).
        std::function<Browser*()> frontWindow;
        // Where storage.local files go: one per extension.
        std::filesystem::path storageFolder;
        // Hands a runtime message to the extension's own pages (background, popup, options)
        // and answers with the first listener's reply; empty: no page listens.
        std::function<void(const std::string& id, const nlohmann::json& message, const nlohmann::json& sender,
            std::function<void(std::optional<nlohmann::json>)> answer)>
            deliverMessage;
        // Tells the extension's pages about an event ("tabs.onActivated", its arguments).
        std::function<void(const std::string& id, const std::string& event, const nlohmann::json& args)> broadcast;
        // Shows the extension's popup; false when it has none or nothing can show it.
        std::function<bool(const std::string& id)> openPopup;
    };
    explicit ExtensionApi(Ports ports);
    ~ExtensionApi();

    void handle(const ExtensionSender& sender, const nlohmann::json& call, const ExtensionReply& reply);

private:
    void tabsCall(const std::string& method, const nlohmann::json& args, const ExtensionSender& sender, const ExtensionReply& reply);
    void windowsCall(const std::string& method, const nlohmann::json& args, const ExtensionSender& sender, const ExtensionReply& reply);
    void storageCall(const std::string& method, const nlohmann::json& args, const ExtensionSender& sender, const ExtensionReply& reply);
    void runtimeCall(const std::string& method, const nlohmann::json& args, const ExtensionSender& sender, const ExtensionReply& reply);
    void broadcastAll(const std::string& event, const nlohmann::json& args);
    Browser* focused() const;

    // Whether the extension may open one more tab now; counts it when it may.
    bool mayCreateTab(const std::string& id);

    Ports m_ports;
    std::vector<sigc::connection> m_events;
    // When each extension last opened tabs, within the limit's window.
    std::map<std::string, std::deque<std::chrono::steady_clock::time_point>> m_created;
};

} // namespace vimek
