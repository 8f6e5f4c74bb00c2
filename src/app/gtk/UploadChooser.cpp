#include "app/gtk/UploadChooser.h"

#include "platform/MainLoopPost.h"
#include "ui/gtk/WindowPromptPresenter.h"

#include <gio/gio.h>
#include <giomm/file.h>
#include <giomm/listmodel.h>
#include <gtkmm/dialog.h>
#include <gtkmm/filechoosernative.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <thread>

namespace vimek {

namespace {

// The local paths of the chosen files. The list holds the desktop's own file objects
// (a GLocalFile, say), which have no C++ wrapper type of their own: read them as GFile.
std::vector<std::string> chosenPaths(GListModel* files)
{
    std::vector<std::string> paths;
    for (guint i = 0; files && i < g_list_model_get_n_items(files); ++i) {
        auto* item = g_list_model_get_item(files, i);
        if (G_IS_FILE(item))
            if (char* path = g_file_get_path(G_FILE(item))) {
                paths.emplace_back(path);
                g_free(path);
            }
        g_clear_object(&item);
    }
    return paths;
}

// The files of a chosen folder and of the folders inside it, hidden ones and links aside.
// The engine would list the folder itself, but in its page process, whose sandbox cannot
// see the user's files: it would hand the page the folder as one unreadable file.
std::vector<std::string> folderFiles(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const auto& entry = *it;
        if (entry.path().filename().string().starts_with(".")) {
            if (entry.is_directory(error) && !entry.is_symlink(error))
                it.disable_recursion_pending();
            continue;
        }
        if (entry.is_regular_file(error) && !entry.is_symlink(error))
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

const char* chooserTitle(UploadPick pick)
{
    switch (pick) {
    case UploadPick::OneFile: return "Choose a File to Upload";
    case UploadPick::Files: return "Choose Files to Upload";
    case UploadPick::Folder: return "Choose a Folder to Upload";
    }
    return "";
}

} // namespace

void chooseUploadFiles(std::optional<WindowHandle> window, UploadPick pick,
    std::function<void(std::optional<std::vector<std::string>>)> answer)
{
    Gtk::Window* parent = nullptr;
    if (auto* presenter = dynamic_cast<gtk::WindowPromptPresenter*>(&PromptPresenter::shared()); presenter && window)
        parent = presenter->windowFor(*window);
    auto chooser = Gtk::FileChooserNative::create(chooserTitle(pick),
        pick == UploadPick::Folder ? Gtk::FileChooser::Action::SELECT_FOLDER : Gtk::FileChooser::Action::OPEN, "Choose",
        "Cancel");
    if (parent)
        chooser->set_transient_for(*parent);
    chooser->set_modal(true);
    chooser->set_select_multiple(pick == UploadPick::Files);
    // The chooser keeps itself alive through its own handler until it answers.
    auto held = std::make_shared<Glib::RefPtr<Gtk::FileChooserNative>>(chooser);
    chooser->signal_response().connect([held, pick, answer = std::move(answer)](int response) mutable {
        auto self = std::move(*held);
        std::vector<std::string> chosen;
        if (response == static_cast<int>(Gtk::ResponseType::ACCEPT)) {
            auto files = self->get_files();
            chosen = chosenPaths(files ? files->gobj() : nullptr);
        }
        if (chosen.empty() || pick != UploadPick::Folder) {
            answer(chosen.empty() ? std::nullopt : std::optional(std::move(chosen)));
            return;
        }
        // A large folder takes a while to list: off the main loop, answered back on it.
        std::thread([folder = chosen.front(), answer = std::move(answer)]() mutable {
            auto files = std::make_shared<std::vector<std::string>>(folderFiles(folder));
            postToMainLoop([files, answer = std::move(answer)] {
                answer(files->empty() ? std::nullopt : std::optional(std::move(*files)));
            });
        }).detach();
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
