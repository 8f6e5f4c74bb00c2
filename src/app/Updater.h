#pragma once

#include "app/UpdateFeed.h"
#include "platform/HttpClient.h"
#include "ui/UpdateService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Browser;
class Settings;
class TimeSource;

// The update check: reads the feed at the setting updateFeedURL, compares its version with
// this build's and says what it found in the status line; it never downloads or installs
// anything. A check the user asked for that finds a newer version also says so in a toast.
class Updater final : public UpdateService {
public:
    static constexpr const char* checkingMessage = "Checking…";
    static constexpr const char* unreachableMessage = "Couldn't reach the update feed.";
    // A newer version whose download is not offered over https is not offered at all.
    static constexpr const char* insecureDownloadMessage
        = "The update feed offers a download that isn't secure (not https), so Vimek won't use it.";
    // The longest feed read, and how many redirects are followed (each to an address the
    // feed itself could have).
    static constexpr std::size_t bodyLimit = 64 * 1024;
    static constexpr int redirectLimit = 3;
    // The silence after which a feed counts as unreachable (the client's time-out).
    static constexpr double timeoutSeconds = 15;
    // The quiet check at launch runs at most this often.
    static constexpr double launchInterval = 86400;

    struct Hooks {
        // The window a toast goes to and a download opens in, or null.
        std::function<Browser*()> front;
    };

    Updater(Settings& settings, TimeSource& time, HttpClient& http, std::string version, Hooks hooks);
    ~Updater() override;

    std::string status() const override { return m_status; }
    sigc::signal<void()>& statusChanged() override { return m_statusChanged; }
    void check(UpdateCheckMode mode) override;

    // The feed of a newer version once a check found one; kept for the rest of the run.
    const std::optional<UpdateFeed>& available() const { return m_available; }
    // Opens the newer version's address in a new tab of the front window, when it is an
    // https address; anything else is never handed on.
    void openDownload() override;
    std::optional<std::string> availableVersion() const override
    {
        return m_available ? std::optional(m_available->version) : std::nullopt;
    }
    // The quiet check at launch, when the last one was more than a day ago.
    void checkIfDue();
    bool checkDue() const;

private:
    struct Attempt;
    void request(std::shared_ptr<Attempt> attempt, std::string url);
    void finish(std::shared_ptr<Attempt> attempt, std::optional<UpdateFeed> feed);
    void setStatus(std::string status);

    Settings& m_settings;
    TimeSource& m_time;
    HttpClient& m_http;
    std::string m_version;
    Hooks m_hooks;
    std::string m_status;
    std::optional<UpdateFeed> m_available;
    std::vector<std::shared_ptr<Attempt>> m_attempts;
    sigc::signal<void()> m_statusChanged;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek
