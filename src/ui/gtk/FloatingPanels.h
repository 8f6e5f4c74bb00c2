#pragma once

#include <gtkmm/widget.h>
#include <gtkmm/window.h>

#include <functional>
#include <string>

namespace vimek::gtk {

// The browser window that new panels belong to. The application shell installs its own
// lookup of the front browser window; until then, the active window, else the first
// visible one, that is neither a panel nor the About window.
using FrontWindowLookup = std::function<Gtk::Window*()>;
void setFrontWindowLookup(FrontWindowLookup lookup);
Gtk::Window* frontWindowForPanels();

// Shows the tool panel kept under `key`, making it on first use: a resizable utility window
// of `width` × `height`, transient for the front browser window so that it stays above it
// (the desktop decides where it goes). A panel that exists is reused as the user left it:
// its size and place stay, and the size given now is not used. Either way the panel gets
// `title` and `content` (a managed widget it takes over), replacing what it showed before,
// and comes to the front. Panels live for the whole run: closing one only hides it. With
// `mostHeight` the panel fits what it shows this time instead: as tall as its content asks,
// between `height` and `mostHeight`, whatever size it had before.
Gtk::Window& showFloatingPanel(const std::string& key, const std::string& title, int width, int height,
    Gtk::Widget* content, int mostHeight = 0);

// The panel kept under `key`, if it was ever opened.
Gtk::Window* floatingPanel(const std::string& key);

// Dresses `panel` as a floating panel (a transparent title bar without a title, the kit's
// theme) and puts `content` in it inside the panel chrome, under `title`. Subsystems that
// make their panels themselves call it too.
void setPanelContent(Gtk::Window& panel, const std::string& title, Gtk::Widget* content);

// What a subsystem puts into its panel each time the panel opens; null: nothing to show.
using PanelContentMaker = std::function<Gtk::Widget*()>;
// The subsystem that owns the panel under `key` says what it shows; an empty maker takes
// the registration back.
void registerPanelContent(const std::string& key, PanelContentMaker make);
// Opens the panel under `key` with the title and size the browser gives it and content of
// its registered maker. A panel whose owner has registered nothing, or whose maker gives
// nothing, does not open. Gives whether it opened.
bool openRegisteredPanel(const std::string& key);

// The kit's openers: the downloads list, the routing rules and the privacy report.
void openDownloadsPanel();
void openRoutingPanel();
void openPrivacyReportPanel();
// The toolbar's downloads button and the palette's Show Downloads.
void downloadsButtonAction();
// The palette's Privacy Report.
void privacyReportCommandAction();

// The desktop's title-bar layout reduced to its close button, on the side where the
// desktop puts it: ":close" or "close:".
std::string closeOnlyLayout();

} // namespace vimek::gtk
