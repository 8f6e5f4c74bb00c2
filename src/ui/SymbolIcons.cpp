#include "ui/SymbolIcons.h"

#include <map>

namespace vimek {

std::string iconNameForSymbol(const std::string& symbol)
{
    if (symbol.ends_with("-symbolic"))
        return symbol;
    static const std::map<std::string, std::string> table = {
        {"trash", "user-trash-symbolic"},
        {"bolt.fill", "weather-storm-symbolic"},
        {"shield.lefthalf.filled", "security-high-symbolic"},
        {"lock.shield", "channel-secure-symbolic"},
        {"lock", "channel-secure-symbolic"},
        {"arrow.triangle.branch", "media-playlist-shuffle-symbolic"},
        {"arrow.down", "folder-download-symbolic"},
        {"arrow.down.circle", "folder-download-symbolic"},
        {"square.on.square", "view-paged-symbolic"},
        {"chevron.up.chevron.down", "pan-down-symbolic"},
        {"checkmark", "object-select-symbolic"},
        {"key", "dialog-password-symbolic"},
        {"key.fill", "dialog-password-symbolic"},
        {"person.badge.key", "dialog-password-symbolic"},
        {"bell", "preferences-system-notifications-symbolic"},
        {"bell.badge", "preferences-system-notifications-symbolic"},
        {"camera", "camera-web-symbolic"},
        {"mic", "audio-input-microphone-symbolic"},
        {"location", "find-location-symbolic"},
        {"globe", "web-browser-symbolic"},
        {"arrow.up.forward.app", "application-x-executable-symbolic"},
        {"exclamationmark.triangle", "dialog-warning-symbolic"},
        {"exclamationmark.triangle.fill", "dialog-warning-symbolic"},
        {"questionmark.circle", "dialog-question-symbolic"},
        {"info.circle", "dialog-information-symbolic"},
        {"sparkles", "starred-symbolic"},
        {"cpu", "system-run-symbolic"},
        {"puzzlepiece.extension", "application-x-addon-symbolic"},
        {"power", "system-shutdown-symbolic"},
        {"clock.arrow.circlepath", "document-open-recent-symbolic"},
        {"xmark.circle", "window-close-symbolic"},
        {"sparkle", "starred-symbolic"},
        {"square.and.pencil", "document-edit-symbolic"},
        {"sidebar.right", "sidebar-show-right-symbolic"},
        {"arrow.up", "go-up-symbolic"},
        {"stop.fill", "media-playback-stop-symbolic"},
        {"doc.on.doc", "edit-copy-symbolic"},
        {"desktopcomputer", "computer-symbolic"},
        {"hand.raised", "security-medium-symbolic"},
    };
    auto it = table.find(symbol);
    return it == table.end() ? "dialog-question-symbolic" : it->second;
}

} // namespace vimek
