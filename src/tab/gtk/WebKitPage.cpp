#include "tab/gtk/WebKitPage.h"

#include "tab/gtk/TexturePageImage.h"

#include "tab/PageScripts.h"

#include <jsc/jsc.h>

#include <algorithm>
#include <libsoup/soup.h>
#include <gtk/gtkunixprint.h>
#include <webkit/webkit.h>

#include <filesystem>
#include <utility>

namespace vimek {

namespace {

// A page's message is untrusted; one larger than this is dropped unread.
constexpr gsize maximumMessageBytes = 1 << 20;
// A script's result was asked for by the browser itself, and callers bound what their
// scripts give back (the agent's scripts measure their own values in the page). This only
// keeps a runaway value from taking the memory of the whole program.
constexpr gsize maximumScriptResultBytes = 16 << 20;

// Application details appended to the engine's own user agent.
constexpr const char* applicationName = "Version/26.0 Safari";
constexpr const char* applicationVersion = "605.1.15";

// `dropped` names what is logged when a value over the limit is dropped; none for a page's
// message, which a page could send over and over to fill the log.
std::optional<nlohmann::json> jsonOf(JSCValue* value, gsize maximumBytes, const char* dropped = nullptr)
{
    if (!value || jsc_value_is_undefined(value))
        return std::nullopt;
    char* text = jsc_value_to_json(value, 0);
    if (!text)
        return std::nullopt;
    std::optional<nlohmann::json> out;
    if (gsize length = strlen(text); length <= maximumBytes) {
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        if (!parsed.is_discarded())
            out = std::move(parsed);
    } else if (dropped) {
        g_warning("Dropped a %s of %" G_GSIZE_FORMAT " bytes, over the limit of %" G_GSIZE_FORMAT, dropped, length,
            maximumBytes);
    }
    g_free(text);
    return out;
}

struct AddressKey {
    std::string scheme, host, path, query;
    int port = -1;
    bool operator==(const AddressKey&) const = default;
};

std::optional<AddressKey> keyOf(const std::string& address)
{
    GUri* uri = g_uri_parse(address.c_str(), G_URI_FLAGS_ENCODED, nullptr);
    if (!uri)
        return std::nullopt;
    AddressKey key;
    char* scheme = g_ascii_strdown(g_uri_get_scheme(uri), -1);
    key.scheme = scheme;
    g_free(scheme);
    if (const char* h = g_uri_get_host(uri)) {
        char* lower = g_ascii_strdown(h, -1);
        key.host = lower;
        g_free(lower);
    }
    key.port = g_uri_get_port(uri);
    if (key.port == -1)
        key.port = key.scheme == "https" ? 443 : key.scheme == "http" ? 80 : -1;
    key.path = g_uri_get_path(uri);
    if (key.path.empty())
        key.path = "/";
    if (const char* q = g_uri_get_query(uri))
        key.query = q;
    g_uri_unref(uri);
    return key;
}

PageLoadFailure failureOf(const GError* error)
{
    if (!error)
        return PageLoadFailure::Other;
    if (error->domain == WEBKIT_NETWORK_ERROR && error->code == WEBKIT_NETWORK_ERROR_CANCELLED)
        return PageLoadFailure::Cancelled;
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
        return PageLoadFailure::Cancelled;
    if (error->domain == WEBKIT_POLICY_ERROR
        && (error->code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE
            || error->code == WEBKIT_POLICY_ERROR_CANNOT_USE_RESTRICTED_PORT))
        return error->code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE ? PageLoadFailure::Interrupted
                                                                                          : PageLoadFailure::Other;
    if (error->domain == WEBKIT_MEDIA_ERROR && error->code == WEBKIT_MEDIA_ERROR_WILL_HANDLE_LOAD)
        return PageLoadFailure::Interrupted;
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT))
        return PageLoadFailure::TimedOut;
    if (error->domain == G_TLS_ERROR)
        return PageLoadFailure::InsecureConnection;
    if (error->domain == G_IO_ERROR || error->domain == G_RESOLVER_ERROR)
        return PageLoadFailure::CannotConnect;
    return PageLoadFailure::Other;
}

NavigationType typeOf(WebKitNavigationType type)
{
    switch (type) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: return NavigationType::LinkActivated;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED: return NavigationType::FormSubmitted;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD: return NavigationType::BackForward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD: return NavigationType::Reload;
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED: return NavigationType::FormResubmitted;
    default: return NavigationType::Other;
    }
}

unsigned modifiersOf(guint mask)
{
    unsigned m = 0;
    if (mask & GDK_SHIFT_MASK)
        m |= KeyModifiers::Shift;
    if (mask & GDK_CONTROL_MASK)
        m |= KeyModifiers::Control;
    if (mask & GDK_ALT_MASK)
        m |= KeyModifiers::Alt;
    if (mask & GDK_SUPER_MASK)
        m |= KeyModifiers::Super;
    return m;
}

void decide(WebKitPolicyDecision* decision, PolicyVerdict verdict)
{
    switch (verdict) {
    case PolicyVerdict::Allow: webkit_policy_decision_use(decision); break;
    case PolicyVerdict::Cancel: webkit_policy_decision_ignore(decision); break;
    case PolicyVerdict::Download: webkit_policy_decision_download(decision); break;
    }
}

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

// Holds an engine request until it is answered; one never answered gets `unanswered`.
template <typename T>
struct Held {
    Held(T* r, void (*u)(T*), std::function<void(T*)> n)
        : request(r)
        , unref(u)
        , unanswered(std::move(n))
    {
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    T* request;
    void (*unref)(T*);
    std::function<void(T*)> unanswered;
    bool answered = false;
    ~Held()
    {
        if (!answered && unanswered)
            unanswered(request);
        unref(request);
    }
};

} // namespace

bool sameRequestAddress(const std::string& a, const std::string& b)
{
    auto ka = keyOf(a);
    auto kb = keyOf(b);
    return ka && kb && *ka == *kb;
}

struct WebKitPage::Callbacks {
    static void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer p)
    {
        auto* page = static_cast<WebKitPage*>(p);
        if (event == WEBKIT_LOAD_STARTED)
            page->m_loadFailed = false;
        else if (event == WEBKIT_LOAD_COMMITTED) {
            // A new document: the engine's find starts over there.
            page->m_findText.reset();
            page->m_browserRequested.reset();
            const char* uri = webkit_web_view_get_uri(page->m_view);
            page->m_committed = uri ? uri : "";
            page->committed.emit();
        }
        else if (event == WEBKIT_LOAD_FINISHED && !page->m_loadFailed)
            page->finished.emit();
    }

    static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, const char* uri, GError* error, gpointer p)
    {
        auto* page = static_cast<WebKitPage*>(p);
        page->m_loadFailed = true;
        PageLoadError e;
        e.kind = failureOf(error);
        if (uri && *uri)
            e.failingURL = std::string(uri);
        e.description = error && error->message ? error->message : "The page could not be loaded.";
        page->failedBeforeCommit.emit(e);
        // The browser shows its own page; the engine's would replace it.
        return TRUE;
    }

    static gboolean tlsFailed(WebKitWebView*, const char* uri, GTlsCertificate*, GTlsCertificateFlags, gpointer p)
    {
        auto* page = static_cast<WebKitPage*>(p);
        page->m_loadFailed = true;
        PageLoadError e;
        e.kind = PageLoadFailure::InsecureConnection;
        if (uri && *uri)
            e.failingURL = std::string(uri);
        e.description = "The site's certificate is not valid, so a secure connection could not be made.";
        page->failedBeforeCommit.emit(e);
        return TRUE;
    }

    static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer p)
    {
        auto* page = static_cast<WebKitPage*>(p);
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
            if (!page->responsePolicy)
                return FALSE;
            auto* rd = WEBKIT_RESPONSE_POLICY_DECISION(decision);
            WebKitURIResponse* response = webkit_response_policy_decision_get_response(rd);
            WebKitURIRequest* request = webkit_response_policy_decision_get_request(rd);
            NavigationResponse r;
            r.url = webkit_uri_response_get_uri(response);
            if (const char* m = webkit_uri_request_get_http_method(request))
                r.method = m;
            r.mainFrame = webkit_response_policy_decision_is_main_frame_main_resource(rd);
            r.canShowMimeType = webkit_response_policy_decision_is_mime_type_supported(rd);
            if (SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response))
                if (const char* d = soup_message_headers_get_one(headers, "Content-Disposition"))
                    r.contentDisposition = std::string(d);
            decide(decision, page->responsePolicy(r));
            return TRUE;
        }
        if (!page->navigationPolicy)
            return FALSE;
        auto* nd = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nd);
        WebKitURIRequest* request = webkit_navigation_action_get_request(action);
        NavigationRequest r;
        r.url = webkit_uri_request_get_uri(request);
        if (const char* m = webkit_uri_request_get_http_method(request))
            r.method = m;
        r.type = typeOf(webkit_navigation_action_get_navigation_type(action));
        r.modifiers = modifiersOf(webkit_navigation_action_get_modifiers(action));
        r.mouseButton = static_cast<int>(webkit_navigation_action_get_mouse_button(action));
        r.userGesture = webkit_navigation_action_is_user_gesture(action);
        r.redirect = webkit_navigation_action_is_redirect(action);
        // The action says nothing of its frame; the policy tells a main-frame link click by
        // the page script's report of it (NavigationPolicy::frameOf).
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            r.frame = FrameTarget::NewWindow;
        } else if (page->m_expectedMainFrame && !r.redirect && sameRequestAddress(*page->m_expectedMainFrame, r.url)) {
            r.frame = FrameTarget::MainFrame;
            page->m_expectedMainFrame.reset();
        }
        g_object_ref(decision);
        auto answered = std::make_shared<bool>(false);
        page->navigationPolicy(r, [decision, answered](PolicyVerdict verdict) {
            if (*answered)
                return;
            *answered = true;
            decide(decision, verdict);
            g_object_unref(decision);
        });
        return TRUE;
    }

    static void scriptMessage(WebKitUserContentManager*, JSCValue* value, gpointer p)
    {
        auto* page = static_cast<WebKitPage*>(p);
        if (auto body = jsonOf(value, maximumMessageBytes))
            page->scriptMessage.emit(linksHandlerName, *body);
    }

    static void writingMessage(WebKitUserContentManager*, JSCValue* value, gpointer p)
    {
        auto* page = static_cast<WebKitPage*>(p);
        if (auto body = jsonOf(value, maximumMessageBytes))
            page->scriptMessage.emit(writingHandlerName, *body);
    }

    static void passwordMessage(WebKitUserContentManager*, JSCValue* value, gpointer p)
    {
        auto* page = static_cast<WebKitPage*>(p);
        if (auto body = jsonOf(value, maximumMessageBytes))
            page->scriptMessage.emit(passwordsHandlerName, *body);
    }

    static gboolean notifyMessage(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer p)
    {
        return replyingMessage(static_cast<WebKitPage*>(p), notifyHandlerName, value, reply);
    }
    static gboolean pageBridgeMessage(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer p)
    {
        return replyingMessage(static_cast<WebKitPage*>(p), pageBridgeHandlerName, value, reply);
    }
    static gboolean replyingMessage(WebKitPage* page, const char* handler, JSCValue* value, WebKitScriptMessageReply* reply)
    {
        webkit_script_message_reply_ref(reply);
        auto held = std::make_shared<Held<WebKitScriptMessageReply>>(reply, webkit_script_message_reply_unref,
            [](WebKitScriptMessageReply* r) { webkit_script_message_reply_return_error_message(r, "no tab"); });
        auto context = std::shared_ptr<JSCContext>(JSC_CONTEXT(g_object_ref(jsc_value_get_context(value))), g_object_unref);
        Page::ScriptReply answer = [held, context](std::optional<nlohmann::json> result, std::optional<std::string> error) {
            if (held->answered)
                return;
            held->answered = true;
            if (error) {
                webkit_script_message_reply_return_error_message(held->request, error->c_str());
                return;
            }
            JSCValue* out = result ? jsc_value_new_from_json(context.get(), result->dump().c_str())
                                   : jsc_value_new_undefined(context.get());
            webkit_script_message_reply_return_value(held->request, out);
            g_object_unref(out);
        };
        auto body = jsonOf(value, maximumMessageBytes);
        if (!body || page->scriptMessageWithReply.empty()) {
            answer(std::nullopt, std::string(body ? "no tab" : "bad message"));
            return TRUE;
        }
        page->scriptMessageWithReply.emit(handler, *body, answer);
        return TRUE;
    }

    static void notify(GObject*, GParamSpec* property, gpointer p)
    {
        auto* page = static_cast<WebKitPage*>(p);
        std::string name = property->name;
        if (name == "title")
            page->titleChanged.emit();
        else if (name == "uri")
            page->urlChanged.emit();
        else if (name == "is-loading")
            page->loadingChanged.emit();
        else if (name == "estimated-load-progress")
            page->progressChanged.emit();
        else if (name == "is-playing-audio")
            page->playingAudioChanged.emit();
        else if (name == "camera-capture-state" || name == "microphone-capture-state")
            page->captureChanged.emit();
    }

    static void backForwardChanged(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer, gpointer p)
    {
        static_cast<WebKitPage*>(p)->backForwardChanged.emit();
    }

    static gboolean authenticate(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer p)
    {
        auto* page = static_cast<WebKitPage*>(p);
        WebKitAuthenticationScheme scheme = webkit_authentication_request_get_scheme(request);
        // Only a site's own name-and-password question goes to the user; proxies, client
        // certificates and the like keep the engine's handling.
        if (webkit_authentication_request_is_for_proxy(request)
            || (scheme != WEBKIT_AUTHENTICATION_SCHEME_HTTP_BASIC && scheme != WEBKIT_AUTHENTICATION_SCHEME_HTTP_DIGEST)
            || page->signInRequested.empty())
            return FALSE;
        // The request is held until the user answers, however late, and answered once.
        g_object_ref(request);
        auto held = std::shared_ptr<WebKitAuthenticationRequest>(request, [](WebKitAuthenticationRequest* r) { g_object_unref(r); });
        auto answered = std::make_shared<bool>(false);
        SignInChallenge challenge;
        const char* host = webkit_authentication_request_get_host(request);
        challenge.host = host ? host : "";
        if (WebKitSecurityOrigin* origin = webkit_authentication_request_get_security_origin(request)) {
            if (g_strcmp0(webkit_security_origin_get_protocol(origin), "https") == 0)
                challenge.connection = SignInConnection::Encrypted;
            webkit_security_origin_unref(origin);
        }
        challenge.answer = [held, answered](std::optional<std::pair<std::string, std::string>> login) {
            if (*answered)
                return;
            *answered = true;
            if (!login) {
                webkit_authentication_request_cancel(held.get());
                return;
            }
            WebKitCredential* credential = webkit_credential_new(
                login->first.c_str(), login->second.c_str(), WEBKIT_CREDENTIAL_PERSISTENCE_FOR_SESSION);
            webkit_authentication_request_authenticate(held.get(), credential);
            webkit_credential_free(credential);
        };
        page->signInRequested.emit(challenge);
        return TRUE;
    }

    static gboolean contextMenu(WebKitWebView*, WebKitContextMenu* menu, WebKitHitTestResult* hit, gpointer p)
    {
        auto* page = static_cast<WebKitPage*>(p);
        if (!page->contextMenu)
            return FALSE;
        PageMenuFacts facts;
        std::vector<WebKitContextMenuItem*> items;
        for (GList* l = webkit_context_menu_get_items(menu); l; l = l->next) {
            auto* item = WEBKIT_CONTEXT_MENU_ITEM(l->data);
            items.push_back(WEBKIT_CONTEXT_MENU_ITEM(g_object_ref(item)));
            if (webkit_context_menu_item_is_separator(item)) {
                facts.engineItems.push_back(EngineMenuItem::Separator);
                continue;
            }
            switch (webkit_context_menu_item_get_stock_action(item)) {
            case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW: facts.engineItems.push_back(EngineMenuItem::OpenLinkInNewWindow); break;
            case WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW: facts.engineItems.push_back(EngineMenuItem::OpenImageInNewWindow); break;
            case WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW:
            case WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW:
            case WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW:
                facts.engineItems.push_back(EngineMenuItem::OpenOtherInNewWindow);
                break;
            case WEBKIT_CONTEXT_MENU_ACTION_COPY: facts.engineItems.push_back(EngineMenuItem::Copy); break;
            default: facts.engineItems.push_back(EngineMenuItem::Other); break;
            }
        }
        // The engine's own hit test says which link the pointer is on, in any frame.
        if (webkit_hit_test_result_context_is_link(hit))
            if (const char* link = webkit_hit_test_result_get_link_uri(hit); link && *link)
                facts.link = std::string(link);
        auto entries = page->contextMenu(facts);
        webkit_context_menu_remove_all(menu);
        page->fillMenu(menu, entries, items);
        for (auto* item : items)
            g_object_unref(item);
        return FALSE;
    }

    static void firstShown(GtkWidget* widget, gpointer p)
    {
        auto* page = static_cast<WebKitPage*>(p);
        g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(firstShown), p);
        webkit_settings_set_hardware_acceleration_policy(
            page->m_settings, static_cast<WebKitHardwareAccelerationPolicy>(page->m_shownPolicy));
    }

    static void processTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer p)
    {
        static_cast<WebKitPage*>(p)->contentProcessEnded.emit();
    }

    static gboolean scriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer p)
    {
        auto* page = static_cast<WebKitPage*>(p);
        auto type = webkit_script_dialog_get_dialog_type(dialog);
        // Leaving a page keeps the engine's own question.
        if (type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM)
            return FALSE;
        // Unheard, the dialog closes at once: confirm false, prompt none.
        if (page->scriptDialogRequested.empty())
            return TRUE;
        webkit_script_dialog_ref(dialog);
        auto held = std::make_shared<Held<WebKitScriptDialog>>(dialog, webkit_script_dialog_unref,
            [](WebKitScriptDialog* d) { webkit_script_dialog_close(d); });
        ScriptDialogRequest request;
        request.kind = type == WEBKIT_SCRIPT_DIALOG_CONFIRM ? ScriptDialogKind::Confirm
            : type == WEBKIT_SCRIPT_DIALOG_PROMPT          ? ScriptDialogKind::Prompt
                                                           : ScriptDialogKind::Alert;
        if (const char* m = webkit_script_dialog_get_message(dialog))
            request.message = m;
        if (type == WEBKIT_SCRIPT_DIALOG_PROMPT)
            if (const char* d = webkit_script_dialog_prompt_get_default_text(dialog))
                request.defaultText = d;
        // An answer given inside this signal is the engine's as the handler returns; a
        // later one closes the dialog itself.
        auto inSignal = std::make_shared<bool>(true);
        request.answer = [held, type, inSignal](bool ok, std::optional<std::string> text) {
            if (held->answered)
                return;
            held->answered = true;
            if (type == WEBKIT_SCRIPT_DIALOG_CONFIRM)
                webkit_script_dialog_confirm_set_confirmed(held->request, ok);
            else if (type == WEBKIT_SCRIPT_DIALOG_PROMPT && ok && text)
                webkit_script_dialog_prompt_set_text(held->request, text->c_str());
            if (!*inSignal)
                webkit_script_dialog_close(held->request);
        };
        page->scriptDialogRequested.emit(request);
        *inSignal = false;
        return TRUE;
    }

    static gboolean runFileChooser(WebKitWebView*, WebKitFileChooserRequest* chooser, gpointer p)
    {
        auto* page = static_cast<WebKitPage*>(p);
        if (page->fileChooserRequested.empty()) {
            webkit_file_chooser_request_cancel(chooser);
            return TRUE;
        }
        g_object_ref(chooser);
        auto held = std::make_shared<Held<WebKitFileChooserRequest>>(chooser,
            [](WebKitFileChooserRequest* r) { g_object_unref(r); },
            [](WebKitFileChooserRequest* r) { webkit_file_chooser_request_cancel(r); });
        FileChooserRequest request;
        request.multiple = webkit_file_chooser_request_get_select_multiple(chooser);
        request.answer = [held, multiple = request.multiple](std::optional<std::vector<std::string>> paths) {
            if (held->answered)
                return;
            held->answered = true;
            if (!paths || paths->empty()) {
                webkit_file_chooser_request_cancel(held->request);
                return;
            }
            std::vector<const char*> files;
            for (const auto& path : *paths) {
                files.push_back(path.c_str());
                if (!multiple)
                    break;
            }
            files.push_back(nullptr);
            webkit_file_chooser_request_select_files(held->request, files.data());
        };
        page->fileChooserRequested.emit(request);
        return TRUE;
    }

    static gboolean permissionRequest(WebKitWebView*, WebKitPermissionRequest* permission, gpointer p)
    {
        auto* page = static_cast<WebKitPage*>(p);
        PermissionRequest request;
        if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(permission)) {
            auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(permission);
            bool audio = webkit_user_media_permission_is_for_audio_device(media);
            bool video = webkit_user_media_permission_is_for_video_device(media);
            if (webkit_user_media_permission_is_for_display_device(media))
                request.kind = PermissionRequestKind::Other;
            else if (audio && video)
                request.kind = PermissionRequestKind::CameraAndMicrophone;
            else if (video)
                request.kind = PermissionRequestKind::Camera;
            else if (audio)
                request.kind = PermissionRequestKind::Microphone;
        } else if (WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(permission)) {
            request.kind = PermissionRequestKind::Location;
        } else if (WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(permission)) {
            request.kind = PermissionRequestKind::Notifications;
        }
        if (page->permissionRequested.empty()) {
            webkit_permission_request_deny(permission);
            return TRUE;
        }
        g_object_ref(permission);
        auto held = std::make_shared<Held<WebKitPermissionRequest>>(permission,
            [](WebKitPermissionRequest* r) { g_object_unref(r); },
            [](WebKitPermissionRequest* r) { webkit_permission_request_deny(r); });
        request.answer = [held](bool allow) {
            if (held->answered)
                return;
            held->answered = true;
            if (allow)
                webkit_permission_request_allow(held->request);
            else
                webkit_permission_request_deny(held->request);
        };
        page->permissionRequested.emit(request);
        return TRUE;
    }

    static GtkWidget* create(WebKitWebView*, WebKitNavigationAction* action, gpointer p)
    {
        auto* page = static_cast<WebKitPage*>(p);
        NewWindowRequest request;
        if (WebKitURIRequest* r = webkit_navigation_action_get_request(action))
            if (const char* uri = webkit_uri_request_get_uri(r))
                request.url = uri;
        request.modifiers = modifiersOf(webkit_navigation_action_get_modifiers(action));
        if (!page->allowNewWindow || !page->allowNewWindow(request))
            return nullptr;
        auto made = std::make_unique<WebKitPage>(page->m_options, *page);
        made->m_newWindowRequest = request;
        g_signal_connect(made->m_view, "ready-to-show", G_CALLBACK(readyToShow), page);
        GtkWidget* widget = made->widget();
        page->m_newWindows.push_back(std::move(made));
        return widget;
    }

    static void readyToShow(WebKitWebView* view, gpointer p)
    {
        auto* opener = static_cast<WebKitPage*>(p);
        g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(readyToShow), p);
        auto it = std::find_if(opener->m_newWindows.begin(), opener->m_newWindows.end(),
            [view](const auto& made) { return made->m_view == view; });
        if (it == opener->m_newWindows.end())
            return;
        std::unique_ptr<Page> made = std::move(*it);
        opener->m_newWindows.erase(it);
        auto* ready = static_cast<WebKitPage*>(made.get());
        NewWindowRequest request = ready->m_newWindowRequest.value_or(NewWindowRequest{});
        NewWindowFeatures features;
        GdkRectangle geometry{0, 0, 0, 0};
        webkit_window_properties_get_geometry(webkit_web_view_get_window_properties(view), &geometry);
        // The engine fills a dimension the page left out with the size of its opener's
        // window (its surface, shadows included): only one that differs was asked for.
        int openerWidth = gtk_widget_get_width(GTK_WIDGET(opener->m_view));
        int openerHeight = gtk_widget_get_height(GTK_WIDGET(opener->m_view));
        if (GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(opener->m_view)))
            if (GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(root))) {
                openerWidth = gdk_surface_get_width(surface);
                openerHeight = gdk_surface_get_height(surface);
            }
        if (geometry.width > 0 && geometry.width != openerWidth)
            features.width = geometry.width;
        if (geometry.height > 0 && geometry.height != openerHeight)
            features.height = geometry.height;
        if (opener->newWindowReady) {
            opener->newWindowReady(std::move(made), request, features);
            return;
        }
        // Nobody takes it any more (the tab went to sleep meanwhile): it goes, after the
        // engine's signal is over.
        g_idle_add_once([](gpointer data) { delete static_cast<Page*>(data); }, made.release());
    }

    static void close(WebKitWebView*, gpointer p)
    {
        static_cast<WebKitPage*>(p)->closeRequested.emit();
    }
};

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

void WebKitPage::installScripts(const WebKitPageOptions& options)
{
    // The handler lives in the browser's own world: the page's scripts cannot post to it,
    // and this manager belongs to this view alone, so every message comes from this page.
    webkit_user_content_manager_register_script_message_handler(m_content, linksHandlerName, linksWorldName);
    std::string signal = std::string("script-message-received::") + linksHandlerName;
    g_signal_connect(m_content, signal.c_str(), G_CALLBACK(Callbacks::scriptMessage), this);
    for (const std::string* source : {&pagescripts::linkHover(), &pagescripts::compatDetector()}) {
        WebKitUserScript* script = webkit_user_script_new_for_world(source->c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, linksWorldName, nullptr, nullptr);
        webkit_user_content_manager_add_script(m_content, script);
        webkit_user_script_unref(script);
    }
    webkit_user_content_manager_register_script_message_handler(m_content, passwordsHandlerName, passwordsWorldName);
    std::string passwordSignal = std::string("script-message-received::") + passwordsHandlerName;
    g_signal_connect(m_content, passwordSignal.c_str(), G_CALLBACK(Callbacks::passwordMessage), this);
    for (const char* name : {notifyHandlerName, pageBridgeHandlerName}) {
        webkit_user_content_manager_register_script_message_handler_with_reply(
            m_content, name, std::string_view(name) == notifyHandlerName ? notifyWorldName : trackersWorldName);
        std::string replied = std::string("script-message-with-reply-received::") + name;
        g_signal_connect(m_content, replied.c_str(),
            std::string_view(name) == notifyHandlerName ? G_CALLBACK(Callbacks::notifyMessage) : G_CALLBACK(Callbacks::pageBridgeMessage),
            this);
    }
    struct Injected {
        const std::string* source;
        WebKitUserContentInjectedFrames frames;
        const char* world;
    };
    std::vector<Injected> atStart = {
        {&pagescripts::notifyRelay(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, notifyWorldName},
        {&pagescripts::relayClient(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, nullptr},
        {&pagescripts::locationGuard(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, nullptr},
        {&pagescripts::passwordFields(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, passwordsWorldName},
        // The hosts every frame loads from, for the privacy report, through the bridge.
        {&pagescripts::trackerReport(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, trackersWorldName},
    };
    if (!options.privateWindow)
        atStart.push_back({&pagescripts::notificationShim(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, nullptr});
    for (const auto& injected : atStart) {
        WebKitUserScript* script = injected.world
            ? webkit_user_script_new_for_world(injected.source->c_str(), injected.frames,
                  WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, injected.world, nullptr, nullptr)
            : webkit_user_script_new(injected.source->c_str(), injected.frames, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                  nullptr, nullptr);
        webkit_user_content_manager_add_script(m_content, script);
        webkit_user_script_unref(script);
    }
    if (options.contentFilter)
        webkit_user_content_manager_add_filter(m_content, options.contentFilter);
    if (!options.writingScript.empty() && installWritingScript(m_content, options.writingScript)) {
        std::string writing = std::string("script-message-received::") + writingHandlerName;
        g_signal_connect(m_content, writing.c_str(), G_CALLBACK(Callbacks::writingMessage), this);
    }
}

bool installWritingScript(WebKitUserContentManager* content, const std::string& source)
{
    static constexpr const char* installed = "vimek-writing-script";
    if (g_object_get_data(G_OBJECT(content), installed))
        return false;
    if (!webkit_user_content_manager_register_script_message_handler(content, writingHandlerName, agentWorldName))
        return false;
    g_object_set_data(G_OBJECT(content), installed, GINT_TO_POINTER(1));
    WebKitUserScript* script = webkit_user_script_new_for_world(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, agentWorldName, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
    return true;
}

void WebKitPage::fillMenu(WebKitContextMenu* menu, const std::vector<PageMenuEntry>& entries,
    const std::vector<WebKitContextMenuItem*>& engineItems)
{
    for (const auto& entry : entries) {
        switch (entry.kind) {
        case PageMenuEntry::Kind::Separator:
            webkit_context_menu_append(menu, webkit_context_menu_item_new_separator());
            break;
        case PageMenuEntry::Kind::Engine: {
            if (entry.engineIndex >= engineItems.size())
                break;
            WebKitContextMenuItem* item = engineItems[entry.engineIndex];
            if (!entry.title.empty())
                item = webkit_context_menu_item_new_from_stock_action_with_label(
                    webkit_context_menu_item_get_stock_action(item), entry.title.c_str());
            webkit_context_menu_append(menu, item);
            break;
        }
        case PageMenuEntry::Kind::Action: {
            GSimpleAction* action = g_simple_action_new("vimek-page-menu", nullptr);
            // The menu may outlive the page; a chosen item then does nothing.
            struct Chosen {
                std::weak_ptr<int> alive;
                WebKitPage* page;
                PageMenuEntry entry;
            };
            g_signal_connect_data(action, "activate", G_CALLBACK(+[](GSimpleAction*, GVariant*, gpointer data) {
                auto* chosen = static_cast<Chosen*>(data);
                if (chosen->alive.lock())
                    chosen->page->contextMenuChosen.emit(chosen->entry);
            }), new Chosen{m_alive, this, entry}, [](gpointer data, GClosure*) { delete static_cast<Chosen*>(data); },
                GConnectFlags(0));
            webkit_context_menu_append(menu, webkit_context_menu_item_new_from_gaction(G_ACTION(action), entry.title.c_str(), nullptr));
            g_object_unref(action);
            break;
        }
        case PageMenuEntry::Kind::Submenu: {
            WebKitContextMenu* submenu = webkit_context_menu_new();
            fillMenu(submenu, entry.children, engineItems);
            webkit_context_menu_append(menu, webkit_context_menu_item_new_with_submenu(entry.title.c_str(), submenu));
            break;
        }
        }
    }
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
    g_object_unref(m_settings);
    g_object_unref(m_cancellable);
    if (m_options.contentFilter)
        webkit_user_content_filter_unref(m_options.contentFilter);
}

GtkWidget* WebKitPage::widget() const
{
    return GTK_WIDGET(m_view);
}

void WebKitPage::loadURL(const std::string& url)
{
    m_expectedMainFrame = url;
    m_browserRequested = url;
    webkit_web_view_load_uri(m_view, url.c_str());
}

void WebKitPage::loadHTML(const std::string& html)
{
    m_expectedMainFrame.reset();
    webkit_web_view_load_html(m_view, html.c_str(), nullptr);
}

void WebKitPage::loadAlternateHTML(const std::string& html, const std::string& forURL)
{
    m_expectedMainFrame.reset();
    webkit_web_view_load_alternate_html(m_view, html.c_str(), forURL.c_str(), nullptr);
}

void WebKitPage::reload()
{
    webkit_web_view_reload(m_view);
}
void WebKitPage::reloadBypassingCache()
{
    webkit_web_view_reload_bypass_cache(m_view);
}
void WebKitPage::stopLoading()
{
    webkit_web_view_stop_loading(m_view);
}
void WebKitPage::goBack()
{
    // The user's own step through the history, as an address the browser opened.
    if (WebKitBackForwardListItem* item = webkit_back_forward_list_get_back_item(webkit_web_view_get_back_forward_list(m_view)))
        m_browserRequested = webkit_back_forward_list_item_get_uri(item);
    webkit_web_view_go_back(m_view);
}
void WebKitPage::goForward()
{
    if (WebKitBackForwardListItem* item = webkit_back_forward_list_get_forward_item(webkit_web_view_get_back_forward_list(m_view)))
        m_browserRequested = webkit_back_forward_list_item_get_uri(item);
    webkit_web_view_go_forward(m_view);
}

std::string WebKitPage::url() const
{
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

namespace {

// Hands a finished script's value to its callback, which owns `p`; a page that is gone
// (the call was cancelled) never calls back.
template<typename Finish>
void deliverScriptResult(GObject* source, GAsyncResult* result, gpointer p, Finish finish)
{
    std::unique_ptr<Page::ScriptCallback> done(static_cast<Page::ScriptCallback*>(p));
    GError* error = nullptr;
    JSCValue* value = finish(WEBKIT_WEB_VIEW(source), result, &error);
    bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    g_clear_error(&error);
    std::optional<nlohmann::json> answer;
    if (value) {
        answer = jsonOf(value, maximumScriptResultBytes, "script result");
        g_object_unref(value);
    }
    if (!cancelled && *done)
        (*done)(std::move(answer));
}

} // namespace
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

void WebKitPage::evaluateScript(const std::string& script, const ScriptWorld& world, ScriptCallback done)
{
    webkit_web_view_evaluate_javascript(m_view, script.c_str(), static_cast<gssize>(script.size()),
        world.name.empty() ? nullptr : world.name.c_str(), nullptr, m_cancellable,
        [](GObject* source, GAsyncResult* result, gpointer p) {
            deliverScriptResult(source, result, p, webkit_web_view_evaluate_javascript_finish);
        },
        new ScriptCallback(std::move(done)));
}

void WebKitPage::callAsyncFunction(const std::string& body, const ScriptWorld& world, ScriptCallback done)
{
    webkit_web_view_call_async_javascript_function(m_view, body.c_str(), static_cast<gssize>(body.size()), nullptr,
        world.name.empty() ? nullptr : world.name.c_str(), nullptr, m_cancellable,
        [](GObject* source, GAsyncResult* result, gpointer p) {
            deliverScriptResult(source, result, p, webkit_web_view_call_async_javascript_function_finish);
        },
        new ScriptCallback(std::move(done)));
}

std::optional<PageSessionState> WebKitPage::sessionState() const
{
    WebKitWebViewSessionState* state = webkit_web_view_get_session_state(m_view);
    if (!state)
        return std::nullopt;
    GBytes* bytes = webkit_web_view_session_state_serialize(state);
    webkit_web_view_session_state_unref(state);
    if (!bytes)
        return std::nullopt;
    gsize size = 0;
    auto data = static_cast<const std::uint8_t*>(g_bytes_get_data(bytes, &size));
    PageSessionState out{std::vector<std::uint8_t>(data, data + size)};
    g_bytes_unref(bytes);
    return out;
}

void WebKitPage::restoreSessionState(const PageSessionState& saved)
{
    GBytes* bytes = g_bytes_new(saved.bytes.data(), saved.bytes.size());
    WebKitWebViewSessionState* state = webkit_web_view_session_state_new(bytes);
    g_bytes_unref(bytes);
    if (!state)
        return;
    webkit_web_view_restore_session_state(m_view, state);
    webkit_web_view_session_state_unref(state);
    // Restoring only brings the list back; going to its current entry loads it.
    WebKitBackForwardList* list = webkit_web_view_get_back_forward_list(m_view);
    if (WebKitBackForwardListItem* current = webkit_back_forward_list_get_current_item(list)) {
        m_expectedMainFrame = webkit_back_forward_list_item_get_uri(current);
        m_browserRequested = m_expectedMainFrame;
        webkit_web_view_go_to_back_forward_list_item(m_view, current);
    }
}

void WebKitPage::printToPDF(const std::string& path, std::function<void(std::optional<std::string> error)> done)
{
    struct Printing {
        std::function<void(std::optional<std::string>)> done;
        std::optional<std::string> error;
    };
    WebKitPrintOperation* operation = webkit_print_operation_new(m_view);
    GtkPrintSettings* settings = gtk_print_settings_new();
    // GTK's own file printer writes the pages without a dialog.
    gtk_print_settings_set_printer(settings, "Print to File");
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    g_free(uri);
    webkit_print_operation_set_print_settings(operation, settings);
    g_object_unref(settings);
    auto* printing = new Printing{std::move(done), std::nullopt};
    g_signal_connect(operation, "failed", G_CALLBACK(+[](WebKitPrintOperation*, GError* error, gpointer data) {
        static_cast<Printing*>(data)->error = error && error->message ? error->message : "the page could not be printed";
    }), printing);
    g_signal_connect(operation, "finished", G_CALLBACK(+[](WebKitPrintOperation* op, gpointer data) {
        auto* p = static_cast<Printing*>(data);
        auto callback = std::move(p->done);
        auto error = std::move(p->error);
        delete p;
        g_object_unref(op);
        if (callback)
            callback(std::move(error));
    }), printing);
    webkit_print_operation_print(operation);
}

void WebKitPage::saveArchive(const std::string& path, std::function<void(std::optional<std::string> error)> done)
{
    auto* callback = new std::function<void(std::optional<std::string>)>(std::move(done));
    GFile* file = g_file_new_for_path(path.c_str());
    webkit_web_view_save_to_file(m_view, file, WEBKIT_SAVE_MODE_MHTML, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer p) {
            std::unique_ptr<std::function<void(std::optional<std::string>)>> done(
                static_cast<std::function<void(std::optional<std::string>)>*>(p));
            GError* error = nullptr;
            std::optional<std::string> reason;
            if (!webkit_web_view_save_to_file_finish(WEBKIT_WEB_VIEW(source), result, &error))
                reason = error && error->message ? error->message : "the page could not be saved";
            g_clear_error(&error);
            if (*done)
                (*done)(std::move(reason));
        },
        callback);
    g_object_unref(file);
}

void WebKitPage::print(const std::string& fileName)
{
    // One set of print settings for the whole program, as the user left them last time.
    static GtkPrintSettings* lastSettings = nullptr;
    static GtkPageSetup* lastPageSetup = nullptr;
    GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(m_view));
    if (!root || !GTK_IS_WINDOW(root))
        return;
    // The desktop's print dialog, answered later: a dialog that ran its own loop would hold
    // the browser there, and a quit or a log-out meanwhile would never finish.
    GtkWidget* dialog = gtk_print_unix_dialog_new("Print", GTK_WINDOW(root));
    auto* unix = GTK_PRINT_UNIX_DIALOG(dialog);
    gtk_print_unix_dialog_set_embed_page_setup(unix, TRUE);
    gtk_print_unix_dialog_set_manual_capabilities(unix,
        static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_PAGE_SET | GTK_PRINT_CAPABILITY_COPIES
            | GTK_PRINT_CAPABILITY_COLLATE | GTK_PRINT_CAPABILITY_REVERSE | GTK_PRINT_CAPABILITY_SCALE
            | GTK_PRINT_CAPABILITY_GENERATE_PDF | GTK_PRINT_CAPABILITY_GENERATE_PS | GTK_PRINT_CAPABILITY_NUMBER_UP
            | GTK_PRINT_CAPABILITY_NUMBER_UP_LAYOUT));
    // The printer and its options as last time; a print to a file goes beside the saved pages.
    GtkPrintSettings* settings = lastSettings ? gtk_print_settings_copy(lastSettings) : gtk_print_settings_new();
    // The dialog's file printer names its file by folder and name without the extension.
    const std::filesystem::path file(fileName);
    if (gchar* uri = g_filename_to_uri(fileName.c_str(), nullptr, nullptr)) {
        gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
        g_free(uri);
    }
    if (gchar* folder = g_filename_to_uri(file.parent_path().c_str(), nullptr, nullptr)) {
        gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_DIR, folder);
        g_free(folder);
    }
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_BASENAME, file.stem().c_str());
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gtk_print_unix_dialog_set_settings(unix, settings);
    g_object_unref(settings);
    if (lastPageSetup)
        gtk_print_unix_dialog_set_page_setup(unix, lastPageSetup);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    // The dialog holds the view: the tab may close while the user chooses.
    g_signal_connect_data(dialog, "response", G_CALLBACK(+[](GtkDialog* d, int response, gpointer view) {
        auto* unix = GTK_PRINT_UNIX_DIALOG(d);
        if (response == GTK_RESPONSE_OK) {
            GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(unix);
            if (GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(unix))
                gtk_print_settings_set_printer(settings, gtk_printer_get_name(printer));
            GtkPageSetup* setup = gtk_page_setup_copy(gtk_print_unix_dialog_get_page_setup(unix));
            WebKitPrintOperation* operation = webkit_print_operation_new(WEBKIT_WEB_VIEW(view));
            webkit_print_operation_set_print_settings(operation, settings);
            webkit_print_operation_set_page_setup(operation, setup);
            g_signal_connect(operation, "finished", G_CALLBACK(+[](WebKitPrintOperation* op, gpointer) {
                g_object_unref(op);
            }), nullptr);
            webkit_print_operation_print(operation);
            if (lastSettings)
                g_object_unref(lastSettings);
            lastSettings = settings;
            if (lastPageSetup)
                g_object_unref(lastPageSetup);
            lastPageSetup = setup;
        }
        gtk_window_destroy(GTK_WINDOW(d));
    }), g_object_ref(m_view), [](gpointer view, GClosure*) { g_object_unref(view); }, GConnectFlags(0));
    gtk_window_present(GTK_WINDOW(dialog));
}

double WebKitPage::zoom() const
{
    return webkit_web_view_get_zoom_level(m_view);
}

void WebKitPage::setZoom(double factor)
{
    webkit_web_view_set_zoom_level(m_view, factor);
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
    webkit_settings_set_user_agent_with_application_details(m_settings, applicationName, applicationVersion);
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

void WebKitPage::download(const std::string& url)
{
    // The session reports the download it starts, which adopts it like any other.
    if (WebKitDownload* started = webkit_web_view_download_uri(m_view, url.c_str()))
        g_object_unref(started);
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
