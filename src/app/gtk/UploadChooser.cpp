#include "app/gtk/UploadChooser.h"

#include "ui/gtk/WindowPromptPresenter.h"

#include <giomm/file.h>
#include <giomm/listmodel.h>
#include <gtkmm/dialog.h>
#include <gtkmm/filechoosernative.h>

#include <memory>

namespace vimek {

void chooseUploadFiles(std::optional<WindowHandle> window, bool multiple,
    std::function<void(std::optional<std::vector<std::string>>)> answer)
{
    Gtk::Window* parent = nullptr;
    if (auto* presenter = dynamic_cast<gtk::WindowPromptPresenter*>(&PromptPresenter::shared()); presenter && window)
        parent = presenter->windowFor(*window);
    auto chooser = Gtk::FileChooserNative::create(multiple ? "Choose Files to Upload" : "Choose a File to Upload",
        Gtk::FileChooser::Action::OPEN, "Choose", "Cancel");
    if (parent)
        chooser->set_transient_for(*parent);
    chooser->set_modal(true);
    chooser->set_select_multiple(multiple);
    // The chooser keeps itself alive through its own handler until it answers.
    auto held = std::make_shared<Glib::RefPtr<Gtk::FileChooserNative>>(chooser);
    chooser->signal_response().connect([held, answer = std::move(answer)](int response) mutable {
        auto self = std::move(*held);
        std::optional<std::vector<std::string>> paths;
        if (response == static_cast<int>(Gtk::ResponseType::ACCEPT)) {
            std::vector<std::string> chosen;
            auto files = self->get_files();
            for (guint i = 0; files && i < files->get_n_items(); ++i) {
                auto file = std::dynamic_pointer_cast<Gio::File>(files->get_object(i));
                if (file && !file->get_path().empty())
                    chosen.push_back(file->get_path());
            }
            if (!chosen.empty())
                paths = std::move(chosen);
        }
        answer(std::move(paths));
    });
    chooser->show();
}

void chooseFolder(std::optional<WindowHandle> window, const std::string& title,
    std::function<void(std::optional<std::string>)> answer)
{
    Gtk::Window* parent = nullptr;
    if (auto* presenter = dynamic_cast<gtk::WindowPromptPresenter*>(&PromptPresenter::shared()); presenter && window)
        parent = presenter->windowFor(*window);
    auto chooser = Gtk::FileChooserNative::create(title, Gtk::FileChooser::Action::SELECT_FOLDER, "Choose", "Cancel");
    if (parent)
        chooser->set_transient_for(*parent);
    chooser->set_modal(true);
    auto held = std::make_shared<Glib::RefPtr<Gtk::FileChooserNative>>(chooser);
    chooser->signal_response().connect([held, answer = std::move(answer)](int response) mutable {
        auto self = std::move(*held);
        std::optional<std::string> folder;
        if (response == static_cast<int>(Gtk::ResponseType::ACCEPT))
            if (auto file = self->get_file(); file && !file->get_path().empty())
                folder = file->get_path();
        answer(std::move(folder));
    });
    chooser->show();
}

} // namespace vimek
