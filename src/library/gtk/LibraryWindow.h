#pragma once

#include "library/LibraryModel.h"
#include "library/gtk/LibrarySectionList.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/stack.h>
#include <gtkmm/togglebutton.h>
#include <gtkmm/window.h>

#include <array>
#include <map>
#include <memory>

namespace vimek::gtk {

class FieldSurface;

// Puts the Library's style sheet on the display (once).
void installLibraryStyles();

// The Library: a sidebar of the five sections with their counts, one search field over
// the shown section, and its rows or its empty state. The rows are a list view that makes
// only the rows in view, whatever the section holds. Closing it only hides it, and hidden
// it does no work for a change of the stores; it keeps its size under "VimekLibrary" in
// the settings.
class LibraryWindow : public Gtk::Window {
public:
    explicit LibraryWindow(std::unique_ptr<LibraryModel> model);
    ~LibraryWindow() override;

    LibraryModel& model() { return *m_model; }
    // Shows the window at `section` with an empty search, in front.
    void showSection(LibrarySection section);

    static constexpr const char* sizeKey = "VimekLibrary";

private:
    void redraw();
    void syncSidebar();
    void syncSearchBar();
    void syncRows();
    void restoreSize();
    void keepSize();

    std::unique_ptr<LibraryModel> m_model;
    Gtk::Box m_columns{Gtk::Orientation::HORIZONTAL, 0};
    Gtk::Box m_sidebar{Gtk::Orientation::VERTICAL, 2};
    Gtk::Label m_heading{"Library"};
    struct SectionButton {
        Gtk::ToggleButton button;
        Gtk::Box face{Gtk::Orientation::HORIZONTAL, 10};
        Gtk::Image icon;
        Gtk::Label title;
        Gtk::Label count;
    };
    std::array<std::unique_ptr<SectionButton>, 5> m_sections;
    Gtk::Box m_main{Gtk::Orientation::VERTICAL, 0};
    FieldSurface* m_searchBar = nullptr;
    Gtk::Image m_searchIcon;
    Gtk::Entry m_search;
    Gtk::Button m_clearSearch;
    Gtk::Button m_clearHistory{"Clear History…"};
    Gtk::Button m_clearDownloads{"Clear"};
    // One list for each section, in section order.
    Gtk::Stack m_lists;
    std::array<LibrarySectionList*, 5> m_sectionLists{};
    // What each section's list was last filled from: the stores' version and the query.
    struct Filled {
        bool once = false;
        unsigned long version = 0;
        std::string query;
    };
    std::array<Filled, 5> m_filled;
    unsigned long m_contentVersion = 0;
    Gtk::Box m_empty{Gtk::Orientation::VERTICAL, 8};
    Gtk::Image m_emptyIcon;
    Gtk::Label m_emptyText;
    bool m_syncingSearch = false;
    // The stores changed since the rows were last filled.
    bool m_contentDirty = false;
};

} // namespace vimek::gtk
