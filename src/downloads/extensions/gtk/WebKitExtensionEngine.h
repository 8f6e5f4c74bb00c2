#pragma once

#include "downloads/extensions/ExtensionApi.h"
#include "downloads/extensions/Extensions.h"

#include <sigc++/connection.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <webkit/webkit.h>

namespace vimek {

class Browser;
class WebKitPage;

// Runs loaded extensions on WebKitGTK, which has no extension API of its own: content
// scripts and style sheets go into every ordinary page's content manager in the world
// "vimek-ext-ID"; the extension's files are served as "vimek-extension://ID/..."; its
// background runs in a hidden page; its calls arrive through one reply handler per
// content world and "vimekext" in its own pages, and are answered by ExtensionApi.
class WebKitExtensionEngine final : public ExtensionEngine {
public:
    explicit WebKitExtensionEngine(ExtensionApi::Ports ports);
    ~WebKitExtensionEngine() override;

    void load(const LoadedExtension& extension) override;
    void unload(const std::string& id) override;

    ExtensionApi& api() { return *m_api; }

    // The engine of the running program (its scheme handler needs one); null before.
    static WebKitExtensionEngine* shared();

    struct Installed;
    struct Tracked;

private:
    void track(WebKitPage& page);
    void install(Tracked& tracked, const LoadedExtension& extension);
    void uninstall(Tracked& tracked, const std::string& id);
    void startBackground(const LoadedExtension& extension);
    void serve(WebKitURISchemeRequest* request);
    void deliver(const std::string& id, const nlohmann::json& message, const nlohmann::json& sender,
        std::function<void(std::optional<nlohmann::json>)> answer);
    void broadcast(const std::string& id, const std::string& event, const nlohmann::json& args);
    // Shows the extension's popup in a popover over the front window's content.
    bool openPopup(const std::string& id);
    void closePopup();
    // The views now showing one of the extension's own pages.
    std::vector<WebKitWebView*> extensionViews(const std::string& id) const;
    static void forgetManager(gpointer data, GObject* gone);

    friend struct Callbacks;
    std::unique_ptr<ExtensionApi> m_api;
    std::map<std::string, LoadedExtension> m_loaded;
    std::map<WebKitUserContentManager*, std::unique_ptr<Tracked>> m_tracked;
    std::map<std::string, std::unique_ptr<WebKitPage>> m_backgrounds;
    std::function<Browser*()> m_frontWindow;
    // The popup on screen, if any: its page and the popover that shows it.
    std::unique_ptr<WebKitPage> m_popupPage;
    GtkWidget* m_popover = nullptr;
    sigc::connection m_pageMade;
};

} // namespace vimek
