#include "tabtools/gtk/PanelParts.h"

#include "ui/gtk/VimekButton.h"

#include <gtkmm/scrolledwindow.h>
#include <gtkmm/window.h>

namespace vimek::gtk {

void appendScrollingList(Gtk::Box& panel, Gtk::Widget& list)
{
    auto* scroll = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroll->set_child(list);
    scroll->set_vexpand(true);
    scroll->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    // The list's whole height is what the panel would like to give it.
    scroll->set_propagate_natural_height(true);
    // A list longer than its panel shows its scroll bar at rest: a row cut off at the panel's
    // bottom edge would otherwise look like the last.
    scroll->set_overlay_scrolling(false);
    panel.append(*scroll);
}

VimekButton& appendButtonRow(Gtk::Box& panel, const std::string& primary, std::function<void()> cancel,
    std::function<void()> press)
{
    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    buttons->set_halign(Gtk::Align::END);
    auto* no = Gtk::make_managed<VimekButton>("Cancel");
    auto* yes = Gtk::make_managed<VimekButton>(primary, ButtonEmphasis::Prominent);
    no->signal_clicked().connect(std::move(cancel));
    yes->signal_clicked().connect(std::move(press));
    buttons->append(*no);
    buttons->append(*yes);
    panel.append(*buttons);
    panel.signal_realize().connect([&panel, yes] {
        if (auto* window = dynamic_cast<Gtk::Window*>(panel.get_root()))
            window->set_default_widget(*yes);
    });
    // The panel outlives its content: a window still naming the button after the next run
    // replaced it would touch a freed widget when it names the next one.
    yes->signal_unrealize().connect([yes] {
        auto* window = dynamic_cast<Gtk::Window*>(yes->get_root());
        if (window && window->get_default_widget() == yes)
            window->unset_default_widget();
    });
    return *yes;
}

} // namespace vimek::gtk
