/*
 * Puts loaded extensions into WebKit pages and carries traffic between them and ExtensionApi.
 * m_loaded holds the extensions and m_tracked the content managers; track() and load() each
 * install across the other map, so either may come first. Calls from scripts enter through
 * Callbacks::message, go to the api and are answered through WebKit's reply object. The api
 * reaches back through the ports set in the constructor: deliver(), broadcast() and openPopup().
 * Files of the extension scheme come from serve(), which finds the engine through shared() and
 * decides by the asking document what may be read.
 */
#include "downloads/extensions/gtk/WebKitExtensionEngine.h"

#include "ui/gtk/Accessibility.h"

#include "downloads/extensions/ExtensionBootstrap.h"
#include "model/Browser.h"
#include "platform/Files.h"
#include "platform/JsonParse.h"
#include "tab/gtk/WebKitDataStores.h"
#include "tab/gtk/WebKitPage.h"
#include "ui/gtk/WindowPromptPresenter.h"

#include <gtkmm/window.h>

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <cstring>
#include <set>

namespace vimek {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Set by the constructor and cleared by the destructor of the same engine. The scheme callback is
// registered without an engine pointer and finds it here.
WebKitExtensionEngine* sharedEngine = nullptr;
constexpr const char* scheme = "vimek-extension";
// 4 * 1,048,576 = 4,194,304 bytes, measured on the JSON text of one call.
constexpr gsize maximumCallBytes = 4u << 20;

// The extension id of a "vimek-extension://ID/..." address; empty for any other.
std::string extensionOf(const char* uri)
{
    if (!uri)
        return {};
    std::string text = uri;
    std::string prefix = std::string(scheme) + "://";
    if (!text.starts_with(prefix))
        return {};
    auto end = text.find('/', prefix.size());
    return text.substr(prefix.size(), end == std::string::npos ? std::string::npos : end - prefix.size());
}

std::string lower(std::string text)
{
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// WebKit's user-script patterns take no "<all_urls>"; it means every web page.
std::vector<std::string> enginePatterns(const std::vector<std::string>& patterns)
{
    std::vector<std::string> out;
    for (const auto& pattern : patterns)
        out.push_back(pattern == "<all_urls>" ? "*://*/*" : pattern);
    return out;
}

// Strings together with the null-terminated pointer array that WebKit's C calls take. The pointers
// lead into texts, so texts must not change after construction, and a copy of the struct would
// still point into the first one's strings.
struct PatternList {
    std::vector<std::string> texts;
    std::vector<const char*> pointers;
    explicit PatternList(std::vector<std::string> patterns)
        : texts(std::move(patterns))
    {
        for (const auto& text : texts)
            pointers.push_back(text.c_str());
        pointers.push_back(nullptr);
    }
    // WebKit reads a null list as no restriction. An empty allow list therefore means every page,
    // not none, and callers that mean none must not add the script.
    const char* const* get() const { return texts.empty() ? nullptr : pointers.data(); }
};

bool webAccessible(const LoadedExtension& extension, const std::string& path, const char* pageURI)
{
    std::string relative = path.starts_with("/") ? path.substr(1) : path;
    for (const auto& entry : extension.manifest.webAccessible) {
        bool pageMatches = entry.matches.empty();
        for (const auto& pattern : entry.matches)
            if (pattern == "<all_urls>" || (pageURI && g_pattern_match_simple(pattern.c_str(), pageURI)))
                pageMatches = true;
        if (!pageMatches)
            continue;
        for (const auto& resource : entry.resources)
            if (g_pattern_match_simple((resource.starts_with("/") ? resource.substr(1) : resource).c_str(), relative.c_str()))
                return true;
    }
    return false;
}

// A missing or undefined value becomes JSON null, which is a valid call. No result means the value
// could not be turned into JSON, exceeded maximumCallBytes or did not parse.
std::optional<Json> jsonOf(JSCValue* value)
{
    if (!value || jsc_value_is_undefined(value))
        return Json();
    char* text = jsc_value_to_json(value, 0);
    if (!text)
        return std::nullopt;
    std::optional<Json> out;
    if (std::strlen(text) <= maximumCallBytes) {
        auto parsed = json::parse(text);
        if (!parsed.is_discarded())
            out = std::move(parsed);
    }
    g_free(text);
    return out;
}

// Finds the window and tab by comparing page pointers across all browsers. Both are null for a
// view that is in no tab, such as a popup's. Private windows are not filtered here; message() does
// that.
std::pair<Browser*, Tab*> tabShowing(WebKitWebView* view)
{
    WebKitPage* page = WebKitPage::forView(view);
    if (!page)
        return {nullptr, nullptr};
    for (const auto& browser : Browser::all())
        for (const auto& tab : browser->tabs())
            if (tab->page() == page)
                return {browser.get(), tab.get()};
    return {nullptr, nullptr};
}

} // namespace

// What one extension put into one content manager, to take it out again.
struct WebKitExtensionEngine::Installed {
    // Both lists hold the reference from creation, beside the manager's own. uninstall() needs the
    // same pointers to remove them, and then releases them.
    std::vector<WebKitUserScript*> scripts;
    std::vector<WebKitUserStyleSheet*> sheets;
    // Zero means not connected; uninstall() tests for it before disconnecting.
    gulong handler = 0;
    // The channel and world names are kept because unregistering a handler needs the same pair it
    // was registered with.
    std::string channel;
    std::string world;
    // The bridge of the extension's own pages.
    gulong pageHandler = 0;
    std::string pageChannel;
    std::string pageWorld;
};

// A content manager of an ordinary page, with the view it belongs to (cleared when the
// view goes) and what each extension added.
struct WebKitExtensionEngine::Tracked {
    // Not a reference: the manager may die at any time, and the weak ref set in track() then has
    // forgetManager() drop this entry.
    WebKitUserContentManager* manager = nullptr;
    WebKitWebView* view = nullptr;
    std::map<std::string, Installed> installed;
};

// The C entry points WebKit calls. A Channel travels as the signal's user data and is deleted with
// the closure, so disconnecting the handler frees it.
struct Callbacks {
    struct Channel {
        WebKitExtensionEngine* engine;
        // Points at the object held by a unique_ptr in m_tracked, so it stays put when other
        // managers are added to the map.
        WebKitExtensionEngine::Tracked* tracked;
        std::string id;
        bool page = false; // the bridge of the extension's own pages, else its content world
    };

    // Returning TRUE tells WebKit the reply is taken care of, whether it was answered at once with
    // an error or will be answered later by the api.
    static gboolean message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data)
    {
        auto* channel = static_cast<Channel*>(data);
        auto* tracked = channel->tracked;
        ExtensionSender sender;
        // Who sent it is the channel it came through: an extension's content world, or the
        // bridge world that only the extension's own documents get. What the message says
        // is not asked, and the view's address is not either: it names where the view is
        // going, while the document that is leaving may still run.
        sender.extensionID = channel->id;
        sender.contentScript = !channel->page;
        auto call = jsonOf(value);
        if (!call) {
            webkit_script_message_reply_return_error_message(reply, "That call is too large.");
            return TRUE;
        }
        if (channel->page) {
            // The bridge names its own document's address; the call is what the page asked.
            if (!call->is_object() || !call->contains("href") || !(*call)["href"].is_string()
                || lower(extensionOf((*call)["href"].get<std::string>().c_str())) != lower(channel->id)) {
                webkit_script_message_reply_return_error_message(reply, "Not an extension page.");
                return TRUE;
            }
            sender.url = (*call)["href"].get<std::string>();
            // Copied out before call is overwritten, because the inner value lives inside call's
            // own tree. For {"href": H, "call": X} the sender's url becomes H and the api sees X;
            // without "call" it sees null.
            Json inner = call->contains("call") ? (*call)["call"] : Json();
            call = std::move(inner);
        } else if (WebKitPage* page = tracked->view ? WebKitPage::forView(tracked->view) : nullptr) {
            // A content script speaks for the document it runs in, the one last committed.
            sender.url = page->committedURL();
        } else {
            const char* uri = tracked->view ? webkit_web_view_get_uri(tracked->view) : nullptr;
            sender.url = uri ? uri : "";
        }
        if (tracked->view) {
            auto [window, tab] = tabShowing(tracked->view);
            // A sender in a private window is passed on with window and tab unset, so the api does
            // not learn of that window from here.
            if (window && !window->isPrivate()) {
                sender.window = window;
                sender.tab = tab;
            }
        }
        // The api may answer after this function has returned. The reply and the script context
        // are therefore held until then, the context because the answer must be built as a value
        // inside it.
        webkit_script_message_reply_ref(reply);
        auto context = std::shared_ptr<JSCContext>(JSC_CONTEXT(g_object_ref(jsc_value_get_context(value))), g_object_unref);
        auto answered = std::make_shared<bool>(false);
        channel->engine->api().handle(sender, *call,
            [reply, context, answered](std::optional<Json> result, std::optional<std::string> error) {
                // Only the first answer counts. A second one would use a reply whose reference was
                // given up at the end of the first.
                if (*answered)
                    return;
                *answered = true;
                if (error) {
                    webkit_script_message_reply_return_error_message(reply, error->c_str());
                } else {
                    // Escapes everything outside ASCII and replaces invalid UTF-8 instead of
                    // throwing. No result at all is sent as null.
                    std::string text = result ? result->dump(-1, ' ', true, Json::error_handler_t::replace) : "null";
                    JSCValue* out = jsc_value_new_from_json(context.get(), text.c_str());
                    webkit_script_message_reply_return_value(reply, out);
                    g_object_unref(out);
                }
                webkit_script_message_reply_unref(reply);
            });
        return TRUE;
    }

    // The registration stays with the process's web context and can outlast the engine, so a
    // request may come when there is none; it is then finished with an error.
    static void schemeRequest(WebKitURISchemeRequest* request, gpointer)
    {
        if (WebKitExtensionEngine* engine = WebKitExtensionEngine::shared())
            engine->serve(request);
        else {
            GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "No extensions.");
            webkit_uri_scheme_request_finish_error(request, error);
            g_error_free(error);
        }
    }
};

WebKitExtensionEngine* WebKitExtensionEngine::shared()
{
    return sharedEngine;
}

WebKitExtensionEngine::WebKitExtensionEngine(ExtensionApi::Ports ports)
{
    // These three ports are filled in by the engine, replacing whatever the caller put there, so
    // that the api can reach extension pages and the popup.
    ports.deliverMessage = [this](const std::string& id, const Json& message, const Json& sender,
                               std::function<void(std::optional<Json>)> answer) {
        deliver(id, message, sender, std::move(answer));
    };
    ports.broadcast = [this](const std::string& id, const std::string& event, const Json& args) { broadcast(id, event, args); };
    ports.openPopup = [this](const std::string& id) { return openPopup(id); };
    // Copied before ports is moved into the api; afterwards the function could no longer be relied
    // on here.
    m_frontWindow = ports.frontWindow;
    m_api = std::make_unique<ExtensionApi>(std::move(ports));
    sharedEngine = this;
    // The default web context is shared by the whole process and takes a scheme once. A later
    // engine skips the registration and is still found through shared().
    static bool registered = false;
    if (!registered) {
        registered = true;
        WebKitWebContext* context = webkit_web_context_get_default();
        webkit_web_context_register_uri_scheme(context, scheme, Callbacks::schemeRequest, nullptr, nullptr);
        WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
        webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
    }
    m_pageMade = WebKitPage::ordinaryPageMade().connect([this](WebKitPage& page) { track(page); });
}

// Takes everything out while the members are still whole. WebKit objects may outlive the engine,
// so each weak ref and weak pointer must be removed, or GLib would later call or write into freed
// memory.
WebKitExtensionEngine::~WebKitExtensionEngine()
{
    closePopup();
    m_pageMade.disconnect();
    // The ids are copied first because unload() erases from m_loaded, which would break a loop
    // over the map itself.
    std::vector<std::string> ids;
    for (const auto& [id, extension] : m_loaded)
        ids.push_back(id);
    for (const auto& id : ids)
        unload(id);
    for (auto& [manager, tracked] : m_tracked) {
        g_object_weak_unref(G_OBJECT(manager), forgetManager, this);
        if (tracked->view)
            g_object_remove_weak_pointer(G_OBJECT(tracked->view), reinterpret_cast<gpointer*>(&tracked->view));
    }
    if (sharedEngine == this)
        sharedEngine = nullptr;
}

// Called by GObject when a tracked manager is being disposed of. gone serves as a map key here and
// must not be used as a working object.
void WebKitExtensionEngine::forgetManager(gpointer data, GObject* gone)
{
    auto* engine = static_cast<WebKitExtensionEngine*>(data);
    auto at = engine->m_tracked.find(reinterpret_cast<WebKitUserContentManager*>(gone));
    if (at == engine->m_tracked.end())
        return;
    // GObject writes null to this address when the view dies, so the weak pointer has to go before
    // the Tracked that contains it is freed.
    if (at->second->view)
        g_object_remove_weak_pointer(G_OBJECT(at->second->view), reinterpret_cast<gpointer*>(&at->second->view));
    // The channels' closures were freed with the manager's signal handlers.
    engine->m_tracked.erase(at);
}

// Registers a newly made page and gives it every extension loaded so far; load() covers the
// opposite order.
void WebKitExtensionEngine::track(WebKitPage& page)
{
    auto tracked = std::make_unique<Tracked>();
    tracked->manager = page.contentManager();
    tracked->view = page.view();
    g_object_add_weak_pointer(G_OBJECT(tracked->view), reinterpret_cast<gpointer*>(&tracked->view));
    g_object_weak_ref(G_OBJECT(tracked->manager), forgetManager, this);
    // Taken before the unique_ptr is moved into the map. The object itself does not move, so the
    // reference stays good.
    Tracked& placed = *tracked;
    m_tracked[tracked->manager] = std::move(tracked);
    for (const auto& [id, extension] : m_loaded)
        install(placed, extension);
}

// Adds one extension to one manager and records each piece in Installed for uninstall(). Sources
// are read from disk here, so a file edited later reaches pages made afterwards, but not managers
// already filled until the extension is loaded again.
void WebKitExtensionEngine::install(Tracked& tracked, const LoadedExtension& extension)
{
    Installed& in = tracked.installed[extension.id];
    in.world = contentWorld(extension.id);
    in.channel = contentChannel(extension.id);
    // The raw manifest is read again because the bootstrap takes its JSON, not the parsed form in
    // extension.manifest. A file that is missing or does not parse counts as an empty object and
    // the install goes on.
    auto manifestText = files::read(extension.folder / "manifest.json");
    Json manifest = manifestText ? json::parse(*manifestText, /*comments=*/true) : Json::object();
    if (manifest.is_discarded())
        manifest = Json::object();

    webkit_user_content_manager_register_script_message_handler_with_reply(tracked.manager, in.channel.c_str(), in.world.c_str());
    // The signal's detail is the channel name, so this handler gets the messages of its own
    // channel and not those of other extensions.
    std::string signal = "script-message-with-reply-received::" + in.channel;
    in.handler = g_signal_connect_data(tracked.manager, signal.c_str(), G_CALLBACK(Callbacks::message),
        new Callbacks::Channel{this, &tracked, extension.id},
        [](gpointer data, GClosure*) { delete static_cast<Callbacks::Channel*>(data); }, GConnectFlags(0));

    in.pageWorld = extensionPageWorld(extension.id);
    in.pageChannel = extensionPageChannel(extension.id);
    webkit_user_content_manager_register_script_message_handler_with_reply(tracked.manager, in.pageChannel.c_str(), in.pageWorld.c_str());
    std::string pageSignal = "script-message-with-reply-received::" + in.pageChannel;
    in.pageHandler = g_signal_connect_data(tracked.manager, pageSignal.c_str(), G_CALLBACK(Callbacks::message),
        new Callbacks::Channel{this, &tracked, extension.id, true},
        [](gpointer data, GClosure*) { delete static_cast<Callbacks::Channel*>(data); }, GConnectFlags(0));

    // A null world means the page's own script world; a name puts the script in an isolated one.
    // The new script's reference is kept in in.scripts.
    auto add = [&](const std::string& source, WebKitUserContentInjectedFrames frames, WebKitUserScriptInjectionTime when,
                   const char* world, const PatternList& allow, const PatternList& block) {
        WebKitUserScript* script = world
            ? webkit_user_script_new_for_world(source.c_str(), frames, when, world, allow.get(), block.get())
            : webkit_user_script_new(source.c_str(), frames, when, allow.get(), block.get());
        webkit_user_content_manager_add_script(tracked.manager, script);
        in.scripts.push_back(script);
    };
    // With no patterns the next two scripts go into every frame of every page of this manager, the
    // bootstrap in the page's own world and the bridge in pageWorld.
    PatternList none({});
    add(extensionBootstrap(extension.id, manifest, false), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, none, none);
    add(extensionPageBridge(extension.id), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, in.pageWorld.c_str(), none, none);

    // Content scripts run only where the user granted their patterns.
    std::set<std::string> granted(extension.granted.patterns.begin(), extension.granted.patterns.end());
    bool bootstrapped = false;
    for (const auto& script : extension.manifest.contentScripts) {
        std::vector<std::string> allowed;
        for (const auto& pattern : script.matches)
            if (granted.contains(pattern))
                allowed.push_back(pattern);
        // This skip is essential: an empty PatternList is handed over as null, and the script
        // would then run everywhere instead of nowhere.
        if (allowed.empty())
            continue;
        PatternList allow(enginePatterns(allowed));
        PatternList block(enginePatterns(script.excludeMatches));
        auto frames = script.allFrames ? WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES : WEBKIT_USER_CONTENT_INJECT_TOP_FRAME;
        // Added once, ahead of the first script that has a grant, so it is in the content world
        // before the extension's own code. It goes into all frames because a later entry may ask
        // for them even if this one does not. Without any grant it is left out.
        if (!bootstrapped) {
            bootstrapped = true;
            add(extensionBootstrap(extension.id, manifest, true), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, in.world.c_str(), none, none);
        }
        for (const auto& css : script.css) {
            auto source = files::read(extension.folder / fs::path(css).relative_path());
            if (!source || fs::path(css).lexically_normal().string().starts_with(".."))
                continue;
            WebKitUserStyleSheet* sheet = webkit_user_style_sheet_new_for_world(source->c_str(), frames,
                WEBKIT_USER_STYLE_LEVEL_USER, in.world.c_str(), allow.get(), block.get());
            webkit_user_content_manager_add_style_sheet(tracked.manager, sheet);
            in.sheets.push_back(sheet);
        }
        // WebKit has two injection times, so every runAt other than DocumentStart runs at the end
        // of the document.
        auto when = script.runAt == RunAt::DocumentStart ? WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START
                                                         : WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END;
        for (const auto& js : script.js) {
            auto source = files::read(extension.folder / fs::path(js).relative_path());
            if (!source || fs::path(js).lexically_normal().string().starts_with(".."))
                continue;
            add(*source, frames, when, in.world.c_str(), allow, block);
        }
    }
}

// Undoes install() for one extension, and does nothing if it is not there. Scripts that already
// ran in an open document are not undone; removal affects documents loaded later.
void WebKitExtensionEngine::uninstall(Tracked& tracked, const std::string& id)
{
    auto at = tracked.installed.find(id);
    if (at == tracked.installed.end())
        return;
    Installed& in = at->second;
    for (auto* script : in.scripts) {
        webkit_user_content_manager_remove_script(tracked.manager, script);
        webkit_user_script_unref(script);
    }
    for (auto* sheet : in.sheets) {
        webkit_user_content_manager_remove_style_sheet(tracked.manager, sheet);
        webkit_user_style_sheet_unref(sheet);
    }
    // Disconnecting also deletes the Channel, through the closure's destroy function.
    if (in.handler)
        g_signal_handler_disconnect(tracked.manager, in.handler);
    webkit_user_content_manager_unregister_script_message_handler(tracked.manager, in.channel.c_str(), in.world.c_str());
    if (in.pageHandler)
        g_signal_handler_disconnect(tracked.manager, in.pageHandler);
    webkit_user_content_manager_unregister_script_message_handler(tracked.manager, in.pageChannel.c_str(), in.pageWorld.c_str());
    // Comes last: in refers to this entry and is used up to the line above.
    tracked.installed.erase(at);
}

// Loading an id again replaces the old copy. The argument must not refer to the entry inside
// m_loaded, since unload() erases that entry before it is copied.
void WebKitExtensionEngine::load(const LoadedExtension& extension)
{
    if (m_loaded.contains(extension.id))
        unload(extension.id);
    m_loaded[extension.id] = extension;
    for (auto& [manager, tracked] : m_tracked)
        install(*tracked, extension);
    // Started after m_loaded is filled, because the background page is fetched through serve(),
    // which refuses ids it does not find there.
    startBackground(extension);
}

void WebKitExtensionEngine::unload(const std::string& id)
{
    // Uses the address the browser asked for, if there is one, since the popup may still be
    // loading and not show that address yet.
    if (m_popupPage && lower(extensionOf(m_popupPage->browserRequestedURL().value_or(m_popupPage->url()).c_str())) == lower(id))
        closePopup();
    // Pages are dropped before the walk over m_tracked. If a manager dies with its page,
    // forgetManager() erases from that map, which must not happen in the middle of the loop.
    m_backgrounds.erase(id);
    for (auto& [manager, tracked] : m_tracked)
        uninstall(*tracked, id);
    m_loaded.erase(id);
}

// Does nothing for an extension with neither scripts nor a page for the background. A page named
// by the manifest wins; otherwise backgroundPath is loaded, for which serve() writes a document
// from the script list.
void WebKitExtensionEngine::startBackground(const LoadedExtension& extension)
{
    const auto& manifest = extension.manifest;
    if (manifest.backgroundScripts.empty() && !manifest.backgroundPage)
        return;
    WebKitPageOptions options;
    auto store = WebKitDataStores::shared().defaultStore();
    options.session = static_cast<WebKitDataStore*>(store.get())->session();
    auto page = std::make_unique<WebKitPage>(options);
    std::string path = manifest.backgroundPage ? "/" + *manifest.backgroundPage : std::string(backgroundPath);
    page->loadURL(std::string(scheme) + "://" + extension.id + path);
    m_backgrounds[extension.id] = std::move(page);
}

// Returns false, leaving any open popup as it is, if the extension is not loaded, has no popup or
// there is no suitable window. Once those checks pass, the old popup is closed first, since one
// page and one popover are held at a time.
bool WebKitExtensionEngine::openPopup(const std::string& id)
{
    auto loaded = m_loaded.find(id);
    if (loaded == m_loaded.end() || !loaded->second.manifest.popup)
        return false;
    // Extensions never reach a private window: the popup shows over the front ordinary one.
    Browser* front = nullptr;
    if (Browser* given = m_frontWindow ? m_frontWindow() : nullptr; given && !given->isPrivate())
        front = given;
    // Used when the front window is missing or private: the first ordinary window in
    // Browser::all() is taken.
    for (const auto& browser : Browser::all())
        if (!front && !browser->isPrivate())
            front = browser.get();
    auto* presenter = dynamic_cast<gtk::WindowPromptPresenter*>(&PromptPresenter::shared());
    Gtk::Window* window = front && front->window() && presenter ? presenter->windowFor(*front->window()) : nullptr;
    if (!window || !window->get_child())
        return false;
    closePopup();
    WebKitPageOptions options;
    auto store = WebKitDataStores::shared().defaultStore();
    options.session = static_cast<WebKitDataStore*>(store.get())->session();
    m_popupPage = std::make_unique<WebKitPage>(options);
    std::string page = *loaded->second.manifest.popup;
    while (page.starts_with("/"))
        page.erase(0, 1);
    m_popupPage->loadURL(std::string(scheme) + "://" + id + "/" + page);
    GtkWidget* view = m_popupPage->widget();
    gtk_widget_set_size_request(view, 360, 480);
    m_popover = gtk_popover_new();
    gtk_popover_set_child(GTK_POPOVER(m_popover), view);
    gtk_popover_set_position(GTK_POPOVER(m_popover), GTK_POS_BOTTOM);
    gtk_widget_set_parent(m_popover, window->get_child()->gobj());
    setAccessibleLabel(*Glib::wrap(m_popover), loaded->second.manifest.name);
    g_signal_connect(m_popover, "closed", G_CALLBACK(+[](GtkPopover*, gpointer data) {
        auto* engine = static_cast<WebKitExtensionEngine*>(data);
        g_idle_add_once([](gpointer d) { static_cast<WebKitExtensionEngine*>(d)->closePopup(); }, engine);
    }), this);
    gtk_popover_popup(GTK_POPOVER(m_popover));
    return true;
}

// May be called at any time, also with nothing open. The handlers are disconnected first so that
// taking the popover down does not schedule another close, and m_popover is cleared before the
// widgets are touched.
void WebKitExtensionEngine::closePopup()
{
    if (m_popover) {
        g_signal_handlers_disconnect_by_data(m_popover, this);
        GtkWidget* popover = std::exchange(m_popover, nullptr);
        // The page holds its own reference to the view, which leaves the popover first.
        gtk_popover_set_child(GTK_POPOVER(popover), nullptr);
        m_popupPage.reset();
        // The window's child is the popover's parent and holds it; unparenting gives up that hold.
        gtk_widget_unparent(popover);
    }
    // Covers a page without a popover; after the branch above it has nothing left to do.
    m_popupPage.reset();
}

// Lists tracked views whose address names the extension, ignoring case. The address can run ahead
// of the document in the view, so scripts sent to these views need extensionPageGuard().
std::vector<WebKitWebView*> WebKitExtensionEngine::extensionViews(const std::string& id) const
{
    std::vector<WebKitWebView*> out;
    for (const auto& [manager, tracked] : m_tracked)
        if (tracked->view && lower(extensionOf(webkit_web_view_get_uri(tracked->view))) == lower(id))
            out.push_back(tracked->view);
    return out;
}

// Sends a message to every view of the extension and passes on the first answer that is not null,
// in order of arrival. If there are no views, or none has an answer, answer gets no value.
void WebKitExtensionEngine::deliver(const std::string& id, const Json& message, const Json& sender,
    std::function<void(std::optional<Json>)> answer)
{
    auto views = extensionViews(id);
    if (views.empty()) {
        answer(std::nullopt);
        return;
    }
    struct Pending {
        std::size_t left;
        bool answered = false;
        std::function<void(std::optional<Json>)> answer;
    };
    // The count starts at the full number of views, so an early reply cannot bring it to zero
    // while others are still to be asked. With three views replying null, 5 and 7, left goes 2, 1,
    // 0: the 5 is passed on and the 7 is dropped. Three nulls end at 0 and give no value.
    auto pending = std::make_shared<Pending>(Pending{views.size(), false, std::move(answer)});
    // The view's address may already be the extension's while a web page still runs in it:
    // the guard hands the message only to a document of the extension itself.
    std::string body = extensionPageGuard(id) + "return await (window.__vimekExt ? window.__vimekExt.receive("
        + message.dump(-1, ' ', true, Json::error_handler_t::replace) + ", "
        + sender.dump(-1, ' ', true, Json::error_handler_t::replace) + ") : undefined);";
    for (WebKitWebView* view : views) {
        WebKitPage* page = WebKitPage::forView(view);
        // A view without a page cannot reply, so it is counted off here; otherwise left would not
        // reach zero and the sender would wait without end.
        if (!page) {
            if (--pending->left == 0 && !pending->answered)
                pending->answer(std::nullopt);
            continue;
        }
        page->callAsyncFunction(body, ScriptWorld::page(), [pending](std::optional<Json> result) {
            --pending->left;
            if (pending->answered)
                return;
            if (result && !result->is_null()) {
                pending->answered = true;
                pending->answer(result);
            } else if (pending->left == 0) {
                pending->answered = true;
                pending->answer(std::nullopt);
            }
        });
    }
}

// Like deliver(), but nothing waits for a result. The event name goes through JSON as well, which
// quotes and escapes it for use as a script literal.
void WebKitExtensionEngine::broadcast(const std::string& id, const std::string& event, const Json& args)
{
    std::string body = extensionPageGuard(id) + "window.__vimekExt && window.__vimekExt.event("
        + Json(event).dump(-1, ' ', true) + ", " + args.dump(-1, ' ', true, Json::error_handler_t::replace) + ");";
    for (WebKitWebView* view : extensionViews(id))
        if (WebKitPage* page = WebKitPage::forView(view))
            page->callAsyncFunction(body, ScriptWorld::page(), [](std::optional<Json>) {});
}

// Answers one request for the extension scheme. The checks run in order: a loaded extension, a
// document allowed to read the path, then a file inside the folder. Each refusal finishes the
// request and returns, so it is finished once.
void WebKitExtensionEngine::serve(WebKitURISchemeRequest* request)
{
    auto refuse = [&](const char* why) {
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, why);
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
    };
    std::string id = extensionOf(webkit_uri_scheme_request_get_uri(request));
    // Searched one by one because the id in the address may differ in case from the key, which a
    // map lookup would miss.
    auto loaded = std::find_if(m_loaded.begin(), m_loaded.end(), [&](const auto& e) { return lower(e.first) == lower(id); });
    if (loaded == m_loaded.end())
        return refuse("No such extension.");
    const LoadedExtension& extension = loaded->second;
    std::string path = webkit_uri_scheme_request_get_path(request) ? webkit_uri_scheme_request_get_path(request) : "/";
    WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
    const char* pageURI = view ? webkit_web_view_get_uri(view) : nullptr;
    // The extension's own pages see all of its files, and so does a document the browser
    // itself was told to open there (an options page, a tab an extension opened) before it
    // commits; any other page only what the manifest makes web-accessible. A tab's page is
    // known by the document it shows: the view's address already names where a navigation
    // goes while the old document, perhaps a web page, still runs and asks. The views the
    // engine made itself (background pages) are known by their address.
    WebKitPage* page = view ? WebKitPage::forView(view) : nullptr;
    std::string document = page ? page->committedURL() : (pageURI ? pageURI : "");
    bool own = lower(extensionOf(document.c_str())) == lower(extension.id)
        || (page && page->browserRequestedURL()
            && lower(extensionOf(page->browserRequestedURL()->c_str())) == lower(extension.id));
    // A request that names its origin is its document's: a web page that is leaving for
    // the extension's address still fetches as itself, and gets no more than any page.
    if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
        const char* origin = soup_message_headers_get_one(headers, "Origin");
        // The header can take own away but not grant it. An ordinary site's origin gives an empty
        // id, which differs from the extension's, so own becomes false. A "null" origin names
        // nobody and leaves the decision as it was.
        if (own && origin && std::string_view(origin) != "null" && lower(extensionOf(origin)) != lower(extension.id))
            own = false;
    }
    if (!own && !webAccessible(extension, path, document.c_str()))
        return refuse("Not available to this page.");
    std::string body;
    std::string type;
    // This path is not a file: the document is generated from the manifest. Without background
    // scripts the path is looked up on disk like any other.
    if (path == backgroundPath && !extension.manifest.backgroundScripts.empty()) {
        body = backgroundPageHTML(extension.manifest);
        type = "text/html";
    } else {
        // The path stays inside the extension's folder: no "..", no link out of it.
        fs::path relative = fs::path(path).relative_path().lexically_normal();
        // "/js/../a.js" becomes "a.js" and goes on, while "/../x" stays "../x" and is refused. The
        // bare "/" leaves an empty path and is refused too.
        if (relative.empty() || relative.string().starts_with(".."))
            return refuse("Not found.");
        std::error_code error;
        fs::path root = fs::weakly_canonical(extension.folder, error);
        fs::path file = fs::weakly_canonical(extension.folder / relative, error);
        // Both paths have their links resolved and are compared part by part, so root "/e/abc"
        // does not accept "/e/abcd/f" as a text prefix would. Reaching root's end means that every
        // part of it matched.
        auto [end, unused] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
        if (error || end != root.end() || !fs::is_regular_file(file, error))
            return refuse("Not found.");
        auto content = files::read(file);
        if (!content)
            return refuse("Not found.");
        body = std::move(*content);
        gboolean uncertain = FALSE;
        // Guessed from the file name alone, as no content is passed. Both strings are the caller's
        // to free, and g_free() accepts null.
        char* guessed = g_content_type_guess(file.filename().c_str(), nullptr, 0, &uncertain);
        char* mime = guessed ? g_content_type_get_mime_type(guessed) : nullptr;
        type = mime ? mime : "application/octet-stream";
        // Set by hand because module scripts are refused unless their type is a JavaScript one,
        // and the system's guess for these endings varies.
        if (file.extension() == ".js" || file.extension() == ".mjs")
            type = "text/javascript";
        g_free(mime);
        g_free(guessed);
    }
    // Copies the body, so the stream does not depend on the local string after this function
    // returns.
    GBytes* bytes = g_bytes_new(body.data(), body.size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(body.size()));
    webkit_uri_scheme_response_set_content_type(response, type.c_str());
    if (!own) {
        // A web-accessible file is fetched from another origin: say it may be read there.
        SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
        soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
        // The response takes over the headers, which is why they are not released below with the
        // other objects.
        webkit_uri_scheme_response_set_http_headers(response, headers);
    }
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

} // namespace vimek
