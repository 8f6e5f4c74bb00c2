#pragma once

#include "platform/PromptPresenter.h"
#include "platform/PromptContent.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Settings;

// The per-site answers a user gives to camera, microphone, notification and location
// requests, and the plain autoplay and popup switches. They live in one settings object,
// "sitePermissions", keyed "origin|kind": a site is its scheme, host and port, as the
// engine tells sites apart, so an answer for http://localhost:8101 is no answer for
// :8102, nor for https. Every operation takes the site as an address or an origin; a bare
// host stands for its https origin. "camera and microphone" stands for the pair and is
// never stored under its own name.
namespace sitepermissions {

inline constexpr const char* settingsKey = "sitePermissions";
inline constexpr const char* cameraAndMicrophone = "camera and microphone";
// Downloads a page starts without the user's gesture, or one soon after another.
inline constexpr const char* downloadsKind = "downloads";

// The site's key: "scheme://host[:port]", the host in lower case without one leading
// "www.", the port only when it is not the scheme's default; empty without a host.
std::string siteOrigin(const std::string& site);

// The stored answer: yes, no, or none while undecided. Entries kept under a bare host
// (from before sites had a scheme and port, also "www." and capitals as once passed in)
// are read as the https origin of that host, so no answer the user gave is lost.
std::optional<bool> lookup(const Settings& settings, const std::string& host, const std::string& kind);
// Stores (none clears) the answer; an older bare-host entry it replaces goes.
void store(Settings& settings, const std::string& host, const std::string& kind, std::optional<bool> answer);
// The kinds one answer writes: both halves of the combined kind, else the kind itself.
std::vector<std::string> kindsOf(const std::string& kind);

// The question shown for an undecided request; `image` is the site's icon, if known.
PromptContent promptFor(const std::string& host, const std::string& kind);

// Asks for the kind: a stored answer decides at once; otherwise the prompt is shown over
// `window`, and a "Remember for this site" left ticked stores the answer. A prompt that
// could not be shown denies and stores nothing. `done` gets whether it was allowed.
void ask(Settings& settings, PromptPresenter& prompts, const std::string& host, const std::string& kind,
    std::optional<WindowHandle> window, std::function<void(bool allowed)> done,
    Glib::RefPtr<Gio::Icon> image = {});

} // namespace sitepermissions

} // namespace vimek
