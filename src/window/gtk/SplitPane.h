#pragma once

#include "platform/Uuid.h"
#include "window/gtk/PageCard.h"

#include <gtkmm/button.h>
#include <gtkmm/overlay.h>
#include <gtkmm/revealer.h>

namespace vimek::gtk {

// One side of a split: the tab's page card and, while the pointer is over the pane, a
// button in its top-right corner that closes this pane and keeps the other tab.
class SplitPane : public Gtk::Overlay {
public:
    SplitPane(Browser& browser, const WindowContext& context);

    // Shows `tab` beside `other`; null shows nothing (the split is not on screen).
    void show(Tab* tab, Tab* other);
    PageCard& card() { return m_card; }
    Gtk::Button& closeButton() { return m_close; }
    bool closeShown() const { return m_closeReveal.get_reveal_child(); }

private:
    void setHover(bool on);

    Browser& m_browser;
    PageCard m_card;
    Gtk::Revealer m_closeReveal;
    Gtk::Button m_close;
    std::optional<Uuid> m_other;
};

} // namespace vimek::gtk
