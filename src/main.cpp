// The browser's entry point: one GTK application object for the life of the process.
#include <gtkmm/application.h>
#include <gtkmm/applicationwindow.h>

int main(int argc, char* argv[])
{
    auto app = Gtk::Application::create("org.vimek.Browser", Gio::Application::Flags::HANDLES_OPEN);
    app->signal_activate().connect([&] {
        auto* window = new Gtk::ApplicationWindow();
        window->set_title("Vimek");
        window->set_default_size(1280, 800);
        app->add_window(*window);
        window->signal_hide().connect([window] { delete window; });
        window->present();
    });
    return app->run(argc, argv);
}
