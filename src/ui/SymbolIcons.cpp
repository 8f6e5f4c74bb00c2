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
        // The palette's rows and commands.
        {"magnifyingglass", "system-search-symbolic"},
        {"magnifyingglass.circle", "edit-find-symbolic"},
        {"clock", "document-open-recent-symbolic"},
        {"star", "starred-symbolic"},
        {"star.square", "starred-symbolic"},
        {"doc.on.clipboard", "edit-paste-symbolic"},
        {"equal", "accessories-calculator-symbolic"},
        {"arrow.uturn.backward", "edit-undo-symbolic"},
        {"plus", "list-add-symbolic"},
        {"sidebar.left", "sidebar-show-symbolic"},
        {"rectangle.topthird.inset.filled", "view-dual-symbolic"},
        {"rectangle.leadinghalf.inset.filled", "view-restore-symbolic"},
        {"square.stack", "view-grid-symbolic"},
        {"paintpalette", "preferences-desktop-appearance-symbolic"},
        {"moon.zzz", "weather-clear-night-symbolic"},
        {"shield", "security-high-symbolic"},
        {"eye.slash", "view-conceal-symbolic"},
        {"macwindow", "window-new-symbolic"},
        {"circle.lefthalf.filled", "preferences-desktop-appearance-symbolic"},
        {"textformat", "font-x-generic-symbolic"},
        {"xmark", "window-close-symbolic"},
        {"xmark.square", "window-close-symbolic"},
        {"pin", "view-pin-symbolic"},
        {"plus.square.on.square", "edit-copy-symbolic"},
        {"speaker.slash", "audio-volume-muted-symbolic"},
        {"speaker.wave.2", "audio-volume-high-symbolic"},
        {"folder.badge.plus", "folder-new-symbolic"},
        {"link", "insert-link-symbolic"},
        {"doc.plaintext", "text-x-generic-symbolic"},
        {"text.alignleft", "format-justify-left-symbolic"},
        {"arrow.clockwise", "view-refresh-symbolic"},
        {"arrow.right.square", "go-next-symbolic"},
        {"arrow.down.to.line", "folder-download-symbolic"},
        {"arrow.down.square", "go-down-symbolic"},
        {"archivebox", "user-trash-full-symbolic"},
        {"pencil", "document-edit-symbolic"},
        {"rectangle", "view-restore-symbolic"},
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
