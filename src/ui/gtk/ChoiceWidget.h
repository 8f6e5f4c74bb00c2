#pragma once

#include "ui/Binding.h"
#include "ui/ChoiceOptions.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/popover.h>

#include <functional>
#include <vector>

namespace vimek::gtk {

// A pop-up choice that looks like a text field: the current title and a chevron; clicking
// opens a menu of the titles with a check mark at the selected ones. It works on indices;
// Choice<T> below binds it to a value.
class ChoiceWidget : public Gtk::MenuButton {
public:
    ChoiceWidget();
    ~ChoiceWidget() override;

    // The titles, the closed title and which entries carry the check mark.
    void update(std::vector<std::string> titles, const std::string& title, std::vector<bool> checked);
    // Picking entry `index`: what the menu does.
    void pick(size_t index);
    sigc::signal<void(size_t)>& picked() { return m_picked; }

    const std::string& title() const { return m_title; }
    Gtk::Popover& menu() { return m_menu; }

private:
    void rebuildMenu();

    Gtk::Box m_row;
    Gtk::Label m_titleLabel;
    Gtk::Image m_chevron;
    Gtk::Popover m_menu;
    Gtk::Box m_menuBox;
    std::vector<std::string> m_titles;
    std::vector<bool> m_checked;
    std::string m_title;
    // The entries no longer match the titles and marks; they are made again when it opens.
    bool m_menuStale = true;
    sigc::signal<void(size_t)> m_picked;
};

// A pop-up choice of one value out of `options`, editing the caller's value in place.
template <typename T>
class Choice : public ChoiceWidget {
public:
    Choice(Binding<T> selection, ChoiceOptions<T> options)
        : m_selection(std::move(selection))
        , m_options(std::move(options))
    {
        refresh();
        picked().connect([this](size_t index) {
            if (index < m_options.options.size() && m_selection.set)
                m_selection.set(m_options.options[index].first);
            refresh();
        });
        if (m_selection.changed)
            m_changed = m_selection.changed->connect([this] { refresh(); });
    }
    ~Choice() override { m_changed.disconnect(); }

    void refresh()
    {
        const T value = m_selection.get ? m_selection.get() : T{};
        std::vector<std::string> titles;
        std::vector<bool> checked;
        for (size_t i = 0; i < m_options.options.size(); ++i) {
            titles.push_back(m_options.options[i].second);
            checked.push_back(m_options.isSelected(i, value));
        }
        update(std::move(titles), m_options.title(value), std::move(checked));
    }

private:
    Binding<T> m_selection;
    ChoiceOptions<T> m_options;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
