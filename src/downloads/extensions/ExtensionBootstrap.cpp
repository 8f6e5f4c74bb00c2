/*
 * Builds the scripts and the HTML page that connect an extension's code to the browser. Two
 * JavaScript templates hold placeholders, which are filled with JSON literals of the id, manifest
 * and channel. In a content script the API object posts straight to a message handler; in an
 * extension page a call travels as a DOM event to the bridge script, which posts it and sends the
 * answer back as another event. The two templates therefore have to agree on the event names, on
 * the numbering of calls and on the shape of an answer.
 */
#include "downloads/extensions/ExtensionBootstrap.h"

#include "platform/HtmlEscape.h"

#include <cctype>

namespace vimek {

namespace {

// Text goes into the script as JSON, ASCII only, so no quote or line separator in it can
// end the literal.
std::string literal(const nlohmann::json& value)
{
    // The arguments mean no indentation, non-ASCII characters escaped, and invalid UTF-8 replaced,
    // where the default handler would throw. A string comes out with its quotes, so the templates
    // put none around their placeholders.
    return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

// A page call is numbered and kept in `waiting` until the answer with the same n settles its
// promise: {"n":1,"call":{"api":"tabs.get","args":[7]}} is settled by {"n":1,"value":...}. With a
// trailing callback no promise is returned, and runtime.lastError is set only while that callback
// runs. In receive() the first answer wins; a listener that returns true or a promise keeps the
// message open, otherwise it resolves to undefined. The proxy rejects unknown names directly on
// chrome only, so a new method must be added to its area's list.
const char* bootstrapSource = R"JS((function () {
  const ID = __ID__, MANIFEST = __MANIFEST__, CHANNEL = __CHANNEL__, CONTENT = __CONTENT__;
  const CALL = "vimek-extension-call", ANSWER = "vimek-extension-answer";
  if (!CONTENT && (location.protocol !== "vimek-extension:" || location.host.toLowerCase() !== ID.toLowerCase()))
    return;
  if (window.__vimekExt)
    return;
  let post;
  if (CONTENT) {
    const handlers = window.webkit && window.webkit.messageHandlers;
    const handler = handlers && handlers[CHANNEL];
    if (!handler)
      return;
    post = handler.postMessage.bind(handler);
  } else {
    // An extension page has no handler in its own world: its calls go as events to the
    // browser's bridge in a world of its own, which only documents of the extension get.
    const waiting = new Map();
    let next = 0;
    document.addEventListener(ANSWER, (event) => {
      let answer;
      try { answer = JSON.parse(String(event.detail)); } catch (e) { return; }
      const entry = answer && waiting.get(answer.n);
      if (!entry)
        return;
      waiting.delete(answer.n);
      if ("error" in answer) entry.reject(new Error(answer.error));
      else entry.resolve(answer.value);
    });
    post = (call) => new Promise((resolve, reject) => {
      const n = ++next;
      waiting.set(n, { resolve, reject });
      document.dispatchEvent(new CustomEvent(CALL, { detail: JSON.stringify({ n, call }) }));
    });
  }
  const NOT_SUPPORTED = "Not supported in Vimek.";
  const listeners = {};
  const runtime = { id: ID, lastError: undefined };
  function plain(value) {
    return value === undefined ? null : JSON.parse(JSON.stringify(value, (k, v) => (typeof v === "function" ? undefined : v)) ?? "null");
  }
  function method(api) {
    return function (...args) {
      let callback = null;
      if (args.length && typeof args[args.length - 1] === "function")
        callback = args.pop();
      const promise = post({ api, args: args.map(plain) });
      if (!callback)
        return promise;
      promise.then((value) => callback(value), (error) => {
        runtime.lastError = { message: String(error && error.message || error) };
        try { callback(); } finally { runtime.lastError = undefined; }
      });
      return undefined;
    };
  }
  function event(name) {
    const list = listeners[name] = [];
    return {
      addListener(f) { if (typeof f === "function" && !list.includes(f)) list.push(f); },
      removeListener(f) { const i = list.indexOf(f); if (i >= 0) list.splice(i, 1); },
      hasListener(f) { return list.includes(f); },
      hasListeners() { return list.length > 0; },
    };
  }
  function unsupported() {
    const reject = () => Promise.reject(new Error(NOT_SUPPORTED));
    return new Proxy(reject, { get: (target, name) => (name === "then" ? undefined : unsupported()), apply: reject });
  }
  function methods(area, names, extra) {
    const out = extra || {};
    for (const name of names) out[name] = method(area + "." + name);
    return out;
  }
  Object.assign(runtime, {
    getURL: (path) => "vimek-extension://" + ID + "/" + String(path).replace(/^\/+/, ""),
    getManifest: () => JSON.parse(JSON.stringify(MANIFEST)),
    sendMessage: method("runtime.sendMessage"),
    onMessage: event("runtime.onMessage"),
    onInstalled: event("runtime.onInstalled"),
    onStartup: event("runtime.onStartup"),
  });
  const api = {
    runtime,
    storage: { local: methods("storage.local", ["get", "set", "remove", "clear"]), onChanged: event("storage.onChanged") },
    tabs: methods("tabs", ["query", "get", "getCurrent", "create", "update", "remove", "reload", "goBack", "goForward", "getZoom", "setZoom"], {
      onCreated: event("tabs.onCreated"), onActivated: event("tabs.onActivated"),
      onRemoved: event("tabs.onRemoved"), onUpdated: event("tabs.onUpdated"), TAB_ID_NONE: -1,
    }),
    windows: methods("windows", ["getAll", "get", "getCurrent", "getLastFocused"], {
      onCreated: event("windows.onCreated"), onRemoved: event("windows.onRemoved"),
      onFocusChanged: event("windows.onFocusChanged"), WINDOW_ID_CURRENT: -2, WINDOW_ID_NONE: -1,
    }),
    action: methods("action", ["openPopup"]),
  };
  const chrome = new Proxy(api, { get: (target, name) => (name in target ? target[name] : (typeof name === "string" ? unsupported() : undefined)) });
  Object.defineProperty(window, "__vimekExt", { value: Object.freeze({
    event(name, args) {
      for (const f of (listeners[name] || []).slice()) { try { f(...args); } catch (e) { console.error(e); } }
    },
    receive(message, sender) {
      return new Promise((resolve) => {
        let waiting = false, done = false;
        const answer = (value) => { if (!done) { done = true; resolve(value); } };
        for (const f of (listeners["runtime.onMessage"] || []).slice()) {
          let result;
          try { result = f(message, sender, answer); } catch (e) { console.error(e); }
          if (result === true) waiting = true;
          else if (result && typeof result.then === "function") { waiting = true; result.then(answer, () => answer(undefined)); }
        }
        if (!waiting) answer(undefined);
      });
    },
  }) });
  Object.defineProperty(window, "chrome", { value: chrome, configurable: true });
  Object.defineProperty(window, "browser", { value: chrome, configurable: true });
})();)JS";

// The bridge of an extension's own pages, in the world the browser keeps for them. It
// answers only in a document whose own address is the extension's, and says which
// document asked; the page world never sees its handler.
const char* pageBridgeSource = R"JS((function () {
  const ID = __ID__, CHANNEL = __CHANNEL__;
  if (location.protocol !== "vimek-extension:" || location.host.toLowerCase() !== ID.toLowerCase())
    return;
  const handlers = window.webkit && window.webkit.messageHandlers;
  const handler = handlers && handlers[CHANNEL];
  if (!handler)
    return;
  const answer = (message) =>
    document.dispatchEvent(new CustomEvent("vimek-extension-answer", { detail: JSON.stringify(message) }));
  document.addEventListener("vimek-extension-call", (event) => {
    let sent;
    try { sent = JSON.parse(String(event.detail)); } catch (e) { return; }
    if (!sent || typeof sent.n !== "number")
      return;
    const n = sent.n;
    Promise.resolve(handler.postMessage({ href: location.href, call: sent.call })).then(
      (value) => answer({ n, value: value === undefined ? null : value }),
      (error) => answer({ n, error: String(error && error.message || error) }));
  });
})();)JS";

// Replaces the first occurrence only. The placeholder must be present: find() would otherwise give
// npos, and std::string::replace throws std::out_of_range for it.
void replace(std::string& text, const std::string& what, const std::string& with)
{
    text.replace(text.find(what), what.size(), with);
}

} // namespace

// For the id "abc" this is "vimekext-abc". The content script looks its handler up under exactly
// this name and returns without defining chrome when there is none, so the handler has to be
// registered before the script runs.
std::string contentChannel(const std::string& id)
{
    return "vimekext-" + id;
}

std::string contentWorld(const std::string& id)
{
    return "vimek-ext-" + id;
}

// The result is one self-calling function. It returns early in a window that already has
// __vimekExt, so a second run keeps the listeners registered by the first. Without `contentScript`
// it also returns unless the document's address is the extension's own; hosts are compared in
// lower case.
std::string extensionBootstrap(const std::string& id, const nlohmann::json& manifest, bool contentScript)
{
    std::string source = bootstrapSource;
    // Last placeholder first, so nothing inserted can be taken for a later placeholder.
    replace(source, "__CONTENT__", contentScript ? "true" : "false");
    replace(source, "__CHANNEL__", literal(contentScript ? contentChannel(id) : std::string(pageChannel)));
    replace(source, "__MANIFEST__", literal(manifest));
    // A manifest whose text contains "__ID__" does no harm here: the real placeholder stands
    // earlier in the template, and replace() takes the first match.
    replace(source, "__ID__", literal(id));
    return source;
}

// The "-page-" part keeps this apart from the content scripts' channel: the id "abc" gives
// "vimekext-page-abc" here and "vimekext-abc" there.
std::string extensionPageChannel(const std::string& id)
{
    return std::string(pageChannel) + "-page-" + id;
}

std::string extensionPageWorld(const std::string& id)
{
    return "vimek-extpage-" + id;
}

// The bridge takes href from its own view of location, not from the event, so the page's message
// cannot choose it. Events that are not JSON or lack a numeric n are dropped without an answer. An
// undefined result is sent as null, because JSON.stringify would leave the key out.
std::string extensionPageBridge(const std::string& id)
{
    std::string source = pageBridgeSource;
    // The channel goes in before the id for the same reason as in extensionBootstrap: it stands
    // later in the template and its text contains the id.
    replace(source, "__CHANNEL__", literal(extensionPageChannel(id)));
    replace(source, "__ID__", literal(id));
    return source;
}

// The text holds a bare return, so it works only inside a function body. Both the id as written
// and its lower-case form are accepted as host: "AbC" matches "AbC" and "abc".
std::string extensionPageGuard(const std::string& id)
{
    std::string lowered = id;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (auto& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The page's own scripts cannot change what Location's getters give, nor shadow
    // `window`: they are unforgeable.
    return "if (window.location.protocol !== \"vimek-extension:\" || (window.location.host !== " + literal(id)
        + " && window.location.host !== " + literal(lowered) + ")) return undefined;\n";
}

// The script tags have neither async nor defer, so the scripts run in the manifest's order. An
// empty list gives a page with only its title.
std::string backgroundPageHTML(const ExtensionManifest& manifest)
{
    std::string html = "<!doctype html><meta charset=\"utf-8\"><title>Background</title>\n";
    // One leading slash is removed before one is added, so "js/bg.js" and "/js/bg.js" both become
    // src="/js/bg.js", resolved from the root of the extension's address.
    for (const auto& script : manifest.backgroundScripts)
        html += "<script src=\"/" + escapeHTML(script.starts_with("/") ? script.substr(1) : script) + "\"></script>\n";
    return html;
}

} // namespace vimek
