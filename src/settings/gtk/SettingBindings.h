#pragma once

#include "platform/Settings.h"
#include "ui/Binding.h"

#include <gtkmm/label.h>

#include <string>

namespace vimek::gtk {

// A control bound straight to one settings key: it writes the key on every change and
// follows it when something else writes it.
inline Binding<bool> boolSetting(Settings& settings, const std::string& key, bool fallback = false)
{
    return {[&settings, key, fallback] { return settings.boolValue(key, fallback); },
        [&settings, key](const bool& on) { settings.set(key, on); }, &settings.changed(key)};
}

inline Binding<std::string> stringSetting(Settings& settings, const std::string& key, const std::string& fallback = {})
{
    return {[&settings, key, fallback] { return settings.stringValue(key, fallback); },
        [&settings, key](const std::string& value) { settings.set(key, value); }, &settings.changed(key)};
}

// The page's one line about its last action: green when it went well, red when not,
// hidden while there is nothing to say.
inline void showResult(Gtk::Label& line, const std::string& text, bool error)
{
    line.add_css_class("vimek-settings-result");
    line.set_xalign(0);
    line.set_wrap(true);
    line.set_text(text);
    line.remove_css_class(error ? "vimek-success" : "vimek-error");
    line.add_css_class(error ? "vimek-error" : "vimek-success");
    line.set_visible(!text.empty());
}

} // namespace vimek::gtk
