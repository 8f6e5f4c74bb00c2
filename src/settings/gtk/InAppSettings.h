#pragma once

#include "settings/gtk/SettingsPage.h"
#include "ui/gtk/FieldSurface.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/overlay.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/entry.h>

#include <map>
#include <string>
#include <utility>

namespace vimek::gtk {

class IconButton;

// The settings, shown in a window in place of its web content: the list of sections with
// "Find a setting" on the left, the selected section's page on the right, and the close
// button (Esc) that gives the window back to its page. Made afresh for each section the
// window is asked to show; choosing a row of the list only switches the page. Too narrow for
// both columns (half a laptop screen beside the sidebar), it shows one at a time: the page,
// with a back button to the list, or the list, which a chosen row leaves for its page.
class InAppSettings : public Gtk::Box {
public:
    InAppSettings(Browser& browser, const SettingsPageTable& pages, const std::string& section);
    ~InAppSettings() override;

    const std::string& section() const { return m_section; }
    void selectSection(const std::string& id);
    void setFilter(const std::string& text);
    // The ids of the rows listed now, in order.
    std::vector<std::string> listedSections() const;
    Gtk::Entry& searchField() { return m_search; }
    Gtk::Button* sectionRow(const std::string& id) const;
    // The page shown now; null when its section has no page yet.
    Gtk::Widget* pageView() const { return m_page; }
    void closeSettings();
    // Whether only one column shows now, and whether it is the list.
    bool showsOneColumn() const { return m_oneColumn; }
    bool showsListAlone() const { return m_oneColumn && m_listAlone; }

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
        int& minimumBaseline, int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    // A column's (minimum, natural) width and height, kept while it is put away.
    struct Measured {
        std::pair<int, int> width{0, 0};
        std::pair<int, int> height{0, 0};
    };
    void showListAlone(bool list);
    void showColumns();
    void measureColumn(const Gtk::Widget& column, Measured& kept, Gtk::Orientation orientation) const;
    void buildList();
    void updateList();
    void showPage();
    const SettingsPage* pageFor(const std::string& id) const;

    Browser& m_browser;
    const SettingsPageTable& m_pages;
    std::string m_section;
    std::string m_filter;

    Gtk::Box m_left{Gtk::Orientation::VERTICAL, 2};
    Gtk::Box m_header{Gtk::Orientation::HORIZONTAL, 8};
    FieldSurface m_searchSurface{9};
    Gtk::Box m_searchRow{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::Entry m_search;
    Gtk::ScrolledWindow m_listScroll;
    Gtk::Box m_list{Gtk::Orientation::VERTICAL, 1};
    std::map<std::string, Gtk::Button*> m_rows;
    Gtk::Overlay m_right;
    Gtk::ScrolledWindow m_pageScroll;
    Gtk::Widget* m_page = nullptr;
    IconButton* m_close = nullptr;
    IconButton* m_back = nullptr;
    Gtk::Widget* m_divider = nullptr;
    bool m_oneColumn = false;
    bool m_listAlone = false;
    mutable Measured m_leftSize, m_lineSize, m_rightSize;
    sigc::connection m_focusWork;
};

} // namespace vimek::gtk
