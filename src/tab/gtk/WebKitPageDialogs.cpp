/*
 * Turns the engine's questions about sign-in, script dialogs, file uploads, permissions and new
 * windows into requests the browser can answer. The first four handlers hold the engine's object,
 * put an answer function in a request and emit it on the page's signal; the answer may come during
 * the signal or later, and only the first one counts. With no listener, sign-in stays with the
 * engine and the others are closed, cancelled or denied at once. A new window takes two steps:
 * create builds the page and parks it with its opener, and readyToShow hands it over.
 */
#include "tab/gtk/WebKitPage.h"

#include "tab/gtk/WebKitPageInternal.h"

#include <webkit/webkit.h>

#include <algorithm>
#include <utility>

namespace vimek {

// FALSE leaves the request to the engine; TRUE promises an answer through challenge.answer.
gboolean WebKitPage::Callbacks::authenticate(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer p)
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
    // Copies of the answer function must share one flag, or each copy could answer once.
    auto answered = std::make_shared<bool>(false);
    SignInChallenge challenge;
    const char* host = webkit_authentication_request_get_host(request);
    challenge.host = host ? host : "";
    if (WebKitSecurityOrigin* origin = webkit_authentication_request_get_security_origin(request)) {
        // Only an https origin marks the connection as encrypted; otherwise, or with no origin,
        // the challenge keeps its default. The origin is a reference of ours and must be released.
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
        // The pair is name, then password. The credential lasts for the session only, and remains
        // ours to free after the call.
        WebKitCredential* credential = webkit_credential_new(
            login->first.c_str(), login->second.c_str(), WEBKIT_CREDENTIAL_PERSISTENCE_FOR_SESSION);
        webkit_authentication_request_authenticate(held.get(), credential);
        webkit_credential_free(credential);
    };
    page->signInRequested.emit(challenge);
    return TRUE;
}

gboolean WebKitPage::Callbacks::scriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer p)
{
    auto* page = static_cast<WebKitPage*>(p);
    auto type = webkit_script_dialog_get_dialog_type(dialog);
    // Leaving a page keeps the engine's own question.
    if (type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM)
        return FALSE;
    // Unheard, the dialog closes at once: confirm false, prompt none.
    if (page->scriptDialogRequested.empty())
        return TRUE;
    // The engine would close the dialog when the handler returns; the extra reference keeps it
    // open, and the page's script waiting, until an answer comes.
    webkit_script_dialog_ref(dialog);
    auto held = std::make_shared<Held<WebKitScriptDialog>>(dialog, webkit_script_dialog_unref,
        [](WebKitScriptDialog* d) { webkit_script_dialog_close(d); });
    ScriptDialogRequest request;
    // The leave-page question has already returned above, so what is neither confirm nor prompt is
    // an alert.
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
        // A prompt that is refused, or accepted without a text, sets nothing, so the page's script
        // receives null as from a cancelled prompt. An alert has no result to set and only needs
        // closing.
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

gboolean WebKitPage::Callbacks::runFileChooser(WebKitWebView*, WebKitFileChooserRequest* chooser, gpointer p)
{
    auto* page = static_cast<WebKitPage*>(p);
    if (page->fileChooserRequested.empty()) {
        // Returning TRUE after cancelling also keeps the engine's own file chooser from opening.
        webkit_file_chooser_request_cancel(chooser);
        return TRUE;
    }
    g_object_ref(chooser);
    auto held = std::make_shared<Held<WebKitFileChooserRequest>>(chooser,
        [](WebKitFileChooserRequest* r) { g_object_unref(r); },
        [](WebKitFileChooserRequest* r) { webkit_file_chooser_request_cancel(r); });
    FileChooserRequest request;
    bool multiple = webkit_file_chooser_request_get_select_multiple(chooser);
    // A folder upload wins over the multiple setting. The exchange clears the flag as it reads it,
    // so one click on a folder input cannot turn a later, ordinary upload into a folder pick.
    request.pick = std::exchange(page->m_uploadFolders, false) ? UploadPick::Folder
        : multiple                                             ? UploadPick::Files
                                                               : UploadPick::OneFile;
    // `multiple` follows the pick, not the engine's setting: a folder pick passes on every path
    // even when the input did not ask for several files.
    request.answer = [held, multiple = request.pick != UploadPick::OneFile](std::optional<std::vector<std::string>> paths) {
        if (held->answered)
            return;
        held->answered = true;
        if (!paths || paths->empty()) {
            webkit_file_chooser_request_cancel(held->request);
            return;
        }
        // The engine wants a null-terminated array. Its pointers borrow from `paths`, which must
        // stay unchanged until the call below. For OneFile, three given paths become the first one
        // and the null.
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

gboolean WebKitPage::Callbacks::permissionRequest(WebKitWebView*, WebKitPermissionRequest* permission, gpointer p)
{
    auto* page = static_cast<WebKitPage*>(p);
    PermissionRequest request;
    if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(permission)) {
        auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(permission);
        bool audio = webkit_user_media_permission_is_for_audio_device(media);
        bool video = webkit_user_media_permission_is_for_video_device(media);
        // The display check comes first, so that a request to capture the screen is never
        // presented as one for the camera or microphone.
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
    // With nobody to ask, the answer is no. A request of a kind not recognised above still goes to
    // the listener, with the default kind.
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

// Returns the widget of the view that will show the new window, or null to refuse it. With no
// allowNewWindow set, every window is refused.
GtkWidget* WebKitPage::Callbacks::create(WebKitWebView*, WebKitNavigationAction* action, gpointer p)
{
    auto* page = static_cast<WebKitPage*>(p);
    NewWindowRequest request;
    if (WebKitURIRequest* r = webkit_navigation_action_get_request(action))
        if (const char* uri = webkit_uri_request_get_uri(r))
            request.url = uri;
    request.modifiers = modifiersOf(webkit_navigation_action_get_modifiers(action));
    request.userGesture = webkit_navigation_action_is_user_gesture(action);
    // The count of user inputs so far identifies the gesture: two windows asked for after the
    // seventh press both carry 7, which shows that one press led to both.
    request.gesture = page->m_userInputs;
    if (!page->allowNewWindow || !page->allowNewWindow(request))
        return nullptr;
    auto made = std::make_unique<WebKitPage>(page->m_options, *page);
    // Kept on the new page because readyToShow gets only the view and the opener, and must pass
    // the request on.
    made->m_newWindowRequest = request;
    g_signal_connect(made->m_view, "ready-to-show", G_CALLBACK(readyToShow), page);
    // Read before the move below, which leaves `made` null. The opener then owns the page until
    // the engine is ready to show it.
    GtkWidget* widget = made->widget();
    page->m_newWindows.push_back(std::move(made));
    return widget;
}

void WebKitPage::Callbacks::readyToShow(WebKitWebView* view, gpointer p)
{
    auto* opener = static_cast<WebKitPage*>(p);
    // The handover happens once per view; after it, the signal must not reach the opener through
    // this pointer again.
    g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(readyToShow), p);
    auto it = std::find_if(opener->m_newWindows.begin(), opener->m_newWindows.end(),
        [view](const auto& made) { return made->m_view == view; });
    if (it == opener->m_newWindows.end())
        return;
    // Ownership leaves the list before newWindowReady runs, so the opener no longer holds the
    // page. Moving the pointer does not move the page, so `ready` still reaches its private
    // request.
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
            // The engine's default is the size of the window surface, so that is compared when
            // there is one; the view's own size is only the fallback.
            openerWidth = gdk_surface_get_width(surface);
            openerHeight = gdk_surface_get_height(surface);
        }
    // With an opener surface of 1280 by 900, a page asking only for width 400 gets 400 by 900:
    // width is set and height stays unset. A page asking for exactly the opener's size counts as
    // not having asked.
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

} // namespace vimek
