#pragma once

#include "palette/gtk/PointerWatch.h"
#include "palette/quick/QuickWindow.h"

#include <sigc++/connection.h>

#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/listbox.h>
#include <gtkmm/separator.h>
#include <gtkmm/window.h>

#include <cstdint>
#include <vector>

namespace vimek::gtk {

class PaletteRow;

// Little Vimek's bar: an undecorated 620 × 420 window with a field, up to six rows and a
// bar of key hints; where the display has no compositor, a window only as tall as these. Made once and shown again and again; it hides when another window
// takes the keyboard. On X11 it sits above other windows on every workspace, centred on
// the pointer's monitor, a fifth of the way down its work area.
class QuickPanelWindow : public Gtk::Window, public QuickPanel {
public:
    explicit QuickPanelWindow(QuickWindow& controller);
    ~QuickPanelWindow() override;

    bool isShown() const override { return get_visible(); }
    void show() override;
    void hide() override;
    // The X server time of the key press that calls the bar, so the desktop lets it take
    // the keyboard from the program in front.
    void setTriggerTime(std::uint32_t time) { m_triggerTime = time; }

private:
    void rebuild();
    void showSelection();
    bool onKey(guint key, Gdk::ModifierType state);
    void runRow(size_t index, bool newTab);
    void placeOnPointersMonitor();
    void keepAbove();

    QuickWindow& m_controller;
    Gtk::Box m_content{Gtk::Orientation::VERTICAL};
    Gtk::Box m_fieldBar{Gtk::Orientation::HORIZONTAL};
    Gtk::Image m_glass;
    Gtk::Entry m_field;
    Gtk::Separator m_topRule;
    Gtk::ListBox m_list;
    Gtk::Separator m_bottomRule;
    Gtk::Box m_hints{Gtk::Orientation::HORIZONTAL};
    std::vector<QRow> m_rows;
    std::vector<PaletteRow*> m_rowWidgets;
    PointerWatch m_pointer{*this};
    std::uint32_t m_triggerTime = 0;
    bool m_wasActive = false;
    bool m_syncing = false;
    // Drawn without a compositor: the window is the card alone, with no room for a shadow.
    bool m_opaque = false;
    sigc::connection m_modelChanged;
    sigc::connection m_focusCheck;
};

} // namespace vimek::gtk
