#pragma once

#include "tab/TabRecord.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/searchentry.h>

#include <sigc++/connection.h>

namespace vimek {

class Browser;

// The space bar's archive popover: the window's archived tabs and its recently closed tabs,
// searched by title or address; a click brings one back. Clear forgets the archive (the
// toast offers Undo).
class ArchivePanel final : public Gtk::Box {
public:
    explicit ArchivePanel(Browser& browser);
    ~ArchivePanel() override;

    Gtk::SearchEntry& search() { return m_search; }
    Gtk::Button& clearButton() { return m_clear; }
    void sync();

private:
    Gtk::Widget* makeRow(const TabRecord& record, bool archived);
    Gtk::Widget* makeHeader(const std::string& title);

    Browser& m_browser;
    Gtk::Box m_header{Gtk::Orientation::HORIZONTAL};
    Gtk::Label m_title;
    Gtk::Button m_clear;
    Gtk::SearchEntry m_search;
    Gtk::ScrolledWindow m_scroll;
    Gtk::Box m_list{Gtk::Orientation::VERTICAL, 1};
    sigc::connection m_changed;
};

} // namespace vimek
