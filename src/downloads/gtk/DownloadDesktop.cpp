/*
 * Hands downloaded files to the desktop through GIO, D-Bus and GTK, keeping no state between
 * calls. Opening falls back in steps: openDownloadedFile() turns to showFileInFolder() for
 * programs and failures, that turns to openFolder() when no file manager answers on the bus, and
 * openFolder() only logs. The file manager's reply and the save dialog's answer come later from
 * the main loop, after the call has returned.
 */
#include "downloads/gtk/DownloadDesktop.h"

#include <giomm/appinfo.h>
#include <giomm/dbusconnection.h>
#include <giomm/file.h>
#include <gtkmm/filechoosernative.h>
#include <gtkmm/dialog.h>
#include <gtkmm/recentmanager.h>

namespace vimek::gtk {

void markDownloadedFile(const std::filesystem::path& file, const std::optional<std::string>& source, DownloadPrivacy privacy)
{
    GFile* gfile = g_file_new_for_path(file.c_str());
    if (source) {
        // Where a file came from matters when it is opened later; a file system without
        // extended attributes simply goes without.
        GError* error = nullptr;
        // GIO maps its "xattr::" namespace to the user one, so the attribute is stored as
        // "user.xdg.origin.url".
        if (!g_file_set_attribute_string(gfile, "xattr::xdg.origin.url", source->c_str(), G_FILE_QUERY_INFO_NONE,
                nullptr, &error))
            g_clear_error(&error);
    }
    if (privacy == DownloadPrivacy::Ordinary) {
        gchar* uri = g_file_get_uri(gfile);
        Gtk::RecentManager::get_default()->add_item(uri);
        g_free(uri);
    }
    g_object_unref(gfile);
}

void openFolder(const std::filesystem::path& folder)
{
    try {
        Gio::AppInfo::launch_default_for_uri(Gio::File::create_for_path(folder.string())->get_uri());
    } catch (const Glib::Error& e) {
        g_warning("Could not open %s: %s", folder.c_str(), e.what());
    }
}

void showFileInFolder(const std::filesystem::path& file)
{
    auto uri = Gio::File::create_for_path(file.string())->get_uri();
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        openFolder(file.parent_path());
        return;
    }
    const gchar* uris[] = {uri.c_str(), nullptr};
    // The reply arrives after this function has returned, so the callback gets its own copy of the
    // folder and frees it on either outcome.
    auto* folder = new std::filesystem::path(file.parent_path());
    // The null at the end of the list tells "^as" where to stop. An error, or no reply within 5000
    // ms, takes the failure branch below.
    g_dbus_connection_call(bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr,
        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<std::filesystem::path> folder(static_cast<std::filesystem::path*>(data));
            GError* error = nullptr;
            GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
            if (reply) {
                g_variant_unref(reply);
                return;
            }
            // No file manager answers on the bus: the folder at least opens.
            g_clear_error(&error);
            openFolder(*folder);
        },
        folder);
    g_object_unref(bus);
}

void openDownloadedFile(const std::filesystem::path& file)
{
    auto gfile = Gio::File::create_for_path(file.string());
    // Reading the type and launching share one handler, so a vanished file and a type without an
    // application both end in showFileInFolder().
    try {
        auto info = gfile->query_info(G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE);
        std::string type = info->get_content_type();
        // GIO counts plain text as possibly executable, so text is taken out again. A shell
        // script, whose type derives from text/plain, gives false and opens in its handler; an
        // application/x-executable file gives true and is shown in its folder.
        bool program = g_content_type_can_be_executable(type.c_str()) && !g_content_type_is_a(type.c_str(), "text/plain");
        if (program) {
            showFileInFolder(file);
            return;
        }
        Gio::AppInfo::launch_default_for_uri(gfile->get_uri());
    } catch (const Glib::Error& e) {
        g_warning("Could not open %s: %s", file.c_str(), e.what());
        showFileInFolder(file);
    }
}

void chooseSaveDestination(Gtk::Window* parent, const std::string& name, const std::filesystem::path& folder,
    std::function<void(std::optional<std::filesystem::path>)> answer)
{
    auto chooser = Gtk::FileChooserNative::create("Save File", Gtk::FileChooser::Action::SAVE, "Save", "Cancel");
    if (parent)
        chooser->set_transient_for(*parent);
    chooser->set_modal(true);
    chooser->set_current_name(name);
    try {
        chooser->set_current_folder(Gio::File::create_for_path(folder.string()));
    } catch (const Glib::Error&) {
    }
    // The dialog keeps itself alive through its own handler until it is answered.
    chooser->signal_response().connect([chooser, answer = std::move(answer)](int response) mutable {
        std::optional<std::filesystem::path> chosen;
        if (response == Gtk::ResponseType::ACCEPT)
            if (auto file = chooser->get_file())
                chosen = std::filesystem::path(file->get_path());
        // Resetting the chooser breaks its reference cycle with this handler and may destroy the
        // captures, so the callback moves to a local first and runs last.
        auto done = std::move(answer);
        chooser->hide();
        chooser.reset();
        done(chosen);
    });
    chooser->show();
}

} // namespace vimek::gtk
