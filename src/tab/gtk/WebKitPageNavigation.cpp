#include "tab/gtk/WebKitPage.h"

#include "tab/RestrictedPorts.h"
#include "tab/gtk/WebKitPageInternal.h"

#include <libsoup/soup.h>
#include <webkit/webkit.h>

namespace vimek {

namespace {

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

void decide(WebKitPolicyDecision* decision, PolicyVerdict verdict)
{
    switch (verdict) {
    case PolicyVerdict::Allow: webkit_policy_decision_use(decision); break;
    case PolicyVerdict::Cancel: webkit_policy_decision_ignore(decision); break;
    case PolicyVerdict::Download: webkit_policy_decision_download(decision); break;
    }
}

} // namespace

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

bool sameRequestAddress(const std::string& a, const std::string& b)
{
    auto ka = keyOf(a);
    auto kb = keyOf(b);
    return ka && kb && *ka == *kb;
}

void WebKitPage::Callbacks::loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer p)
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

gboolean WebKitPage::Callbacks::loadFailed(WebKitWebView*, WebKitLoadEvent, const char* uri, GError* error, gpointer p)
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

gboolean WebKitPage::Callbacks::tlsFailed(WebKitWebView*, const char* uri, GTlsCertificate*, GTlsCertificateFlags, gpointer p)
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

gboolean WebKitPage::Callbacks::decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer p)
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

void WebKitPage::loadURL(const std::string& url)
{
    restoreHeldScripts();
    m_alternateFor.reset();
    m_expectedMainFrame = url;
    m_browserRequested = url;
    webkit_web_view_load_uri(m_view, url.c_str());
}

void WebKitPage::loadHTML(const std::string& html)
{
    restoreHeldScripts();
    m_expectedMainFrame.reset();
    webkit_web_view_load_html(m_view, html.c_str(), nullptr);
}

void WebKitPage::loadAlternateHTML(const std::string& html, const std::string& forURL)
{
    restoreHeldScripts();
    m_expectedMainFrame.reset();
    if (usesRestrictedPort(forURL)) {
        // The engine would refuse this page for the address as well: it shows from a
        // neutral base, and the page goes on standing for the address the user asked for.
        m_alternateFor = forURL;
        webkit_web_view_load_alternate_html(m_view, html.c_str(), alternateBase, nullptr);
        urlChanged.emit();
        return;
    }
    m_alternateFor.reset();
    webkit_web_view_load_alternate_html(m_view, html.c_str(), forURL.c_str(), nullptr);
}

void WebKitPage::reload()
{
    if (m_alternateFor) {
        loadURL(*m_alternateFor);
        return;
    }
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
    restoreHeldScripts();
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

} // namespace vimek
