/*
 * Shows the native file chooser for exporting or importing spaces and reports the result through a
 * callback. The call returns at once; the answer comes later from the main loop.
 */
#include "app/gtk/SpacesFileDialog.h"

#include <giomm/file.h>
#include <gtkmm/dialog.h>
#include <gtkmm/filechoosernative.h>
#include <gtkmm/filefilter.h>
#include <gtkmm/window.h>

namespace vimek {

void chooseSpacesFile(Gtk::Window* parent, const SpacesFileRequest& request, ChosenFile answer)
{
    bool save = request.kind == SpacesFileRequest::Kind::Save;
    auto chooser = Gtk::FileChooserNative::create(request.title,
        save ? Gtk::FileChooser::Action::SAVE : Gtk::FileChooser::Action::OPEN, save ? "Export" : "Import", "Cancel");
    if (parent)
        chooser->set_transient_for(*parent);
    chooser->set_modal(true);
    if (save)
        chooser->set_current_name(request.proposedName);
    auto filter = Gtk::FileFilter::create();
    filter->set_name(request.message);
    filter->add_mime_type("application/json");
    filter->add_mime_type("text/html");
    // Glob patterns are case-sensitive, so both spellings are listed. A file passes the filter if
    // any pattern or either MIME type matches.
    for (const char* pattern : {"*.json", "*.JSON", "*.html", "*.HTML", "*.htm", "*.HTM"})
        filter->add_pattern(pattern);
    chooser->add_filter(filter);
    // The dialog keeps itself alive through its own handler until it is answered.
    chooser->signal_response().connect([chooser, answer = std::move(answer)](int response) mutable {
        std::optional<std::filesystem::path> chosen;
        // Cancelling leaves `chosen` empty, and so does a file with no local path, such as one on
        // a remote mount.
        if (response == Gtk::ResponseType::ACCEPT)
            if (auto file = chooser->get_file(); file && !file->get_path().empty())
                chosen = std::filesystem::path(file->get_path());
        // The callback is moved to a local first, because dropping the captured reference can
        // destroy the dialog along with this handler's captures. The reset also breaks the cycle
        // in which dialog and handler keep each other alive.
        auto done = std::move(answer);
        chooser->hide();
        chooser.reset();
        done(chosen);
    });
    chooser->show();
}

} // namespace vimek
