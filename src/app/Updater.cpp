#include "app/Updater.h"

#include "app/TabCommands.h"
#include "model/Browser.h"
#include "platform/Settings.h"
#include "platform/TimeSource.h"

#include <glib.h>

#include <algorithm>
#include <vector>

namespace vimek {

// One check in flight: the call, then the response whose body is being read. Two checks
// started close together are not merged; each reports when it ends.
struct Updater::Attempt {
    UpdateCheckMode mode;
    int redirects = 0;
    HttpCall call;
    std::unique_ptr<HttpResponse> response;
};

namespace {

std::optional<std::string> resolve(const std::string& base, const std::string& location)
{
    GError* error = nullptr;
    char* resolved = g_uri_resolve_relative(base.c_str(), location.c_str(), G_URI_FLAGS_NONE, &error);
    if (!resolved) {
        g_clear_error(&error);
        return std::nullopt;
    }
    std::string text(resolved);
    g_free(resolved);
    return text;
}

} // namespace

Updater::Updater(Settings& settings, TimeSource& time, HttpClient& http, std::string version, Hooks hooks)
    : m_settings(settings)
    , m_time(time)
    , m_http(http)
    , m_version(std::move(version))
    , m_hooks(std::move(hooks))
{
}

Updater::~Updater()
{
    *m_alive = false;
    // A call and a body read hold their attempt until they end: stop them here.
    for (auto& attempt : m_attempts) {
        attempt->response.reset();
        attempt->call.cancel();
    }
}

void Updater::setStatus(std::string status)
{
    m_status = std::move(status);
    m_statusChanged.emit();
}

void Updater::check(UpdateCheckMode mode)
{
    const std::string address = m_settings.stringValue("updateFeedURL", "");
    if (auto problem = feedAddressProblem(address)) {
        setStatus(*problem);
        return;
    }
    setStatus(checkingMessage);
    auto attempt = std::make_shared<Attempt>();
    attempt->mode = mode;
    m_attempts.push_back(attempt);
    request(attempt, address);
}

void Updater::request(std::shared_ptr<Attempt> attempt, std::string url)
{
    HttpRequest get;
    get.url = url;
    get.redirects = Redirects::Refuse;
    std::weak_ptr<bool> alive = m_alive;
    attempt->call = m_http.send(get, [this, alive, attempt, url](HttpResult<std::unique_ptr<HttpResponse>> reply) {
        if (alive.expired())
            return;
        if (!reply)
            return finish(attempt, std::nullopt);
        auto& response = *reply;
        const int status = response->status();
        // Redirects are followed here, a few and each only to an address the feed itself
        // could have, so that a feed cannot be sent to plain http on the way.
        if (status >= 300 && status < 400) {
            auto location = response->header("Location");
            auto next = location ? resolve(url, *location) : std::nullopt;
            if (!next || ++attempt->redirects > redirectLimit || feedAddressProblem(*next))
                return finish(attempt, std::nullopt);
            return request(attempt, *next);
        }
        // An error page is no feed, whatever its body says.
        if (status < 200 || status >= 300)
            return finish(attempt, std::nullopt);
        attempt->response = std::move(response);
        readBody(*attempt->response, bodyLimit, [this, alive, attempt](HttpResult<HttpBody> body) {
            if (alive.expired())
                return;
            if (!body || body->truncated)
                return finish(attempt, std::nullopt);
            finish(attempt, decodeUpdateFeed(body->bytes));
        });
    });
}

void Updater::finish(std::shared_ptr<Attempt> attempt, std::optional<UpdateFeed> feed)
{
    // Let go of the call and the body read, which hold the attempt while they run.
    attempt->response.reset();
    attempt->call = HttpCall();
    m_attempts.erase(std::remove(m_attempts.begin(), m_attempts.end(), attempt), m_attempts.end());
    if (!feed) {
        // Not marked as done: the launch check tries again next time.
        setStatus(unreachableMessage);
        return;
    }
    const bool newer = compareVersions(feed->version, m_version) > 0;
    if (newer && !isDownloadAddress(feed->url)) {
        // Saying the version is ready would offer a Download that cannot be trusted; an
        // earlier sound find is kept.
        setStatus(insecureDownloadMessage);
        if (attempt->mode == UpdateCheckMode::UserAsked && m_hooks.front)
            if (Browser* front = m_hooks.front())
                front->showToast(insecureDownloadMessage);
    } else if (newer) {
        std::string status = "Vimek " + feed->version + " is ready.";
        m_available = std::move(*feed);
        setStatus(status);
        if (attempt->mode == UpdateCheckMode::UserAsked && m_hooks.front)
            if (Browser* front = m_hooks.front())
                front->showToast(status);
    } else {
        setStatus("You have the latest version (" + m_version + ").");
    }
    m_settings.set("updateLastChecked", m_time.now().unix());
}

bool Updater::checkDue() const
{
    auto stored = m_settings.value("updateLastChecked");
    if (!stored || !stored->is_number())
        return true;
    const double since = m_time.now().since(Date::fromUnix(stored->get<double>()));
    // A stamp in the future means the clock was set back: it says nothing about when the
    // last check ran, so it does not hold checks off until then.
    return since < 0 || since > launchInterval;
}

void Updater::checkIfDue()
{
    if (checkDue())
        check(UpdateCheckMode::Quiet);
}

void Updater::openDownload()
{
    if (!m_available || !isDownloadAddress(m_available->url) || !m_hooks.front)
        return;
    if (Browser* front = m_hooks.front())
        openTabForURL(*front, m_available->url);
}

} // namespace vimek
