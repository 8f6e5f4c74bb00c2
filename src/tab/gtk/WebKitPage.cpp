#include "tab/gtk/WebKitPage.h"

#include "tab/gtk/TexturePageImage.h"
#include "tab/gtk/WebKitPageInternal.h"
#include "tab/UserAgents.h"

#include <webkit/webkit.h>

#include <utility>

namespace vimek {

namespace {

// Copies every setting that can be changed after construction.
void copySettings(WebKitSettings* from, WebKitSettings* to)
{
    guint count = 0;
    GParamSpec** properties = g_object_class_list_properties(G_OBJECT_GET_CLASS(from), &count);
    for (guint i = 0; i < count; ++i) {
        GParamSpec* property = properties[i];
        if ((property->flags & G_PARAM_READWRITE) != G_PARAM_READWRITE || (property->flags & (G_PARAM_CONSTRUCT_ONLY | G_PARAM_DEPRECATED)))
            continue;
        GValue value = G_VALUE_INIT;
        g_value_init(&value, property->value_type);
        g_object_get_property(G_OBJECT(from), property->name, &value);
        g_object_set_property(G_OBJECT(to), property->name, &value);
        g_value_unset(&value);
    }
    g_free(properties);
}

} // namespace

void WebKitPage::Callbacks::notify(GObject*, GParamSpec* property, gpointer p)
{
    auto* page = static_cast<WebKitPage*>(p);
    std::string name = property->name;
    if (name == "title")
        page->titleChanged.emit();
    else if (name == "uri") {
        // Leaving the stand-in error page ends its borrowed address.
        const char* uri = webkit_web_view_get_uri(page->m_view);
        if (page->m_alternateFor && (!uri || std::string_view(uri) != alternateBase))
            page->m_alternateFor.reset();
        page->urlChanged.emit();
    }
    else if (name == "is-loading")
        page->loadingChanged.emit();
    else if (name == "estimated-load-progress")
        page->progressChanged.emit();
    else if (name == "is-playing-audio")
        page->playingAudioChanged.emit();
    else if (name == "camera-capture-state" || name == "microphone-capture-state")
        page->captureChanged.emit();
}

void WebKitPage::Callbacks::backForwardChanged(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer, gpointer p)
{
    static_cast<WebKitPage*>(p)->backForwardChanged.emit();
}

void WebKitPage::Callbacks::firstShown(GtkWidget* widget, gpointer p)
{
    auto* page = static_cast<WebKitPage*>(p);
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(firstShown), p);
    webkit_settings_set_hardware_acceleration_policy(
        page->m_settings, static_cast<WebKitHardwareAccelerationPolicy>(page->m_shownPolicy));
}

void WebKitPage::Callbacks::processTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer p)
{
    static_cast<WebKitPage*>(p)->contentProcessEnded.emit();
}

void WebKitPage::Callbacks::close(WebKitWebView*, gpointer p)
{
    static_cast<WebKitPage*>(p)->closeRequested.emit();
}

WebKitPage::WebKitPage(const WebKitPageOptions& options)
{
    construct(options, nullptr);
}

WebKitPage::WebKitPage(const WebKitPageOptions& options, WebKitPage& opener)
{
    construct(options, &opener);
}

void WebKitPage::construct(const WebKitPageOptions& options, WebKitPage* opener)
{
    m_options = options;
    if (m_options.contentFilter)
        webkit_user_content_filter_ref(m_options.contentFilter);
    m_content = webkit_user_content_manager_new();
    m_settings = webkit_settings_new();
    webkit_settings_set_enable_fullscreen(m_settings, TRUE);
    webkit_settings_set_media_playback_requires_user_gesture(m_settings, FALSE);
    // A view that is not on screen yet (the spare page, a preload, a tab opened behind the
    // current one) has nothing to composite, so it starts without GL and gets the engine's
    // own policy when it first appears; where GL is drawn on the CPU it never gets GL.
    m_shownPolicy = options.softwareRendering ? WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER
                                              : webkit_settings_get_hardware_acceleration_policy(m_settings);
    webkit_settings_set_hardware_acceleration_policy(m_settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_media_stream(m_settings, TRUE);
    if (opener) {
        m_committed = opener->m_committed;
        m_process = opener->m_process;
        copySettings(opener->m_settings, m_settings);
        m_customUserAgent = opener->m_customUserAgent;
        m_shownPolicy = opener->m_shownPolicy;
        webkit_settings_set_hardware_acceleration_policy(m_settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    }
    applyUserAgent();
    // A new window's page must live in its opener's process, where window.opener links the two.
    if (opener)
        m_view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", opener->m_view, "user-content-manager",
            m_content, "settings", m_settings, nullptr));
    else
        m_view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "network-session", options.session,
            "user-content-manager", m_content, "settings", m_settings, nullptr));
    g_object_ref_sink(m_view);
    m_cancellable = g_cancellable_new();
    if (options.bare)
        webkit_settings_set_enable_developer_extras(m_settings, TRUE);
    else
        installScripts(options);

    g_signal_connect(m_view, "load-changed", G_CALLBACK(Callbacks::loadChanged), this);
    g_signal_connect(m_view, "load-failed", G_CALLBACK(Callbacks::loadFailed), this);
    g_signal_connect(m_view, "load-failed-with-tls-errors", G_CALLBACK(Callbacks::tlsFailed), this);
    g_signal_connect(m_view, "decide-policy", G_CALLBACK(Callbacks::decidePolicy), this);
    g_signal_connect(m_view, "web-process-terminated", G_CALLBACK(Callbacks::processTerminated), this);
    if (m_shownPolicy != WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER)
        g_signal_connect(m_view, "map", G_CALLBACK(Callbacks::firstShown), this);
    g_signal_connect(m_view, "authenticate", G_CALLBACK(Callbacks::authenticate), this);
    g_signal_connect(m_view, "context-menu", G_CALLBACK(Callbacks::contextMenu), this);
    g_signal_connect(m_view, "script-dialog", G_CALLBACK(Callbacks::scriptDialog), this);
    g_signal_connect(m_view, "run-file-chooser", G_CALLBACK(Callbacks::runFileChooser), this);
    g_signal_connect(m_view, "permission-request", G_CALLBACK(Callbacks::permissionRequest), this);
    g_signal_connect(m_view, "create", G_CALLBACK(Callbacks::create), this);
    // Every press and key the user gives the view, before the engine takes it: the engine
    // says whether a new window comes from a gesture, not from which one.
    GtkEventController* inputs = gtk_event_controller_legacy_new();
    gtk_event_controller_set_propagation_phase(inputs, GTK_PHASE_CAPTURE);
    g_signal_connect(inputs, "event", G_CALLBACK(+[](GtkEventControllerLegacy*, GdkEvent* event, gpointer p) {
        switch (gdk_event_get_event_type(event)) {
        case GDK_BUTTON_PRESS:
        case GDK_KEY_PRESS:
        case GDK_TOUCH_BEGIN: ++static_cast<WebKitPage*>(p)->m_userInputs; break;
        default: break;
        }
        return FALSE;
    }), this);
    gtk_widget_add_controller(GTK_WIDGET(m_view), inputs);
    // The browser decides about every new window itself, with or without a gesture, so a
    // refused one can be told to the user rather than dropped by the engine unseen.
    webkit_settings_set_javascript_can_open_windows_automatically(m_settings, TRUE);
    g_signal_connect(m_view, "close", G_CALLBACK(Callbacks::close), this);
    // Lets the window's key routing find the page of a focused view.
    g_object_set_data(G_OBJECT(m_view), pageDataKey, this);
    for (const char* property : {"title", "uri", "is-loading", "estimated-load-progress", "is-playing-audio",
             "camera-capture-state", "microphone-capture-state"}) {
        std::string signal = std::string("notify::") + property;
        g_signal_connect(m_view, signal.c_str(), G_CALLBACK(Callbacks::notify), this);
    }
    g_signal_connect(webkit_web_view_get_back_forward_list(m_view), "changed", G_CALLBACK(Callbacks::backForwardChanged), this);
    if (!options.bare && !options.privateWindow)
        ordinaryPageMade().emit(*this);
}

sigc::signal<void(WebKitPage&)>& WebKitPage::ordinaryPageMade()
{
    static sigc::signal<void(WebKitPage&)> made;
    return made;
}

WebKitPage* WebKitPage::forView(WebKitWebView* view)
{
    return view ? static_cast<WebKitPage*>(g_object_get_data(G_OBJECT(view), pageDataKey)) : nullptr;
}

WebKitPage::~WebKitPage()
{
    m_newWindows.clear();
    m_alive.reset();
    g_object_set_data(G_OBJECT(m_view), pageDataKey, nullptr);
    g_cancellable_cancel(m_cancellable);
    g_signal_handlers_disconnect_by_data(m_view, this);
    g_signal_handlers_disconnect_by_data(webkit_web_view_get_back_forward_list(m_view), this);
    g_signal_handlers_disconnect_by_data(m_content, this);
    g_signal_handlers_disconnect_by_data(webkit_web_view_get_find_controller(m_view), this);
    // The window's other pages share the content manager: the current-match mark goes.
    if (auto* mark = std::exchange(m_findMark, nullptr)) {
        webkit_user_content_manager_remove_style_sheet(webkit_web_view_get_user_content_manager(m_view), mark);
        webkit_user_style_sheet_unref(mark);
    }
    webkit_web_view_stop_loading(m_view);
    // The web process goes with its page. Left to itself the engine keeps the process of a
    // closed view for a later page of the same site, so a tab put to sleep, or closed, would
    // go on holding its process's memory. Every view is made with a process of its own,
    // which only the new windows it opened share.
    if (m_process.use_count() == 1)
        webkit_web_view_terminate_web_process(m_view);
    GtkWidget* widget = GTK_WIDGET(m_view);
    if (GtkWidget* parent = gtk_widget_get_parent(widget)) {
        if (GTK_IS_BOX(parent))
            gtk_box_remove(GTK_BOX(parent), widget);
        else if (GTK_IS_WINDOW(parent))
            gtk_window_set_child(GTK_WINDOW(parent), nullptr);
        else
            gtk_widget_unparent(widget);
    }
    g_object_unref(m_view);
    g_object_unref(m_content);
    for (WebKitUserScript* script : m_pageScripts)
        webkit_user_script_unref(script);
    g_object_unref(m_settings);
    g_object_unref(m_cancellable);
    if (m_options.contentFilter)
        webkit_user_content_filter_unref(m_options.contentFilter);
}

GtkWidget* WebKitPage::widget() const
{
    return GTK_WIDGET(m_view);
}

std::string WebKitPage::url() const
{
    if (m_alternateFor)
        return *m_alternateFor;
    const char* uri = webkit_web_view_get_uri(m_view);
    return uri ? uri : "";
}

std::string WebKitPage::title() const
{
    const char* t = webkit_web_view_get_title(m_view);
    return t ? t : "";
}

bool WebKitPage::isLoading() const
{
    return webkit_web_view_is_loading(m_view);
}

double WebKitPage::estimatedProgress() const
{
    return webkit_web_view_get_estimated_load_progress(m_view);
}

bool WebKitPage::canGoBack() const
{
    return webkit_web_view_can_go_back(m_view);
}

bool WebKitPage::canGoForward() const
{
    return webkit_web_view_can_go_forward(m_view);
}

bool WebKitPage::isCapturing() const
{
    return webkit_web_view_get_camera_capture_state(m_view) == WEBKIT_MEDIA_CAPTURE_STATE_ACTIVE
        || webkit_web_view_get_microphone_capture_state(m_view) == WEBKIT_MEDIA_CAPTURE_STATE_ACTIVE;
}

bool WebKitPage::isPlayingAudio() const
{
    return webkit_web_view_is_playing_audio(m_view);
}

bool WebKitPage::isInWindow() const
{
    return gtk_widget_get_root(GTK_WIDGET(m_view)) != nullptr;
}

double WebKitPage::viewWidth() const
{
    return gtk_widget_get_width(GTK_WIDGET(m_view));
}

bool WebKitPage::isOnScreen() const
{
    auto* root = gtk_widget_get_root(GTK_WIDGET(m_view));
    if (!root || !GTK_IS_WINDOW(root) || !gtk_widget_get_mapped(GTK_WIDGET(m_view)) || viewWidth() <= 0)
        return false;
    // A minimised window says so through its surface's state; a desktop that doesn't tell
    // leaves a shown window counted as seen.
    if (auto* surface = gtk_native_get_surface(GTK_NATIVE(root)); surface && GDK_IS_TOPLEVEL(surface))
        return !(gdk_toplevel_get_state(GDK_TOPLEVEL(surface)) & GDK_TOPLEVEL_STATE_MINIMIZED);
    return true;
}

double WebKitPage::zoom() const
{
    return webkit_web_view_get_zoom_level(m_view);
}

void WebKitPage::setZoom(double factor)
{
    webkit_web_view_set_zoom_level(m_view, factor);
}

void WebKitPage::clearTooltip()
{
    // The engine sets the view's tooltip from what is under the pointer and leaves it until
    // the pointer moves; a new page must not keep the old one's.
    gtk_widget_set_tooltip_text(GTK_WIDGET(m_view), nullptr);
    gtk_widget_trigger_tooltip_query(GTK_WIDGET(m_view));
}

void WebKitPage::setMuted(bool muted)
{
    webkit_web_view_set_is_muted(m_view, muted);
}

void WebKitPage::applyUserAgent()
{
    if (m_customUserAgent) {
        webkit_settings_set_user_agent(m_settings, m_customUserAgent->c_str());
        return;
    }
    // The engine's standard text, read from settings of its own: these settings may hold a
    // custom text set before.
    static const std::string defaultUserAgent = [] {
        WebKitSettings* fresh = webkit_settings_new();
        std::string text = withApplicationDetails(webkit_settings_get_user_agent(fresh));
        g_object_unref(fresh);
        return text;
    }();
    webkit_settings_set_user_agent(m_settings, defaultUserAgent.c_str());
}

void WebKitPage::setCustomUserAgent(const std::optional<std::string>& userAgent)
{
    m_customUserAgent = userAgent && !userAgent->empty() ? userAgent : std::nullopt;
    applyUserAgent();
}

void WebKitPage::setJavaScriptEnabled(bool on)
{
    if (static_cast<bool>(webkit_settings_get_enable_javascript_markup(m_settings)) != on)
        webkit_settings_set_enable_javascript_markup(m_settings, on);
}

void WebKitPage::setAutoplayAllowed(bool allowed)
{
    if (static_cast<bool>(webkit_settings_get_media_playback_requires_user_gesture(m_settings)) == allowed)
        webkit_settings_set_media_playback_requires_user_gesture(m_settings, !allowed);
}

void WebKitPage::useMockCaptureDevices()
{
    webkit_settings_set_enable_mock_capture_devices(m_settings, TRUE);
}

void WebKitPage::snapshot(int, std::function<void(std::shared_ptr<PageImage>)> done)
{
    auto* callback = new std::function<void(std::shared_ptr<PageImage>)>(std::move(done));
    webkit_web_view_get_snapshot(m_view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, m_cancellable,
        [](GObject* source, GAsyncResult* result, gpointer p) {
            std::unique_ptr<std::function<void(std::shared_ptr<PageImage>)>> done(
                static_cast<std::function<void(std::shared_ptr<PageImage>)>*>(p));
            GError* error = nullptr;
            GdkTexture* texture = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
            bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
            g_clear_error(&error);
            if (cancelled)
                return;
            if (*done)
                (*done)(texture ? std::make_shared<TexturePageImage>(texture) : nullptr);
        },
        callback);
}

void WebKitPage::focus()
{
    gtk_widget_grab_focus(GTK_WIDGET(m_view));
}

} // namespace vimek
