#pragma once

// What the files of WebKitPage share: the engine's signals they answer and the helpers
// they use.

#include "tab/gtk/WebKitPage.h"

#include <jsc/jsc.h>
#include <nlohmann/json.hpp>
#include <webkit/webkit.h>

#include <functional>
#include <optional>
#include <utility>

namespace vimek {

// Where the browser's error page for an address the engine refuses to load shows from.
constexpr const char* alternateBase = "about:blank";

// `dropped` names what is logged when a value over the limit is dropped; none for a page's
// message, which a page could send over and over to fill the log.
std::optional<nlohmann::json> jsonOf(JSCValue* value, gsize maximumBytes, const char* dropped = nullptr);

// The engine's navigation type and key modifiers, in the browser's terms.
NavigationType typeOf(WebKitNavigationType type);
unsigned modifiersOf(guint mask);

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

// The engine signals a page answers, by the file that answers them.
struct WebKitPage::Callbacks {
    // The view itself (WebKitPage.cpp).
    static void notify(GObject*, GParamSpec* property, gpointer p);
    static void backForwardChanged(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer, gpointer p);
    static void firstShown(GtkWidget* widget, gpointer p);
    static void processTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer p);
    static void close(WebKitWebView*, gpointer p);
    // Loading and navigating (WebKitPageNavigation.cpp).
    static void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer p);
    static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, const char* uri, GError* error, gpointer p);
    static gboolean tlsFailed(WebKitWebView*, const char* uri, GTlsCertificate*, GTlsCertificateFlags, gpointer p);
    static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer p);
    // The context menu (WebKitPageMenu.cpp).
    static gboolean contextMenu(WebKitWebView*, WebKitContextMenu* menu, WebKitHitTestResult* hit, gpointer p);
    // The page scripts' messages (WebKitPageScripts.cpp).
    static void scriptMessage(WebKitUserContentManager*, JSCValue* value, gpointer p);
    static void writingMessage(WebKitUserContentManager*, JSCValue* value, gpointer p);
    static void passwordMessage(WebKitUserContentManager*, JSCValue* value, gpointer p);
    static gboolean notifyMessage(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer p);
    static gboolean pageBridgeMessage(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer p);
    static gboolean replyingMessage(WebKitPage* page, const char* handler, JSCValue* value, WebKitScriptMessageReply* reply);
    // The engine's questions: sign-in, dialogs, files, permissions, new windows (WebKitPageDialogs.cpp).
    static gboolean authenticate(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer p);
    static gboolean scriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer p);
    static gboolean runFileChooser(WebKitWebView*, WebKitFileChooserRequest* chooser, gpointer p);
    static gboolean permissionRequest(WebKitWebView*, WebKitPermissionRequest* permission, gpointer p);
    static GtkWidget* create(WebKitWebView*, WebKitNavigationAction* action, gpointer p);
    static void readyToShow(WebKitWebView* view, gpointer p);
};

} // namespace vimek
