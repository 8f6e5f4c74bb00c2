#include "sidebar/gtk/SidebarIcons.h"

#include "ui/SymbolIcons.h"

#include <map>

namespace vimek {

std::string sidebarIconName(const std::string& symbol)
{
    static const std::map<std::string, std::string> table = {
        {"xmark", "window-close-symbolic"},
        {"minus", "list-remove-symbolic"},
        {"plus", "list-add-symbolic"},
        {"folder", "folder-symbolic"},
        {"folder.fill", "folder-open-symbolic"},
        {"dot.radiowaves.up.forward", "network-wireless-symbolic"},
        {"chevron.right", "pan-end-symbolic"},
        {"speaker.wave.2.fill", "audio-volume-high-symbolic"},
        {"speaker.slash.fill", "audio-volume-muted-symbolic"},
        {"play.fill", "media-playback-start-symbolic"},
        {"pause.fill", "media-playback-pause-symbolic"},
        {"rectangle.lefthalf.inset.filled", "view-dual-symbolic"},
        {"rectangle.righthalf.inset.filled", "view-dual-symbolic"},
        {"arrow.uturn.backward", "edit-undo-symbolic"},
        {"rectangle.split.2x1", "view-dual-symbolic"},
        {"magnifyingglass", "system-search-symbolic"},
        {"ellipsis", "view-more-symbolic"},
        {"archivebox", "mail-archive-symbolic"},
        {"circle", "radio-symbolic"},
        {"house", "user-home-symbolic"},
        {"briefcase", "applications-office-symbolic"},
        {"doc.text", "x-office-document-symbolic"},
        {"bookmark", "user-bookmarks-symbolic"},
        {"star", "starred-symbolic"},
        {"book", "accessories-dictionary-symbolic"},
        {"bolt", "weather-storm-symbolic"},
        {"heart", "emblem-favorite-symbolic"},
        {"music.note", "audio-x-generic-symbolic"},
        {"leaf", "emoji-nature-symbolic"},
        {"cup.and.saucer", "emoji-food-symbolic"},
        {"flask", "applications-science-symbolic"},
        {"chevron.left.forwardslash.chevron.right", "applications-engineering-symbolic"},
        {"moon", "weather-clear-night-symbolic"},
        {"camera", "camera-photo-symbolic"},
        {"gamecontroller", "input-gaming-symbolic"},
        {"eye.slash", "view-conceal-symbolic"},
    };
    auto it = table.find(symbol);
    return it == table.end() ? iconNameForSymbol(symbol) : it->second;
}

Gtk::Image* makeSymbolImage(const std::string& symbol, int pixelSize)
{
    auto* image = Gtk::make_managed<Gtk::Image>();
    image->set_from_icon_name(sidebarIconName(symbol));
    image->set_pixel_size(pixelSize);
    // Every symbol image stands beside or inside a control that carries the name.
    hideFromAccessibility(*image);
    return image;
}

} // namespace vimek
