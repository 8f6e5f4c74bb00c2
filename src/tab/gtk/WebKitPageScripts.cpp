#include "tab/gtk/WebKitPage.h"

#include "platform/JsonParse.h"
#include "tab/PageScripts.h"
#include "tab/gtk/WebKitPageInternal.h"

#include <webkit/webkit.h>

#include <cstring>

namespace vimek {

namespace {

// A page's message is untrusted; one larger than this is dropped unread.
constexpr gsize maximumMessageBytes = 1 << 20;
// A script's result was asked for by the browser itself, and callers bound what their
// scripts give back (the agent's scripts measure their own values in the page). This only
// keeps a runaway value from taking the memory of the whole program.
constexpr gsize maximumScriptResultBytes = 16 << 20;

} // namespace

// `dropped` names what is logged when a value over the limit is dropped; none for a page's
// message, which a page could send over and over to fill the log. A value nested deeper than
// any message of ours is dropped too, like one that is not JSON.
std::optional<nlohmann::json> jsonOf(JSCValue* value, gsize maximumBytes, const char* dropped)
{
    if (!value || jsc_value_is_undefined(value))
        return std::nullopt;
    char* text = jsc_value_to_json(value, 0);
    if (!text)
        return std::nullopt;
    std::optional<nlohmann::json> out;
    if (gsize length = strlen(text); length <= maximumBytes) {
        auto parsed = json::parse(text);
        if (!parsed.is_discarded())
            out = std::move(parsed);
    } else if (dropped) {
        g_warning("Dropped a %s of %" G_GSIZE_FORMAT " bytes, over the limit of %" G_GSIZE_FORMAT, dropped, length,
            maximumBytes);
    }
    g_free(text);
    return out;
}

void WebKitPage::Callbacks::scriptMessage(WebKitUserContentManager*, JSCValue* value, gpointer p)
{
    auto* page = static_cast<WebKitPage*>(p);
    auto body = jsonOf(value, maximumMessageBytes);
    if (!body)
        return;
    // What the next upload chooser is for belongs to the engine's request, answered here.
    if (body->is_object() && body->value("t", nlohmann::json()) == "upload") {
        auto folders = body->find("d");
        page->m_uploadFolders = folders != body->end() && folders->is_boolean() && folders->get<bool>();
        return;
    }
    page->scriptMessage.emit(linksHandlerName, *body);
}

void WebKitPage::Callbacks::writingMessage(WebKitUserContentManager*, JSCValue* value, gpointer p)
{
    auto* page = static_cast<WebKitPage*>(p);
    if (auto body = jsonOf(value, maximumMessageBytes))
        page->scriptMessage.emit(writingHandlerName, *body);
}

void WebKitPage::Callbacks::passwordMessage(WebKitUserContentManager*, JSCValue* value, gpointer p)
{
    auto* page = static_cast<WebKitPage*>(p);
    if (auto body = jsonOf(value, maximumMessageBytes))
        page->scriptMessage.emit(passwordsHandlerName, *body);
}

gboolean WebKitPage::Callbacks::notifyMessage(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer p)
{
    return replyingMessage(static_cast<WebKitPage*>(p), notifyHandlerName, value, reply);
}

gboolean WebKitPage::Callbacks::pageBridgeMessage(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer p)
{
    return replyingMessage(static_cast<WebKitPage*>(p), pageBridgeHandlerName, value, reply);
}

gboolean WebKitPage::Callbacks::replyingMessage(WebKitPage* page, const char* handler, JSCValue* value, WebKitScriptMessageReply* reply)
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
        m_pageScripts.push_back(script);
    }
    // An upload input may sit in any frame.
    WebKitUserScript* uploads = webkit_user_script_new_for_world(pagescripts::uploadInput().c_str(),
        WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, linksWorldName, nullptr, nullptr);
    webkit_user_content_manager_add_script(m_content, uploads);
    m_pageScripts.push_back(uploads);
    webkit_user_content_manager_register_script_message_handler(m_content, passwordsHandlerName, passwordsWorldName);
    std::string passwordSignal = std::string("script-message-received::") + passwordsHandlerName;
    g_signal_connect(m_content, passwordSignal.c_str(), G_CALLBACK(Callbacks::passwordMessage), this);
    for (const char* name : {notifyHandlerName, pageBridgeHandlerName}) {
        webkit_user_content_manager_register_script_message_handler_with_reply(m_content, name, linksWorldName);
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
        {&pagescripts::notifyRelay(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, linksWorldName},
        {&pagescripts::relayClient(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, nullptr},
        {&pagescripts::locationGuard(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, nullptr},
        {&pagescripts::passwordFields(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, passwordsWorldName},
        // The hosts every frame loads from, for the privacy report, through the bridge.
        {&pagescripts::trackerReport(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, linksWorldName},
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
        m_pageScripts.push_back(script);
    }
    if (options.contentFilter)
        webkit_user_content_manager_add_filter(m_content, options.contentFilter);
    if (!options.writingScript.empty() && installWritingScript(m_content, options.writingScript)) {
        std::string writing = std::string("script-message-received::") + writingHandlerName;
        g_signal_connect(m_content, writing.c_str(), G_CALLBACK(Callbacks::writingMessage), this);
    }
}

void WebKitPage::warmUp()
{
    // Each script world a page script runs in costs the blank's process a global object and
    // its compiled scripts, and the blocker its rules: several megabytes held for a tab that
    // may never come. The blank has nothing for them to do.
    if (!m_scriptsHeld && !m_pageScripts.empty()) {
        for (WebKitUserScript* script : m_pageScripts)
            webkit_user_content_manager_remove_script(m_content, script);
        if (m_options.contentFilter)
            webkit_user_content_manager_remove_filter(m_content, m_options.contentFilter);
        m_scriptsHeld = true;
    }
    m_expectedMainFrame.reset();
    webkit_web_view_load_html(m_view, "", nullptr);
}

void WebKitPage::restoreHeldScripts()
{
    if (!m_scriptsHeld)
        return;
    m_scriptsHeld = false;
    for (WebKitUserScript* script : m_pageScripts)
        webkit_user_content_manager_add_script(m_content, script);
    if (m_options.contentFilter)
        webkit_user_content_manager_add_filter(m_content, m_options.contentFilter);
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

} // namespace vimek
