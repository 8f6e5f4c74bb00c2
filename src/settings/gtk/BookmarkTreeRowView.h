#pragma once

#include "settings/BookmarkSettings.h"
#include "ui/gtk/NaturalSize.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/menubutton.h>

#include <functional>

namespace vimek::gtk {

// One row of the bookmark tree in the settings, made once and shown again for whichever
// node scrolls into its place: the node's symbol, its title to edit in place, the link's
// site, a menu to move it into a folder and a button to delete it.
class BookmarkTreeRowView : public Gtk::Box {
public:
    explicit BookmarkTreeRowView(BookmarkSettings& model);

    // Shows `row`. The title being typed in is left as it is.
    void show(const BookmarkTreeRow& row);
    const Uuid& id() const { return m_row.id; }
    bool editing() const { return m_editing; }

    // Runs after every key typed into the title, and when the field is left.
    std::function<void()> onTyped;
    std::function<void()> onLeft;

private:
    BookmarkSettings& m_model;
    BookmarkTreeRow m_row;
    bool m_showing = false;
    bool m_editing = false;
    // The depth's indentation: asked for where there is room, given up first where there is not.
    Gtk::Box m_indent;
    NaturalSize m_indentHolder{m_indent, NaturalBounds::width(0)};
    Gtk::Image m_icon;
    Gtk::Entry m_title;
    Gtk::Label m_host;
    Gtk::MenuButton m_move;
    Gtk::Button m_trash;
};

} // namespace vimek::gtk
