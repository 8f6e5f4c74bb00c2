/*
 * Keeps a process-wide list of installed sheets and puts each one on the default display through
 * its own provider. Installing any other sheet first calls back through the theme installer, and
 * parse problems are stored in the sheet's own list entry.
 */
#include "ui/gtk/StyleSheets.h"

#include "ui/gtk/Theme.h"

#include <gdkmm/display.h>
#include <gtkmm/stylecontext.h>

#include <algorithm>
#include <memory>

namespace vimek::gtk {

namespace {

std::vector<InstalledStyleSheet>& sheets()
{
    static std::vector<InstalledStyleSheet> all;
    return all;
}

std::string describe(const Glib::RefPtr<const Gtk::CssSection>& section, const Glib::Error& error)
{
    return (section ? std::string(section->to_string()) : std::string("?")) + ": " + error.what();
}

} // namespace

void reportParsingErrors(const Glib::RefPtr<Gtk::CssProvider>& provider, const std::string& name)
{
    provider->signal_parsing_error().connect(
        [name](const Glib::RefPtr<const Gtk::CssSection>& section, const Glib::Error& error) {
            g_warning("Theme parser warning in the %s style sheet: %s", name.c_str(), describe(section, error).c_str());
        });
}

void installStyleSheet(const std::string& name, const std::string& css, int priority)
{
    auto display = Gdk::Display::get_default();
    // Nothing is recorded without a display, so a later call with the same name can still install.
    if (!display)
        return;
    auto& all = sheets();
    if (std::any_of(all.begin(), all.end(), [&](const InstalledStyleSheet& sheet) { return sheet.name == name; }))
        return;
    // The theme is installed through here as well; it must be in the list before it loads.
    all.push_back({name, css, {}});
    // Taken before the theme call, which can append its own entry: a first sheet gets index 0 and
    // the theme 1, though the theme's provider reaches the display first. An index also survives
    // the vector reallocating, unlike a reference to the entry.
    const std::size_t index = all.size() - 1;
    if (name != themeStyleSheetName)
        installTheme();
    auto provider = Gtk::CssProvider::create();
    // Connected before loading, because parsing errors are emitted while the text is being parsed.
    provider->signal_parsing_error().connect(
        [name, index](const Glib::RefPtr<const Gtk::CssSection>& section, const Glib::Error& error) {
            const std::string problem = describe(section, error);
            sheets()[index].problems.push_back(problem);
            g_warning("Theme parser warning in the %s style sheet: %s", name.c_str(), problem.c_str());
        });
    provider->load_from_data(css);
    Gtk::StyleContext::add_provider_for_display(display, provider, priority);
    // The display keeps providers for its life; so does this list.
    static std::vector<Glib::RefPtr<Gtk::CssProvider>> kept;
    kept.push_back(provider);
}

const std::vector<InstalledStyleSheet>& installedStyleSheets()
{
    return sheets();
}

} // namespace vimek::gtk
