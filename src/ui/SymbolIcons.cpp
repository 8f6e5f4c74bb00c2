/*
 * Turns dotted symbol names into icon names and into readable titles, from two constant maps that
 * are built on first use and not changed afterwards. An icon lookup goes one of three ways: a name
 * that already ends in "-symbolic" passes through, a name in the icon map gives its icon, and
 * anything else gives the placeholder. The yes-or-no check repeats the first two tests, so a
 * change to the lookup has to be made in both. Titles are worked out apart from icons, and a
 * symbol without an icon still gets one. Nothing here asks the icon theme whether an icon exists.
 */
#include "ui/SymbolIcons.h"

#include <cctype>
#include <map>

namespace vimek {

namespace {

// Every symbol the browser names, with the icon of Debian's Adwaita or hicolor themes (or
// GTK's own) that stands for it. Fills and outlines mostly share one icon: the desktop's
// symbolic set has no filled variants. The "vimek-" icons are the program's own, for the
// few symbols those themes have no glyph of their own for.
const std::map<std::string, std::string>& table()
{
    // Built once, on the first call; the language makes that first call safe from several threads.
    // Keys match exactly, with no fallback from a variant to its base name: "heart" has a row, but
    // "heart.fill" would draw the placeholder until it gets a row too. Keys must be unique,
    // because a map built from a list keeps one row per key and drops a repeat without an error.
    // Several keys may share one icon, so an icon name cannot be turned back into a symbol. Every
    // value ends in "-symbolic", which lets a result be passed through the lookup again unchanged.
    static const std::map<std::string, std::string> icons = {
        // Actions and marks.
        {"plus", "list-add-symbolic"},
        {"minus", "list-remove-symbolic"},
        {"minus.circle", "list-remove-symbolic"},
        {"xmark", "window-close-symbolic"},
        {"xmark.square", "window-close-symbolic"},
        {"xmark.circle", "window-close-symbolic"},
        {"xmark.circle.fill", "edit-clear-symbolic"},
        {"checkmark", "object-select-symbolic"},
        {"checkmark.circle.fill", "object-select-symbolic"},
        {"checkmark.rectangle.stack", "edit-select-all-symbolic"},
        {"trash", "user-trash-symbolic"},
        {"pencil", "document-edit-symbolic"},
        {"square.and.pencil", "document-edit-symbolic"},
        {"ellipsis", "view-more-symbolic"},
        {"doc.on.doc", "edit-copy-symbolic"},
        {"doc.on.clipboard", "edit-paste-symbolic"},
        {"plus.square.on.square", "tab-new-symbolic"},
        {"link", "insert-link-symbolic"},
        {"arrow.clockwise", "view-refresh-symbolic"},
        {"arrow.uturn.backward", "edit-undo-symbolic"},
        {"arrow.uturn.left", "edit-undo-symbolic"},
        {"arrowshape.turn.up.left", "mail-reply-sender-symbolic"},
        {"arrow.up", "go-up-symbolic"},
        {"arrow.down", "folder-download-symbolic"},
        {"arrow.down.circle", "folder-download-symbolic"},
        {"arrow.down.to.line", "folder-download-symbolic"},
        {"arrow.down.square", "go-down-symbolic"},
        {"arrow.right.square", "go-next-symbolic"},
        {"arrow.right.circle", "go-next-symbolic"},
        {"arrow.up.and.down", "view-continuous-symbolic"},
        {"arrow.left.arrow.right.square", "object-flip-horizontal-symbolic"},
        {"arrow.triangle.branch", "media-playlist-shuffle-symbolic"},
        {"arrow.triangle.merge", "media-playlist-consecutive-symbolic"},
        {"arrow.up.forward.app", "application-x-executable-symbolic"},
        {"chevron.right", "pan-end-symbolic"},
        {"chevron.backward", "go-previous-symbolic"},
        {"chevron.up.chevron.down", "pan-down-symbolic"},
        {"square.and.arrow.down", "document-save-symbolic"},
        {"folder.badge.plus", "folder-new-symbolic"},
        {"stop.fill", "media-playback-stop-symbolic"},
        {"stop.circle", "process-stop-symbolic"},
        {"play.fill", "media-playback-start-symbolic"},
        {"pause.fill", "media-playback-pause-symbolic"},
        {"play.rectangle", "video-x-generic-symbolic"},
        {"hand.raised", "security-medium-symbolic"},
        {"hand.raised.fill", "vimek-hand-raised-symbolic"},
        {"hand.wave", "emoji-people-symbolic"},
        {"person.2.fill", "system-switch-user-symbolic"},
        {"power", "system-shutdown-symbolic"},
        // Looking and finding.
        {"magnifyingglass", "system-search-symbolic"},
        {"magnifyingglass.circle", "edit-find-symbolic"},
        {"sparkle.magnifyingglass", "edit-find-symbolic"},
        {"doc.text.magnifyingglass", "edit-find-symbolic"},
        {"1.magnifyingglass", "zoom-original-symbolic"},
        {"plus.magnifyingglass", "zoom-in-symbolic"},
        {"minus.magnifyingglass", "zoom-out-symbolic"},
        {"eye", "view-reveal-symbolic"},
        {"eye.slash", "view-conceal-symbolic"},
        {"eyeglasses", "x-office-document-symbolic"},
        {"viewfinder", "edit-select-symbolic"},
        {"camera.viewfinder", "camera-photo-symbolic"},
        {"key.viewfinder", "dialog-password-symbolic"},
        {"cursorarrow.click", "input-mouse-symbolic"},
        {"cursorarrow.rays", "input-mouse-symbolic"},
        {"filemenu.and.selection", "view-list-symbolic"},
        {"text.cursor", "insert-text-symbolic"},
        // Pages, documents and text.
        {"doc", "text-x-generic-symbolic"},
        {"doc.text", "x-office-document-symbolic"},
        {"doc.plaintext", "text-x-generic-symbolic"},
        {"text.document", "text-x-generic-symbolic"},
        {"text.alignleft", "format-justify-left-symbolic"},
        {"text.append", "format-justify-fill-symbolic"},
        {"textformat", "font-x-generic-symbolic"},
        {"textformat.abc", "format-text-plaintext-symbolic"},
        {"list.bullet", "view-list-bullet-symbolic"},
        {"list.number", "view-list-ordered-symbolic"},
        {"list.bullet.rectangle", "view-list-symbolic"},
        {"pencil.and.list.clipboard", "document-edit-symbolic"},
        {"chart.bar", "x-office-spreadsheet-symbolic"},
        {"text.bubble", "chat-message-new-symbolic"},
        {"quote.bubble", "chat-message-new-symbolic"},
        {"questionmark.bubble", "dialog-question-symbolic"},
        {"exclamationmark.bubble", "dialog-warning-symbolic"},
        {"photo.on.rectangle", "image-x-generic-symbolic"},
        {"printer", "printer-symbolic"},
        {"translate", "preferences-desktop-locale-symbolic"},
        {"qrcode", "emblem-shared-symbolic"},
        // Windows, tabs and layout.
        {"macwindow", "window-new-symbolic"},
        {"sidebar.left", "sidebar-show-symbolic"},
        {"sidebar.right", "sidebar-show-right-symbolic"},
        {"rectangle", "view-restore-symbolic"},
        {"rectangle.stack", "view-dual-symbolic"},
        {"rectangle.topthird.inset.filled", "view-dual-symbolic"},
        {"rectangle.leadinghalf.inset.filled", "view-restore-symbolic"},
        {"rectangle.lefthalf.inset.filled", "view-dual-symbolic"},
        {"rectangle.righthalf.inset.filled", "view-dual-symbolic"},
        {"rectangle.split.2x1", "view-dual-symbolic"},
        {"square.split.2x1", "view-dual-symbolic"},
        {"rectangle.3.group", "view-grid-symbolic"},
        {"rectangle.expand.vertical", "view-fullscreen-symbolic"},
        {"square.on.square", "view-paged-symbolic"},
        {"square.stack", "view-grid-symbolic"},
        {"sparkles.rectangle.stack", "view-grid-symbolic"},
        {"menubar.rectangle", "user-bookmarks-symbolic"},
        {"pin", "view-pin-symbolic"},
        {"moon.zzz", "weather-clear-night-symbolic"},
        // Settings and the system.
        {"gearshape", "emblem-system-symbolic"},
        {"slider.horizontal.3", "vimek-sliders-symbolic"},
        {"paintbrush", "applications-graphics-symbolic"},
        {"paintpalette", "preferences-desktop-appearance-symbolic"},
        {"circle.lefthalf.filled", "preferences-desktop-appearance-symbolic"},
        {"command", "preferences-desktop-keyboard-shortcuts-symbolic"},
        {"keyboard", "input-keyboard-symbolic"},
        {"laptopcomputer.and.iphone", "computer-symbolic"},
        {"desktopcomputer", "computer-symbolic"},
        {"iphone.and.ipad", "phone-symbolic"},
        {"cpu", "system-run-symbolic"},
        {"puzzlepiece.extension", "application-x-addon-symbolic"},
        {"clock", "document-open-recent-symbolic"},
        {"clock.arrow.circlepath", "document-open-recent-symbolic"},
        {"externaldrive.badge.xmark", "drive-harddisk-symbolic"},
        {"wand.and.stars", "applications-science-symbolic"},
        {"brain", "user-bookmarks-symbolic"},
        // Privacy and permissions.
        {"shield", "security-high-symbolic"},
        {"shield.lefthalf.filled", "security-high-symbolic"},
        {"lock", "channel-secure-symbolic"},
        {"lock.shield", "channel-secure-symbolic"},
        {"key", "dialog-password-symbolic"},
        {"key.fill", "dialog-password-symbolic"},
        {"person.badge.key", "dialog-password-symbolic"},
        {"bell", "preferences-system-notifications-symbolic"},
        {"bell.fill", "preferences-system-notifications-symbolic"},
        {"bell.badge", "preferences-system-notifications-symbolic"},
        {"camera.fill", "camera-web-symbolic"},
        {"video.fill", "camera-video-symbolic"},
        {"mic", "audio-input-microphone-symbolic"},
        {"mic.fill", "audio-input-microphone-symbolic"},
        {"location", "find-location-symbolic"},
        {"location.fill", "find-location-symbolic"},
        {"exclamationmark.triangle", "dialog-warning-symbolic"},
        {"exclamationmark.triangle.fill", "dialog-warning-symbolic"},
        {"questionmark.circle", "help-about-symbolic"},
        {"info.circle", "dialog-information-symbolic"},
        {"speaker.slash", "audio-volume-muted-symbolic"},
        {"speaker.slash.fill", "audio-volume-muted-symbolic"},
        {"speaker.wave.2", "audio-volume-high-symbolic"},
        {"speaker.wave.2.fill", "audio-volume-high-symbolic"},
        // The web and the browser's own places.
        {"globe", "web-browser-symbolic"},
        {"globe.badge.chevron.backward", "web-browser-symbolic"},
        {"dot.radiowaves.up.forward", "application-rss+xml-symbolic"},
        {"sparkle", "starred-symbolic"},
        {"sparkles", "starred-symbolic"},
        {"equal", "accessories-calculator-symbolic"},
        {"star", "non-starred-symbolic"},
        {"star.fill", "starred-symbolic"},
        {"star.square", "starred-symbolic"},
        {"bookmark", "user-bookmarks-symbolic"},
        {"books.vertical", "user-bookmarks-symbolic"},
        {"archivebox", "package-x-generic-symbolic"},
        // The assistant's suggestions and the agent's steps name these by one word.
        {"lightbulb", "emoji-objects-symbolic"},
        {"cart", "emoji-symbols-symbolic"},
        {"tag", "bookmark-new-symbolic"},
        {"ladybug", "dialog-error-symbolic"},
        {"shippingbox", "system-software-install-symbolic"},
        {"hourglass", "content-loading-symbolic"},
        {"play", "media-playback-start-symbolic"},
        {"folder", "folder-symbolic"},
        {"folder.fill", "folder-open-symbolic"},
        {"circle", "radio-symbolic"},
        {"circle.fill", "media-record-symbolic"},
        // The icons a space can take.
        {"house", "user-home-symbolic"},
        {"briefcase", "vimek-briefcase-symbolic"},
        {"book", "accessories-dictionary-symbolic"},
        {"bolt", "weather-storm-symbolic"},
        {"bolt.fill", "weather-storm-symbolic"},
        {"heart", "emblem-favorite-symbolic"},
        {"music.note", "audio-x-generic-symbolic"},
        {"leaf", "emoji-nature-symbolic"},
        {"cup.and.saucer", "vimek-cup-symbolic"},
        {"flask", "applications-science-symbolic"},
        {"chevron.left.forwardslash.chevron.right", "utilities-terminal-symbolic"},
        {"moon", "weather-clear-night-symbolic"},
        {"camera", "camera-photo-symbolic"},
        {"gamecontroller", "input-gaming-symbolic"},
        {"face.smiling", "face-smile-symbolic"},
    };
    // Handed out by reference, so every call sees the same map. The lookup below compares an
    // iterator from one call with the end from another, which is valid only because both belong to
    // one object.
    return icons;
}

// Names for symbols a person picks by their picture (a space's icon), where the words of
// the symbol's own name would not say what it shows.
const std::map<std::string, std::string>& titles()
{
    // Keys are whole symbol names here too, so a title does not carry over to a variant: "bolt"
    // reads "Lightning", while "bolt.fill" has no row and reads "Bolt fill". A row changes only
    // the words; the icon still comes from the other map.
    static const std::map<std::string, std::string> names = {
        {"doc.text", "Document"},
        {"music.note", "Music"},
        {"chevron.left.forwardslash.chevron.right", "Code"},
        {"gamecontroller", "Game controller"},
        {"bolt", "Lightning"},
    };
    // By reference for the same reason as the icon map: the title lookup takes its iterator and
    // its end from separate calls.
    return names;
}

} // namespace

// Always gives a name to draw: an empty or unknown symbol ends at the placeholder instead of an
// error. The result alone does not tell whether the symbol was known, since "circle" has the
// placeholder's icon as its own; `hasIconForSymbol` answers that.
std::string iconNameForSymbol(const std::string& symbol)
{
    // Only the ending is looked at, so "folder-open-symbolic" is kept whether or not a theme has
    // it. An icon name without the ending, such as "user-trash", is treated as a symbol, is not
    // found in the map and becomes the dot.
    if (symbol.ends_with("-symbolic"))
        return symbol;
    // One search serves both the test and the value. `find` adds nothing on a miss, where the
    // map's index operator would insert an empty icon and does not work on a constant map at all.
    auto it = table().find(symbol);
    return it == table().end() ? std::string(unknownSymbolIcon) : it->second;
}

// Must accept just what `iconNameForSymbol` resolves without its placeholder. It asks the map
// rather than comparing icons, as "circle" would otherwise count as unknown.
bool hasIconForSymbol(const std::string& symbol)
{
    // The ending counts as having an icon, without a look at the theme: "anything-symbolic" is
    // true here.
    return symbol.ends_with("-symbolic") || table().contains(symbol);
}

// Returns its own copy of the map's keys, so the caller may change the list. Icon names that
// merely pass through the lookup are not in it, nor is the placeholder, except as the icon of
// "circle".
std::vector<std::string> knownSymbols()
{
    std::vector<std::string> symbols;
    // A map is walked in key order, so the list comes out sorted by character code and not grouped
    // as the rows are written: "1.magnifyingglass" is first, then "archivebox".
    for (const auto& [symbol, icon] : table())
        symbols.push_back(symbol);
    return symbols;
}

// Works for any string, with or without a row in the icon map: a fixed title if there is one,
// otherwise the name itself, made readable.
std::string symbolTitle(const std::string& symbol)
{
    // The fixed titles must be tried first. Past this point "music.note" would come out as "Music
    // note" instead of "Music".
    if (auto it = titles().find(symbol); it != titles().end())
        return it->second;
    std::string title;
    // Each dot becomes one space and all else is kept, so the length stays the same and words run
    // together in the name stay together: "book" needs nothing, "books.vertical" gives "books
    // vertical", and the hyphens of an icon name remain.
    for (char c : symbol)
        title += c == '.' ? ' ' : c;
    // An empty symbol has no first character to raise and gives an empty title. The cast to
    // unsigned char is needed because `toupper` is undefined for negative values, which a plain
    // char holds for bytes above 127 where char is signed. A digit is left as it is:
    // "1.magnifyingglass" reads "1 magnifyingglass".
    if (!title.empty())
        title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    return title;
}

} // namespace vimek
