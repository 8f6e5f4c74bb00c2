#pragma once

#include "app/ContentRuleListStore.h"
#include "tab/Page.h"
#include "tab/PageFactory.h"

#include <gtkmm/widget.h>
#include <webkit/webkit.h>

#include <memory>
#include <vector>

namespace vimek {

// A page shown by a WebKitGTK web view: the plain engine side of a tab (loading, state,
// scripts, back/forward state) with the window's content-blocking list. Each view has its
// own content manager and settings, since the engine's script messages do not say which
// view sent them and user agents are per tab.
class WebViewPage final : public Page {
public:
    WebViewPage(WebKitNetworkSession* session, const CompiledRuleListPtr& rules);
    ~WebViewPage() override;
    WebViewPage(const WebViewPage&) = delete;
    WebViewPage& operator=(const WebViewPage&) = delete;

    Gtk::Widget* widget() { return m_widget; }
    WebKitWebView* view() const { return m_view; }
    void installRules(const CompiledRuleListPtr& rules);

    // Every live page, so that a new rule list reaches pages already open.
    static const std::vector<WebViewPage*>& live();

    void loadURL(const std::string& url) override;
    void loadHTML(const std::string& html) override;
    void reload() override;
    void stopLoading() override;
    void goBack() override;
    void goForward() override;
    std::string url() const override;
    std::string title() const override;
    bool isLoading() const override;
    double estimatedProgress() const override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    bool isCapturing() const override;
    bool isPlayingAudio() const override;
    bool isInWindow() const override;
    void evaluateScript(const std::string& script, const ScriptWorld& world, ScriptCallback done) override;
    std::optional<PageSessionState> sessionState() const override;
    void restoreSessionState(const PageSessionState& state) override;
    void setZoom(double factor) override;
    void setMuted(bool muted) override;
    void setCustomUserAgent(const std::optional<std::string>& userAgent) override;
    void pauseAllMedia(std::function<void()> done) override;
    void snapshot(int width, std::function<void(std::shared_ptr<PageImage>)> done) override;
    void focus() override;

private:
    void connect();

    WebKitWebView* m_view = nullptr;
    WebKitUserContentManager* m_content = nullptr;
    WebKitSettings* m_settings = nullptr;
    Gtk::Widget* m_widget = nullptr;
    std::string m_defaultUserAgent;
    // Script answers may come after the page is gone; they check this first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Makes the pages of one window with the content-blocking list that is current when each
// page is made.
class WebViewPageFactory final : public PageFactory {
public:
    using CurrentRules = std::function<CompiledRuleListPtr()>;
    explicit WebViewPageFactory(CurrentRules rules);
    std::unique_ptr<Page> makePage(std::shared_ptr<WebsiteDataStore> store) override;

private:
    CurrentRules m_rules;
};

// The widget of a page made by WebViewPageFactory; null for any other page.
Gtk::Widget* widgetForPage(Page& page);

} // namespace vimek
