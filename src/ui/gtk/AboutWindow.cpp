#include "ui/gtk/AboutWindow.h"

#include "ui/gtk/WindowCloseKeys.h"

#include "ui/gtk/AboutCard.h"
#include "ui/gtk/FloatingPanels.h"
#include "ui/gtk/Theme.h"

#include <gtkmm/overlay.h>
#include <gtkmm/windowcontrols.h>
#include <gtkmm/windowhandle.h>

#include <memory>

namespace vimek::gtk {

namespace {

struct About {
    std::unique_ptr<Gtk::Window> window;
    AboutCard* card = nullptr;
};

// Made once and never released: tearing windows down in the static destructors at exit,
// after GTK has gone, would only crash.
About& about()
{
    static About* state = new About;
    return *state;
}

} // namespace

Gtk::Window* aboutWindow()
{
    return about().window.get();
}

AboutCard* aboutCard()
{
    return about().card;
}

Gtk::Window& showAboutWindow(const AboutVersion& version, UpdateService& updater, ContentBlockingStatus* blocking)
{
    auto& state = about();
    if (!state.window) {
        auto window = std::make_unique<Gtk::Window>();
        window->set_title("About Vimek");
        window->add_css_class("vimek-about-window");
        window->set_resizable(false);
        window->set_hide_on_close(true);
        closeWithKeys(*window);
        window->set_default_size(AboutCard::width, AboutCard::height);
        // No title bar of the desktop's: the card runs to the top edge, and only a close
        // button sits over it, on the side where the desktop puts it.
        // A hidden title bar tells GTK to draw none, while the window stays decorated
        // by its client (it keeps its border and can be moved).
        auto* noTitlebar = Gtk::make_managed<Gtk::Box>();
        noTitlebar->set_visible(false);
        window->set_titlebar(*noTitlebar);

        auto* card = Gtk::make_managed<AboutCard>(version, updater, Settings::shared(), blocking);
        auto* layers = Gtk::make_managed<Gtk::Overlay>();
        layers->set_child(*card);
        const std::string layout = closeOnlyLayout();
        const bool atStart = layout == "close:";
        auto* controls = Gtk::make_managed<Gtk::WindowControls>(atStart ? Gtk::PackType::START : Gtk::PackType::END);
        controls->set_decoration_layout(layout);
        controls->set_halign(atStart ? Gtk::Align::START : Gtk::Align::END);
        controls->set_valign(Gtk::Align::START);
        controls->set_margin(6);
        layers->add_overlay(*controls);
        // Dragging anywhere on the background moves the window.
        auto* handle = Gtk::make_managed<Gtk::WindowHandle>();
        handle->set_child(*layers);
        window->set_child(*handle);
        themed(*window);
        state.card = card;
        state.window = std::move(window);
    }
    state.window->present();
    return *state.window;
}

} // namespace vimek::gtk
