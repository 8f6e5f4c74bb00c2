#include "settings/gtk/BookmarkTreeRowView.h"

#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/TooltipText.h"

#include <giomm/menu.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/eventcontrollerfocus.h>

#include <algorithm>

namespace vimek::gtk {

BookmarkTreeRowView::BookmarkTreeRowView(BookmarkSettings& model)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 8)
    , m_model(model)
{
    add_css_class("vimek-bookmark-tree-row");
    set_margin_top(5);
    set_margin_bottom(5);
    // The indentation is room the row asks for but can do without: in a narrow window a
    // deep row loses its indentation before the title or the buttons lose any width.
    append(m_indentHolder);
    m_icon.set_size_request(16, -1);
    hideFromAccessibility(m_icon);
    append(m_icon);

    m_title.set_has_frame(false);
    m_title.set_placeholder_text("Title");
    m_title.set_hexpand(true);
    m_title.signal_changed().connect([this] {
        if (m_showing)
            return;
        // The tree takes the title at once; it is written after a pause in the typing.
        m_row.title = m_title.get_text();
        m_model.rename(m_row.id, m_row.title);
        if (onTyped)
            onTyped();
    });
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_enter().connect([this] { m_editing = true; });
    focus->signal_leave().connect([this] {
        m_editing = false;
        if (onLeft)
            onLeft();
    });
    m_title.add_controller(focus);
    append(m_title);

    m_host.add_css_class("dim-label");
    m_host.add_css_class("vimek-bookmark-host");
    m_host.set_ellipsize(Pango::EllipsizeMode::END);
    m_host.set_max_width_chars(28);
    append(m_host);

    m_move.set_icon_name(iconNameForSymbol("folder.badge.plus"));
    m_move.set_has_frame(false);
    setTooltip(m_move, "Move to folder");
    setControlLabel(m_move, "Move to folder");
    auto actions = Gio::SimpleActionGroup::create();
    actions->add_action_with_parameter("to", Glib::VARIANT_TYPE_STRING, [this](const Glib::VariantBase& value) {
        auto text = Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(value).get();
        m_model.move(m_row.id, text.empty() ? std::nullopt : Uuid::parse(std::string(text)));
    });
    m_move.insert_action_group("move", actions);
    // Worked out when the menu opens, so it lists the folders as they are then.
    m_move.set_create_popup_func([this] {
        auto menu = Gio::Menu::create();
        for (const auto& target : m_model.moveTargets(m_row.id)) {
            auto item = Gio::MenuItem::create(target.title, "");
            item->set_action_and_target("move.to",
                Glib::Variant<Glib::ustring>::create(target.folder ? target.folder->string() : std::string()));
            menu->append_item(item);
        }
        m_move.set_menu_model(menu);
    });
    append(m_move);

    m_trash.set_icon_name(iconNameForSymbol("trash"));
    m_trash.set_has_frame(false);
    m_trash.add_css_class("destructive-action");
    setTooltip(m_trash, "Delete");
    m_trash.signal_clicked().connect([this] { m_model.remove(m_row.id); });
    append(m_trash);
}

void BookmarkTreeRowView::show(const BookmarkTreeRow& row)
{
    bool sameNode = row.id == m_row.id;
    m_row = row;
    m_showing = true;
    // The row's own spacing after the holder is part of the indentation; at the top level
    // the holder goes, and that spacing with it.
    m_indentHolder.setBounds(NaturalBounds::width(std::max(0, row.indent() - get_spacing())));
    m_indentHolder.set_visible(row.indent() > 0);
    m_icon.set_from_icon_name(iconNameForSymbol(row.folder ? "folder" : "bookmark"));
    // A field being typed in holds the newest title; anything else shows the store's.
    if (!(sameNode && m_editing) && std::string(m_title.get_text()) != row.title)
        m_title.set_text(row.title);
    m_title.remove_css_class(row.folder ? "vimek-bookmark-link-title" : "vimek-bookmark-folder-title");
    m_title.add_css_class(row.folder ? "vimek-bookmark-folder-title" : "vimek-bookmark-link-title");
    setAccessibleLabel(m_title, row.folder ? "Folder title" : "Bookmark title");
    m_host.set_text(row.host);
    m_host.set_visible(!row.folder);
    setAccessibleLabel(m_trash, "Delete " + row.title);
    m_showing = false;
}

} // namespace vimek::gtk
