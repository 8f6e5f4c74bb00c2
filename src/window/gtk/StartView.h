#pragma once

#include <glibmm/main.h>
#include <gtkmm/box.h>
#include <gtkmm/scrolledwindow.h>

#include <functional>
#include <string>

namespace vimek {
class Bookmarks;
class Browser;
class History;
}

namespace vimek::gtk {

// What the start page reads from the rest of the program.
struct StartPageSources {
    // The name of the search engine typed words go to; empty: DuckDuckGo.
    std::function<std::string()> engineName;
    // Whether the assistant can answer now.
    std::function<bool()> aiAvailable;
    // The "Bring Arc over" tip; empty: the tip is left out.
    std::function<void(Browser&)> bringArcOver;
};

// The panes of the settings that controls of the window open. A control whose pane is not
// offered is left out.
struct SettingsPanes {
    std::function<bool(const std::string& pane)> has;
    std::function<void(Browser&, const std::string& pane)> show;

    bool offers(const std::string& pane) const { return has && show && has(pane); }
};

// What a window without a current tab shows: the active space's name, a search button that
// opens the palette, the window's favorites and pins, the sites visited most and lately,
// the bookmarks, tips in a fresh window, and a hint. It is drawn again from the window, the
// bookmarks and the history whenever one of them changes while it shows.
class StartView : public Gtk::ScrolledWindow {
public:
    StartView(Browser& browser, Bookmarks& bookmarks, History& history, StartPageSources sources,
        SettingsPanes panes);
    ~StartView() override;

    // Draws the page again on the next turn of the main loop, so that a click that changed
    // the window never tears down the button it came from.
    void refresh();

private:
    void rebuild();
    Gtk::Widget* heading();
    Gtk::Widget* searchButton();
    enum class Fill { Natural, Width };
    Gtk::Widget* section(const std::string& title, Gtk::Widget* content, Fill fill = Fill::Natural);
    Gtk::Widget* tips();

    Browser& m_browser;
    Bookmarks& m_bookmarks;
    History& m_history;
    StartPageSources m_sources;
    SettingsPanes m_panes;
    Gtk::Box* m_column = nullptr;
    sigc::connection m_pending;
    sigc::connection m_bookmarksChanged;
    sigc::connection m_historyLoaded;
};

} // namespace vimek::gtk
