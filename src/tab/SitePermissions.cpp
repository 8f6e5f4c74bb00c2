#include "tab/SitePermissions.h"

#include "platform/HostNames.h"
#include "platform/Settings.h"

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

// The host as shown: one leading "www." removed, case kept.
std::string shownHost(const std::string& host)
{
    if (host.size() >= 4 && (host.compare(0, 4, "www.") == 0))
        return host.substr(4);
    return host;
}

} // namespace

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
    for (const auto& key : {siteKeyOfHost(host) + "|" + kind, host + "|" + kind})
        if (auto it = stored.find(key); it != stored.end())
            return it->get<bool>();
    return std::nullopt;
}

void store(Settings& settings, const std::string& host, const std::string& kind, std::optional<bool> answer)
{
    auto stored = storedAnswers(settings);
    for (const auto& k : kindsOf(kind)) {
        auto key = siteKeyOfHost(host) + "|" + k;
        if (answer)
            stored[key] = *answer;
        else
            stored.erase(key);
        if (auto legacy = host + "|" + k; legacy != key)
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
    auto shown = shownHost(host);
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
