/*
 * Builds a settings page of two sections whose switches read and write through m_model, with a
 * change signal from the settings passed to each so that it can follow changes made elsewhere.
 * Whether the shortcut row gets a switch or a note is decided once, while the page is built.
 */
#include "settings/gtk/IntegrationsPage.h"

#include "platform/Settings.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/Section.h"
#include "ui/gtk/VimekSwitch.h"

namespace vimek::gtk {

namespace {

VimekSwitch* rowSwitch(const std::string& name, Binding<bool> value)
{
    // The Row beside the switch already shows the title, so the switch's own label is empty and
    // hidden. The name goes to the track instead, or a screen reader would meet a switch without
    // one.
    auto* toggle = Gtk::make_managed<VimekSwitch>("", std::move(value));
    toggle->label().set_visible(false);
    setAccessibleLabel(toggle->track(), name);
    return toggle;
}

} // namespace

IntegrationsPage::IntegrationsPage(Settings& settings, IntegrationsSettings::Hooks hooks)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 24)
    , m_model(settings, std::move(hooks))
{
    auto* little = Gtk::make_managed<Section>(
        "Little Vimek", "A small command bar you can summon from any app with Shift+Alt+Space.");
    if (m_model.shortcutAvailable()) {
        // The getter and setter go through the model rather than the stored key; the key only
        // supplies the signal that tells of a change.
        little->add(*Gtk::make_managed<Row>("Global shortcut", std::nullopt,
            *rowSwitch("Global shortcut",
                {[this] { return m_model.shortcutOn(); }, [this](const bool& on) { m_model.setShortcut(on); },
                    &settings.changed(IntegrationsSettings::quickOffKey)})));
    } else {
        // No switch where it could not work: the row says so, and the bar is still one
        // menu item or palette command away.
        auto* note = Gtk::make_managed<Gtk::Label>(IntegrationsSettings::unavailableHint);
        note->add_css_class("vimek-secondary");
        little->add(*Gtk::make_managed<Row>("Global shortcut", std::nullopt, *note));
    }
    append(*little);

    auto* integrations = Gtk::make_managed<Section>("Integrations");
    integrations->add(*Gtk::make_managed<Row>("Desktop search",
        "Find bookmarks and Reading List pages from the desktop's search. History is never indexed.",
        *rowSwitch("Desktop search",
            {[this] { return m_model.desktopSearchOn(); }, [this](const bool& on) { m_model.setDesktopSearch(on); },
                &settings.changed(IntegrationsSettings::desktopSearchKey)})));
    append(*integrations);
}

} // namespace vimek::gtk
