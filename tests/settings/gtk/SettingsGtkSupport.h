#pragma once

#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <gtkmm/label.h>
#include <gtkmm/widget.h>

#include <string>
#include <vector>

namespace vimek::test {

inline bool startGtk()
{
    static bool started = [] {
        gtk_init();
        Gtk::init_gtkmm_internals();
        return true;
    }();
    return started;
}

inline void collectWidgets(Gtk::Widget& root, std::vector<Gtk::Widget*>& out)
{
    out.push_back(&root);
    for (auto* child = root.get_first_child(); child; child = child->get_next_sibling())
        collectWidgets(*child, out);
}

// The texts of every label under `root`, in tree order.
inline std::vector<std::string> labelTexts(Gtk::Widget& root)
{
    std::vector<Gtk::Widget*> all;
    collectWidgets(root, all);
    std::vector<std::string> out;
    for (auto* w : all)
        if (auto* label = dynamic_cast<Gtk::Label*>(w))
            out.push_back(label->get_text());
    return out;
}

// The first widget of type T under `root` whose nearest label-bearing ancestor row reads
// `title`: the control of that settings row.
template <typename T>
T* controlOfRow(Gtk::Widget& root, const std::string& title)
{
    std::vector<Gtk::Widget*> all;
    collectWidgets(root, all);
    for (auto* w : all) {
        if (!w->has_css_class("vimek-settings-row"))
            continue;
        // The row's title is the first label in it.
        std::vector<Gtk::Widget*> inside;
        collectWidgets(*w, inside);
        Gtk::Label* text = nullptr;
        for (auto* c : inside)
            if ((text = dynamic_cast<Gtk::Label*>(c)))
                break;
        if (!text || text->get_text().raw() != title)
            continue;
        for (auto* c : inside)
            if (auto* match = dynamic_cast<T*>(c))
                return match;
    }
    return nullptr;
}

} // namespace vimek::test
