#include "tab/SitePermissions.h"

#include "platform/HostNames.h"
#include "platform/Settings.h"
#include "platform/ShownOrigin.h"

#include <glib.h>

namespace vimek::sitepermissions {

namespace {

struct KindText {
    const char* kind;
    const char* phrase;
    const char* icon;
};

constexpr KindText kindTexts[] = {
    {"camera", "use your camera", "camera.fill"},
    {"microphone", "use your microphone", "mic.fill"},
    {cameraAndMicrophone, "use your camera and microphone", "video.fill"},
    {"notifications", "send you notifications", "bell.fill"},
    {"location", "know your location", "location.fill"},
    {"motion sensors", "use your motion sensors", "gyroscope"},
    {downloadsKind, "download several files", "arrow.down.circle"},
};

json::Json storedAnswers(const Settings& settings)
{
    auto stored = settings.value(settingsKey);
    if (!stored || !stored->is_object())
        return json::Json::object();
    // A value of another shape than text to Bool counts as nothing stored.
    for (const auto& [key, value] : stored->items())
        if (!value.is_boolean())
            return json::Json::object();
    return *stored;
}

struct Origin {
    std::string scheme; // lower case
    std::string host;   // as written
    int port = -1;      // -1: the scheme's default
};

int defaultPort(const std::string& scheme)
{
    if (scheme == "http" || scheme == "ws")
        return 80;
    if (scheme == "https" || scheme == "wss")
        return 443;
    return -1;
}

// The parts of a site: an address ("http://localhost:8101/page") or a bare host, which
// stands for its https origin. None without a host.
std::optional<Origin> originOf(const std::string& site)
{
    if (site.find("://") == std::string::npos) {
        if (site.empty())
            return std::nullopt;
        return Origin{"https", site, -1};
    }
    GUri* uri = g_uri_parse(site.c_str(), G_URI_FLAGS_NON_DNS, nullptr);
    if (!uri)
        return std::nullopt;
    Origin origin;
    const char* scheme = g_uri_get_scheme(uri);
    const char* host = g_uri_get_host(uri);
    if (scheme) {
        char* down = g_ascii_strdown(scheme, -1);
        origin.scheme = down;
        g_free(down);
    }
    origin.host = host ? host : "";
    origin.port = g_uri_get_port(uri);
    if (origin.port == defaultPort(origin.scheme))
        origin.port = -1;
    g_uri_unref(uri);
    if (origin.host.empty())
        return std::nullopt;
    return origin;
}

// Whether the site is an https origin on the default port: the only kind of site that
// entries kept under a bare host (before sites were told by scheme and port) stand for.
bool isPlainHttps(const Origin& origin)
{
    return origin.scheme == "https" && origin.port == -1;
}

// The host as shown: one leading "www." removed, case kept.
std::string shownHost(const std::string& site)
{
    auto origin = originOf(site);
    if (!origin)
        return "";
    std::string host = origin->host;
    if (host.size() >= 4 && (host.compare(0, 4, "www.") == 0))
        host = host.substr(4);
    return host;
}

// The entries that once stood for this site, read when the origin's own is missing.
std::vector<std::string> legacyKeys(const std::string& site, const std::string& kind)
{
    auto origin = originOf(site);
    if (!origin || !isPlainHttps(*origin))
        return {};
    std::vector<std::string> keys = {siteKeyOfHost(origin->host) + "|" + kind};
    if (origin->host + "|" + kind != keys.front())
        keys.push_back(origin->host + "|" + kind);
    if (site.find("://") == std::string::npos && site + "|" + kind != keys.front())
        keys.push_back(site + "|" + kind);
    return keys;
}

} // namespace

std::string siteOrigin(const std::string& site)
{
    auto origin = originOf(site);
    if (!origin)
        return "";
    std::string host = siteKeyOfHost(origin->host);
    if (host.find(':') != std::string::npos)
        host = "[" + host + "]";
    std::string out = origin->scheme + "://" + host;
    if (origin->port >= 0)
        out += ":" + std::to_string(origin->port);
    return out;
}

std::vector<std::string> kindsOf(const std::string& kind)
{
    if (kind == cameraAndMicrophone)
        return {"camera", "microphone"};
    return {kind};
}

std::optional<bool> lookup(const Settings& settings, const std::string& host, const std::string& kind)
{
    if (kind == cameraAndMicrophone) {
        auto camera = lookup(settings, host, "camera");
        auto microphone = lookup(settings, host, "microphone");
        if (camera == false || microphone == false)
            return false;
        if (camera == true && microphone == true)
            return true;
        return std::nullopt;
    }
    auto stored = storedAnswers(settings);
    auto origin = siteOrigin(host);
    if (origin.empty())
        return std::nullopt;
    std::vector<std::string> keys = {origin + "|" + kind};
    for (auto& key : legacyKeys(host, kind))
        keys.push_back(std::move(key));
    for (const auto& key : keys)
        if (auto it = stored.find(key); it != stored.end())
            return it->get<bool>();
    return std::nullopt;
}

void store(Settings& settings, const std::string& host, const std::string& kind, std::optional<bool> answer)
{
    auto origin = siteOrigin(host);
    if (origin.empty())
        return;
    auto stored = storedAnswers(settings);
    for (const auto& k : kindsOf(kind)) {
        auto key = origin + "|" + k;
        if (answer)
            stored[key] = *answer;
        else
            stored.erase(key);
        // The entry this one replaces, kept from before sites had a scheme and port.
        for (const auto& legacy : legacyKeys(host, k))
            stored.erase(legacy);
    }
    settings.set(settingsKey, std::move(stored));
}

PromptContent promptFor(const std::string& host, const std::string& kind)
{
    std::string phrase = "use your " + kind;
    std::string icon = "lock.shield";
    for (const auto& text : kindTexts)
        if (kind == text.kind) {
            phrase = text.phrase;
            icon = text.icon;
        }
    // A site given as an address is named with its scheme and port whenever they are not
    // plain https: a grant for http://127.0.0.1:8811 must not read as one for 127.0.0.1.
    auto shown = host.find("://") == std::string::npos ? shownHost(host) : shownOrigin(host);
    PromptContent content;
    content.icon = icon;
    content.title = (shown.empty() ? std::string("This page") : shown) + " wants to " + phrase;
    content.message = "You can change this any time from the site's settings in the address bar.";
    content.buttons = {"Don't Allow", "Allow"};
    content.cancel = 0;
    content.toggle = "Remember for this site";
    content.toggleOn = true;
    return content;
}

void ask(Settings& settings, PromptPresenter& prompts, const std::string& host, const std::string& kind,
    std::optional<WindowHandle> window, std::function<void(bool allowed)> done, Glib::RefPtr<Gio::Icon> image)
{
    if (auto stored = lookup(settings, host, kind)) {
        done(*stored);
        return;
    }
    auto content = promptFor(host, kind);
    content.image = std::move(image);
    // The settings outlive every window and prompt: they belong to the program.
    prompts.present(std::move(content), window, [&settings, host, kind, done = std::move(done)](PromptResult result) {
        if (result.button < 0) {
            done(false);
            return;
        }
        bool allowed = result.button == 1;
        if (result.checked)
            store(settings, host, kind, allowed);
        done(allowed);
    });
}

} // namespace vimek::sitepermissions
