#pragma once

#include <gtkmm/cssprovider.h>

#include <string>
#include <vector>

namespace vimek::gtk {

// One of the browser's style sheets as it was put on the display, and what the toolkit
// could not read in it.
struct InstalledStyleSheet {
    std::string name;
    std::string css;
    std::vector<std::string> problems;
};

// Puts one of the browser's style sheets on the default display at `priority`, once per
// `name` (a second call does nothing). The kit's theme, which defines the browser's named
// colours, is put there first. Anything the toolkit cannot read is written to the log as a
// theme parser warning naming the sheet, and kept for the program's check of its styles.
void installStyleSheet(const std::string& name, const std::string& css, int priority);

// Every sheet installed so far, in the order they were installed.
const std::vector<InstalledStyleSheet>& installedStyleSheets();

// Reports what a provider of the browser's own (a sheet made per widget or per window)
// cannot read, as a theme parser warning naming `name`.
void reportParsingErrors(const Glib::RefPtr<Gtk::CssProvider>& provider, const std::string& name);

} // namespace vimek::gtk
