#pragma once

#include <gtkmm/widget.h>

#include <vector>

namespace vimek::gtk {

// While a card covers a window's content, the window's own title bar stays outside it: the
// window's buttons still close, minimise and maximise it, and the bar's empty part still
// drags it. Every other control along the bar (the menu, the tabs, the page's buttons) takes
// no pointer and is drawn faded until the hold ends, so nothing there acts behind the
// question. The title bar is what the window marks with the window-bar style class.
class TitleBarHold {
public:
    // `content` is what the card covers; `layer` is the widget the card lies on.
    TitleBarHold(Gtk::Widget& content, Gtk::Widget& layer);
    // Gives every held control back its pointer and its look.
    ~TitleBarHold();
    TitleBarHold(const TitleBarHold&) = delete;
    TitleBarHold& operator=(const TitleBarHold&) = delete;

    // How far down from the layer's top the title bar reaches: where the card begins. 0 when
    // the content has no title bar of its own.
    int height() const { return m_height; }

private:
    struct Held {
        GtkWidget* widget;
        bool target;
        double opacity;
    };
    void hold(GtkWidget* widget);
    void fade(GtkWidget* widget);
    Held& remember(GtkWidget* widget);

    GtkWidget* m_layer;
    int m_height = 0;
    std::vector<Held> m_held;
};

} // namespace vimek::gtk
