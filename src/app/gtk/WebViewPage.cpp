/*
 * Implements a browser page on top of a WebKit web view: calls on the page are passed to the view,
 * and the view's GObject signals come back as the page's own signals. Each page has its own
 * content manager and settings, so a rule list or user agent set on one does not touch the others.
 * Pages enter a shared list once built and leave it when destroyed, which lets callers reach the
 * open ones through live(). Script answers arrive later from the main loop and are checked against
 * m_alive, because the page may be gone by then. The factory joins a store's network session with
 * the rules current at that moment.
 */
#include "app/gtk/WebViewPage.h"

#include "app/gtk/NetworkSessionStores.h"
#include "app/gtk/WebKitContentRuleListStore.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace vimek {

namespace {

// Holds plain pointers and owns none of them. There is no lock, so pages must be made, destroyed
// and listed on one thread.
std::vector<WebViewPage*>& pages()
{
    static std::vector<WebViewPage*> all;
    return all;
}


} // namespace

WebViewPage::WebViewPage(WebKitNetworkSession* session, const CompiledRuleListPtr& rules)
{
    m_content = webkit_user_content_manager_new();
    m_settings = webkit_settings_new();
    // Read before anything can override it, so that setCustomUserAgent can go back to the engine's
    // own string.
    m_defaultUserAgent = webkit_settings_get_user_agent(m_settings);
    // The session and the content manager can be set only while the view is being constructed,
    // which is why they are passed here and not through setters.
    m_view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "network-session", session, "user-content-manager",
        m_content, "settings", m_settings, nullptr));
    // The page owns its view; hosts only borrow it, so it survives moving between them.
    g_object_ref_sink(m_view);
    m_widget = Glib::wrap(GTK_WIDGET(m_view));
    // Done before the constructor returns, so the first load is already filtered.
    installRules(rules);
    connect();
    // Comes last, so that live() does not show a page that is still being built.
    pages().push_back(this);
}

WebViewPage::~WebViewPage()
{
    *m_alive = false;
    // From here on, code walking live() no longer reaches this page.
    std::erase(pages(), this);
    // Has to come before the load is stopped: stopping can emit "load-failed", whose handler would
    // then emit signals on a page that is being destroyed.
    g_signal_handlers_disconnect_by_data(m_view, this);
    webkit_web_view_stop_loading(m_view);
    // A host that still shows the view holds a reference to it, so the unref below would not be
    // enough. A box has its own call for removing a child; from any other parent the view is
    // simply unparented.
    if (GtkWidget* parent = gtk_widget_get_parent(GTK_WIDGET(m_view))) {
        if (GTK_IS_BOX(parent))
            gtk_box_remove(GTK_BOX(parent), GTK_WIDGET(m_view));
        else
            gtk_widget_unparent(GTK_WIDGET(m_view));
    }
    g_object_unref(m_view);
    g_object_unref(m_content);
    g_object_unref(m_settings);
}

// This is the list itself, not a copy: creating or destroying a page while looping over it
// invalidates the loop.
const std::vector<WebViewPage*>& WebViewPage::live() { return pages(); }

void WebViewPage::installRules(const CompiledRuleListPtr& rules) { installRuleList(m_content, rules); }

void WebViewPage::connect()
{
    // The swapped form passes the page as the first argument, so these handlers can ignore what
    // the signal sends. G_CALLBACK hides the types, so the compiler does not check a handler's
    // parameters against its signal.
    g_signal_connect_swapped(m_view, "notify::title", G_CALLBACK(+[](WebViewPage* p) { p->titleChanged.emit(); }), this);
    g_signal_connect_swapped(m_view, "notify::uri", G_CALLBACK(+[](WebViewPage* p) { p->urlChanged.emit(); }), this);
    g_signal_connect_swapped(m_view, "notify::is-loading", G_CALLBACK(+[](WebViewPage* p) { p->loadingChanged.emit(); }), this);
    g_signal_connect_swapped(m_view, "notify::estimated-load-progress",
        G_CALLBACK(+[](WebViewPage* p) { p->progressChanged.emit(); }), this);
    g_signal_connect_swapped(m_view, "notify::is-playing-audio",
        G_CALLBACK(+[](WebViewPage* p) { p->playingAudioChanged.emit(); }), this);
    g_signal_connect_swapped(webkit_web_view_get_back_forward_list(m_view), "changed",
        G_CALLBACK(+[](WebViewPage* p) { p->backForwardChanged.emit(); }), this);
    // Not swapped, since the event is needed; the page then comes last. The started and redirected
    // events are passed over.
    g_signal_connect(m_view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, WebViewPage* p) {
        if (event == WEBKIT_LOAD_COMMITTED)
            p->committed.emit();
        else if (event == WEBKIT_LOAD_FINISHED)
            p->finished.emit();
    }),
        this);
    // The engine reports the load as finished right after a failure, so `finished` follows this
    // signal too.
    g_signal_connect(m_view, "load-failed",
        G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, const char* uri, GError* error, WebViewPage* p) -> gboolean {
            // The kind keeps its default unless the load was cancelled or interrupted by a policy
            // decision, for example a navigation that became a download.
            PageLoadError e;
            if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED))
                e.kind = PageLoadFailure::Cancelled;
            else if (g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
                e.kind = PageLoadFailure::Interrupted;
            if (uri)
                e.failingURL = uri;
            e.description = error ? error->message : "";
            p->failedBeforeCommit.emit(e);
            // The engine's own error page shows until the tab has one of its own.
            return FALSE;
        }),
        this);
    // A crash, exceeding the memory limit and a requested termination all end up here, and the
    // reason is not passed on.
    g_signal_connect(m_view, "web-process-terminated",
        G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason, WebViewPage* p) { p->contentProcessEnded.emit(); }), this);
}

void WebViewPage::loadURL(const std::string& url) { webkit_web_view_load_uri(m_view, url.c_str()); }
// Without a base address the document counts as about:blank, so relative links in `html` have
// nothing to resolve against.
void WebViewPage::loadHTML(const std::string& html) { webkit_web_view_load_html(m_view, html.c_str(), nullptr); }
void WebViewPage::reload() { webkit_web_view_reload(m_view); }
void WebViewPage::stopLoading() { webkit_web_view_stop_loading(m_view); }
void WebViewPage::goBack() { webkit_web_view_go_back(m_view); }
void WebViewPage::goForward() { webkit_web_view_go_forward(m_view); }

std::string WebViewPage::url() const
{
    // Null until something has been loaded, and a std::string must not be built from null.
    const char* uri = webkit_web_view_get_uri(m_view);
    return uri ? uri : "";
}

std::string WebViewPage::title() const
{
    const char* t = webkit_web_view_get_title(m_view);
    return t ? t : "";
}

bool WebViewPage::isLoading() const { return webkit_web_view_is_loading(m_view); }
double WebViewPage::estimatedProgress() const { return webkit_web_view_get_estimated_load_progress(m_view); }
bool WebViewPage::canGoBack() const { return webkit_web_view_can_go_back(m_view); }
bool WebViewPage::canGoForward() const { return webkit_web_view_can_go_forward(m_view); }

bool WebViewPage::isCapturing() const
{
    // Only active capture counts: a muted camera or microphone gives false, and screen sharing is
    // not asked about.
    return webkit_web_view_get_camera_capture_state(m_view) == WEBKIT_MEDIA_CAPTURE_STATE_ACTIVE
        || webkit_web_view_get_microphone_capture_state(m_view) == WEBKIT_MEDIA_CAPTURE_STATE_ACTIVE;
}

bool WebViewPage::isPlayingAudio() const { return webkit_web_view_is_playing_audio(m_view); }
// True for any view placed in a window's widget tree, even one that is hidden there.
bool WebViewPage::isInWindow() const { return gtk_widget_get_root(GTK_WIDGET(m_view)) != nullptr; }

void WebViewPage::evaluateScript(const std::string& script, const ScriptWorld& world, ScriptCallback done)
{
    struct Call {
        // Weak, so a pending script does not keep the flag alive after its page.
        std::weak_ptr<bool> alive;
        ScriptCallback done;
    };
    auto* call = new Call{m_alive, std::move(done)};
    // The length -1 means the script ends at its first NUL. An empty world name becomes null,
    // which runs the script in the page's own world.
    webkit_web_view_evaluate_javascript(m_view, script.c_str(), -1, world.name.empty() ? nullptr : world.name.c_str(),
        nullptr, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Call> call(static_cast<Call*>(data));
            GError* error = nullptr;
            JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
            // Stays empty when the script throws, gives undefined or gives something JSON cannot
            // express, such as a function. `1 + 1` answers 2, and null answers a JSON null, which
            // is not the same as no answer.
            std::optional<nlohmann::json> answer;
            if (value) {
                if (!jsc_value_is_undefined(value)) {
                    char* text = jsc_value_to_json(value, 0);
                    if (text) {
                        // The `false` turns parse exceptions off, as none may escape through the C
                        // callback; bad text gives a discarded value instead.
                        auto parsed = nlohmann::json::parse(text, nullptr, false);
                        if (!parsed.is_discarded())
                            answer = std::move(parsed);
                        g_free(text);
                    }
                }
                g_object_unref(value);
            }
            g_clear_error(&error);
            // The view can outlive the page while the script is running, so this callback may come
            // after the destructor. In that case `done` is dropped without being called.
            auto alive = call->alive.lock();
            if (alive && *alive && call->done)
                call->done(std::move(answer));
        },
        call);
}

std::optional<PageSessionState> WebViewPage::sessionState() const
{
    WebKitWebViewSessionState* state = webkit_web_view_get_session_state(m_view);
    if (!state)
        return std::nullopt;
    GBytes* bytes = webkit_web_view_session_state_serialize(state);
    webkit_web_view_session_state_unref(state);
    if (!bytes)
        return std::nullopt;
    gsize size = 0;
    auto* data = static_cast<const std::uint8_t*>(g_bytes_get_data(bytes, &size));
    // Copied out, because the data belongs to `bytes`, which is released next.
    PageSessionState result{std::vector<std::uint8_t>(data, data + size)};
    g_bytes_unref(bytes);
    return result;
}

// Bytes the engine cannot decode leave the page as it was. A state with no current entry is
// restored but loads nothing.
void WebViewPage::restoreSessionState(const PageSessionState& state)
{
    GBytes* bytes = g_bytes_new(state.bytes.data(), state.bytes.size());
    WebKitWebViewSessionState* restored = webkit_web_view_session_state_new(bytes);
    g_bytes_unref(bytes);
    if (!restored)
        return;
    webkit_web_view_restore_session_state(m_view, restored);
    webkit_web_view_session_state_unref(restored);
    // Restoring only fills the list; going to its current entry loads it.
    if (auto* item = webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(m_view)))
        webkit_web_view_go_to_back_forward_list_item(m_view, item);
}

void WebViewPage::setZoom(double factor) { webkit_web_view_set_zoom_level(m_view, factor); }
void WebViewPage::setMuted(bool muted) { webkit_web_view_set_is_muted(m_view, muted); }

void WebViewPage::setCustomUserAgent(const std::optional<std::string>& userAgent)
{
    // The settings belong to this page alone, so other tabs keep their user agent.
    webkit_settings_set_user_agent(m_settings, userAgent ? userAgent->c_str() : m_defaultUserAgent.c_str());
}

void WebViewPage::pauseAllMedia(std::function<void()> done)
{
    // Reaches media in the main document only, not inside frames. `done` runs even if the script
    // fails, since the answer is ignored, but not if the page is destroyed first.
    evaluateScript("document.querySelectorAll('video,audio').forEach(m => m.pause()); true", ScriptWorld::page(),
        [done = std::move(done)](std::optional<nlohmann::json>) {
            if (done)
                done();
        });
}

// The size is ignored, and `done` is called before this returns.
void WebViewPage::snapshot(int, std::function<void(std::shared_ptr<PageImage>)> done)
{
    // Tab previews are drawn by the views that need them; this page offers none.
    if (done)
        done(nullptr);
}

void WebViewPage::focus() { gtk_widget_grab_focus(GTK_WIDGET(m_view)); }

WebViewPageFactory::WebViewPageFactory(CurrentRules rules)
    : m_rules(std::move(rules))
{
}

std::unique_ptr<Page> WebViewPageFactory::makePage(std::shared_ptr<WebsiteDataStore> store)
{
    // A null store, or one of another kind, gives no page, so callers have to check the result.
    auto* network = dynamic_cast<NetworkSessionStore*>(store.get());
    if (!network)
        return nullptr;
    // The rules are asked for anew with each page, so a list compiled later applies to pages made
    // after it. Without a rules function the page starts unfiltered.
    return std::make_unique<WebViewPage>(network->session(), m_rules ? m_rules() : nullptr);
}

// The widget still belongs to the page. A page of another implementation gives null.
Gtk::Widget* widgetForPage(Page& page)
{
    auto* p = dynamic_cast<WebViewPage*>(&page);
    return p ? p->widget() : nullptr;
}

} // namespace vimek
