#pragma once

#include <optional>
#include <string>

namespace vimek {

// What the About card says about this build: the application's version and, when the
// build records one, its build number.
struct AboutVersion {
    std::string version;
    std::optional<std::string> build;
};

// "Version 1.2", followed by " (build)" only when a build number is known and not empty.
std::string aboutVersionLine(const std::string& version, const std::optional<std::string>& build);

inline constexpr const char* aboutTagline = "A calm, light browser for Linux.";
inline constexpr const char* aboutNote = "Built on WebKitGTK.\nNo account, no analytics.";
inline constexpr const char* aboutBetaNote
    = "This is a beta. Things will change, and some may break.\nThank you for trying Vimek early.";
// What the About card says while content blocking does not protect pages, and why: one
// line each, so that the card keeps its size beside an update status.
inline constexpr const char* aboutBlockingStarting = "Not protected yet: blocking is starting.";
inline constexpr const char* aboutBlockingListMissing = "Content blocking is off: list missing.";
inline constexpr const char* aboutBlockingListBroken = "Content blocking is off: list broken.";
inline constexpr const char* betaPillHelp = "Vimek is in beta: it changes often, and your feedback shapes it.";

} // namespace vimek
