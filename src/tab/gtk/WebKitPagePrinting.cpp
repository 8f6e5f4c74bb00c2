#include "tab/gtk/WebKitPage.h"

#include <gtk/gtkunixprint.h>
#include <webkit/webkit.h>

#include <filesystem>

namespace vimek {

void WebKitPage::printToPDF(const std::string& path, std::function<void(std::optional<std::string> error)> done)
{
    struct Printing {
        std::function<void(std::optional<std::string>)> done;
        std::optional<std::string> error;
    };
    WebKitPrintOperation* operation = webkit_print_operation_new(m_view);
    GtkPrintSettings* settings = gtk_print_settings_new();
    // GTK's own file printer writes the pages without a dialog.
    gtk_print_settings_set_printer(settings, "Print to File");
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    g_free(uri);
    webkit_print_operation_set_print_settings(operation, settings);
    g_object_unref(settings);
    auto* printing = new Printing{std::move(done), std::nullopt};
    g_signal_connect(operation, "failed", G_CALLBACK(+[](WebKitPrintOperation*, GError* error, gpointer data) {
        static_cast<Printing*>(data)->error = error && error->message ? error->message : "the page could not be printed";
    }), printing);
    g_signal_connect(operation, "finished", G_CALLBACK(+[](WebKitPrintOperation* op, gpointer data) {
        auto* p = static_cast<Printing*>(data);
        auto callback = std::move(p->done);
        auto error = std::move(p->error);
        delete p;
        g_object_unref(op);
        if (callback)
            callback(std::move(error));
    }), printing);
    webkit_print_operation_print(operation);
}

void WebKitPage::saveArchive(const std::string& path, std::function<void(std::optional<std::string> error)> done)
{
    auto* callback = new std::function<void(std::optional<std::string>)>(std::move(done));
    GFile* file = g_file_new_for_path(path.c_str());
    webkit_web_view_save_to_file(m_view, file, WEBKIT_SAVE_MODE_MHTML, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer p) {
            std::unique_ptr<std::function<void(std::optional<std::string>)>> done(
                static_cast<std::function<void(std::optional<std::string>)>*>(p));
            GError* error = nullptr;
            std::optional<std::string> reason;
            if (!webkit_web_view_save_to_file_finish(WEBKIT_WEB_VIEW(source), result, &error))
                reason = error && error->message ? error->message : "the page could not be saved";
            g_clear_error(&error);
            if (*done)
                (*done)(std::move(reason));
        },
        callback);
    g_object_unref(file);
}

void WebKitPage::print(const std::string& fileName)
{
    // One set of print settings for the whole program, as the user left them last time.
    static GtkPrintSettings* lastSettings = nullptr;
    static GtkPageSetup* lastPageSetup = nullptr;
    GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(m_view));
    if (!root || !GTK_IS_WINDOW(root))
        return;
    // The desktop's print dialog, answered later: a dialog that ran its own loop would hold
    // the browser there, and a quit or a log-out meanwhile would never finish.
    GtkWidget* dialog = gtk_print_unix_dialog_new("Print", GTK_WINDOW(root));
    auto* unix = GTK_PRINT_UNIX_DIALOG(dialog);
    gtk_print_unix_dialog_set_embed_page_setup(unix, TRUE);
    gtk_print_unix_dialog_set_manual_capabilities(unix,
        static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_PAGE_SET | GTK_PRINT_CAPABILITY_COPIES
            | GTK_PRINT_CAPABILITY_COLLATE | GTK_PRINT_CAPABILITY_REVERSE | GTK_PRINT_CAPABILITY_SCALE
            | GTK_PRINT_CAPABILITY_GENERATE_PDF | GTK_PRINT_CAPABILITY_GENERATE_PS | GTK_PRINT_CAPABILITY_NUMBER_UP
            | GTK_PRINT_CAPABILITY_NUMBER_UP_LAYOUT));
    // The printer and its options as last time; a print to a file goes beside the saved pages.
    GtkPrintSettings* settings = lastSettings ? gtk_print_settings_copy(lastSettings) : gtk_print_settings_new();
    // The dialog's file printer names its file by folder and name without the extension.
    const std::filesystem::path file(fileName);
    if (gchar* uri = g_filename_to_uri(fileName.c_str(), nullptr, nullptr)) {
        gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
        g_free(uri);
    }
    if (gchar* folder = g_filename_to_uri(file.parent_path().c_str(), nullptr, nullptr)) {
        gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_DIR, folder);
        g_free(folder);
    }
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_BASENAME, file.stem().c_str());
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gtk_print_unix_dialog_set_settings(unix, settings);
    g_object_unref(settings);
    if (lastPageSetup)
        gtk_print_unix_dialog_set_page_setup(unix, lastPageSetup);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    // The dialog holds the view: the tab may close while the user chooses.
    g_signal_connect_data(dialog, "response", G_CALLBACK(+[](GtkDialog* d, int response, gpointer view) {
        auto* unix = GTK_PRINT_UNIX_DIALOG(d);
        if (response == GTK_RESPONSE_OK) {
            GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(unix);
            if (GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(unix))
                gtk_print_settings_set_printer(settings, gtk_printer_get_name(printer));
            GtkPageSetup* setup = gtk_page_setup_copy(gtk_print_unix_dialog_get_page_setup(unix));
            WebKitPrintOperation* operation = webkit_print_operation_new(WEBKIT_WEB_VIEW(view));
            webkit_print_operation_set_print_settings(operation, settings);
            webkit_print_operation_set_page_setup(operation, setup);
            g_signal_connect(operation, "finished", G_CALLBACK(+[](WebKitPrintOperation* op, gpointer) {
                g_object_unref(op);
            }), nullptr);
            webkit_print_operation_print(operation);
            if (lastSettings)
                g_object_unref(lastSettings);
            lastSettings = settings;
            if (lastPageSetup)
                g_object_unref(lastPageSetup);
            lastPageSetup = setup;
        }
        gtk_window_destroy(GTK_WINDOW(d));
    }), g_object_ref(m_view), [](gpointer view, GClosure*) { g_object_unref(view); }, GConnectFlags(0));
    gtk_window_present(GTK_WINDOW(dialog));
}

} // namespace vimek
