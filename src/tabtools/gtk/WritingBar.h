#pragma once

#include "tabtools/WritingHelp.h"
#include "tabtools/gtk/WritingBarView.h"

#include <gtkmm/box.h>
#include <gdk/gdk.h>

#include <functional>
#include <memory>
#include <string>

namespace vimek {
class Page;
class Settings;
class TimeSource;
} // namespace vimek

namespace vimek::gtk {

// Puts the writing bar's style sheet on the display (once).
void installWritingBarStyles();

// Writing help for every window: it hears each page's selection reports, shows the bar
// under the selected text of the shown tab and runs its requests. One for the program.
// The bar is drawn in the page's own card, above the page: a surface of its own would
// take the keyboard from the field, or (on X11) let presses through to the page. The field
// keeps the keyboard until the user moves it into the bar (writingBarSwitchAccelerator);
// the card hears every key first, so the bar's keys never reach the page.
class WritingBar {
public:
    struct Services {
        Settings* settings = nullptr;
        TimeSource* time = nullptr;
        // Whether a provider is set up.
        std::function<bool()> aiUsable;
        // One model call with the fast model.
        WritingRequests::Complete complete;
    };

    // The bar itself is made at the first writing message of any page, not with the
    // first page.
    static WritingBar& shared();
    static void configure(Services services);
    // Listens to the page's writing messages for as long as it lives.
    static void attach(Page& page);

    WritingModel& model() { return m_model; }
    // The web view the bar points into, while it is shown.
    bool shown() const;

private:
    WritingBar();
    void handle(Page& page, const nlohmann::json& body);
    void show(Page& page, const WritingMessage& rect);
    void hide();
    void place();
    void relayout();
    void start(const std::string& action);
    void replaceSelection();
    // The page the bar serves, while it still is some tab's page.
    Page* livePage() const;
    void detach();
    // Hears the card's keys before the page or the bar's buttons do (once per card).
    void watchKeys(GtkWidget* card);
    bool key(GtkWidget* card, unsigned keyval, GdkModifierType state);
    // Back to the field the bar serves, when the bar has the keyboard.
    void returnKeyboard();

    static Services& services();

    WritingModel m_model;
    WritingRequests m_requests{m_model};
    Gtk::Box m_bar;
    WritingBarView m_content;
    Page* m_page = nullptr;
    // The web view the bar points into.
    GtkWidget* m_view = nullptr;
    WritingMessage m_rect;
    std::vector<sigc::connection> m_parentSignals;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace vimek::gtk
