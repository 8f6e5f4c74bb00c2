#pragma once

#include "model/Overlay.h"
#include "palette/PaletteState.h"
#include "palette/SearchSuggestions.h"
#include "palette/gtk/KeptClear.h"
#include "palette/gtk/PointerWatch.h"

#include <sigc++/connection.h>

#include <gtkmm/box.h>
#include "ui/gtk/NaturalSize.h"
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/listbox.h>
#include <gtkmm/overlay.h>
#include <gtkmm/scrolledwindow.h>

#include <functional>
#include <optional>
#include <vector>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

class PaletteRow;

// The command palette over a window, shown while the window's overlay asks for it: a
// field, the grouped rows built for its text, and a bar of key hints, on a dimmed layer
// over the whole window. What keys and clicks do is the palette state's; this view passes
// them on and draws the state.
class PaletteOverlay : public Gtk::Box {
public:
    explicit PaletteOverlay(Browser& browser);
    ~PaletteOverlay() override;
    // Shows or hides the palette as the window's overlay says. Its owner calls it once the
    // palette is in the window; later changes call it by themselves.
    void update();

    Gtk::Entry& field() { return m_field; }
    PaletteState& state() { return m_state; }
    // A press anywhere in `area` outside the panel closes the palette.
    void closeOnPressesOutside(Gtk::Widget& area);
    // The panel stays off what `side` gives while that is on screen (the assistant panel):
    // it is centred in the part of the window beside it. Told again with queue_allocate()
    // when that widget comes or goes.
    void keepClearOf(std::function<const Gtk::Widget*()> side) { m_clear.keepClearOf(std::move(side)); }

protected:
    // Only the panel takes the pointer: a press on the dimmed layer goes on to what lies
    // under it (the page, the column, the window's buttons), and closes the palette on its
    // way there (closeOnPressesOutside).
    bool contains_vfunc(double x, double y) const override;

private:
    void focusStartPage();
    void showState();
    void fillRows();
    void showSelection();
    void updateHints();
    bool onKey(guint key, Gdk::ModifierType state);

    Browser& m_browser;
    PaletteState m_state;
    SearchSuggestions m_suggestions;
    Gtk::Box m_panel{Gtk::Orientation::VERTICAL};
    // 640 points wide, narrower in a narrow window; goes before the panel it holds.
    NaturalSize m_panelWidth{m_panel, NaturalBounds::width(640)};
    // Over the whole window, placing the panel beside the assistant panel; goes before the
    // panel it holds.
    KeptClear m_clear{m_panelWidth};
    Gtk::Box m_fieldRow{Gtk::Orientation::HORIZONTAL};
    Gtk::Image m_glass;
    Gtk::Label m_chip;
    Gtk::Overlay m_fieldStack;
    Gtk::Entry m_field;
    Gtk::Label m_ghost;
    Gtk::ScrolledWindow m_scroll;
    Gtk::ListBox m_list;
    Gtk::Box m_hints{Gtk::Orientation::HORIZONTAL};
    std::vector<PaletteRow*> m_rowWidgets;
    std::optional<Overlay> m_shown;
    PointerWatch m_pointer{*this};
    std::uint64_t m_shownGeneration = 0;
    bool m_syncing = false;
    sigc::connection m_changed;
    sigc::connection m_prefill;
    sigc::connection m_stateChanged;
    sigc::connection m_clipboardChanged;
};

} // namespace vimek::gtk
