/*
 * Draws the quick bar as a GTK window: a text field, the rows and a line of hints. Typed text goes
 * to the controller's model, whose changed signal leads back to rebuild(), which makes the rows
 * anew; keys and pointer motion change the selection through the same model. A row runs through
 * runRow(), which hides the bar first. The bar also hides when it loses the keyboard for longer
 * than a moment. On X11 it asks to stay above other windows and moves itself to the pointer's
 * monitor, and elsewhere those two steps do nothing.
 */
#include "palette/quick/gtk/QuickPanelWindow.h"

#include "model/Browser.h"
#include "palette/gtk/ClipboardText.h"
#include "palette/gtk/PaletteRow.h"
#include "palette/gtk/PaletteStyles.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/Theme.h"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/label.h>
#include <gtkmm/native.h>
#include <glibmm/main.h>

#include <gdk/x11/gdkx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace vimek::gtk {

namespace {

constexpr int panelWidth = 620;
constexpr int panelHeight = 420;
// The bar's own margin around its rounded panel, for the shadow.
constexpr int shadowMargin = 12;

bool ctrlHeld(Gdk::ModifierType state)
{
    return (state & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK;
}

::Window xidOf(Gtk::Window& window)
{
    // 0 stands for no X11 window: either there is no surface yet or the desktop is not X11.
    // Callers give up on it.
    auto* surface = gtk_native_get_surface(GTK_NATIVE(window.gobj()));
    return surface && GDK_IS_X11_SURFACE(surface) ? gdk_x11_surface_get_xid(surface) : 0;
}

} // namespace

QuickPanelWindow::QuickPanelWindow(QuickWindow& controller)
    : m_controller(controller)
{
    installPaletteStyles();
    set_title("Little Vimek");
    set_decorated(false);
    set_resizable(false);
    // Closing hides the window instead of destroying it, as the controller keeps a pointer to it
    // for the next toggle.
    set_hide_on_close(true);
    add_css_class("vimek-quick");
    themed(*this);
    // Room for the card and its margin on both sides: 620 + 2 * 12 = 644 wide and 420 + 2 * 12 =
    // 444 high.
    set_default_size(panelWidth + 2 * shadowMargin, panelHeight + 2 * shadowMargin);

    m_content.add_css_class("vimek-palette");
    // Keeps the card at the top and as tall as its content, instead of stretching it over the
    // window's full height.
    m_content.set_valign(Gtk::Align::START);
    m_content.set_overflow(Gtk::Overflow::HIDDEN);
    m_content.set_size_request(panelWidth, -1);

    m_fieldBar.add_css_class("vimek-palette-field");
    m_fieldBar.set_spacing(10);
    m_glass.set_from_icon_name("system-search-symbolic");
    hideFromAccessibility(m_glass);
    m_field.set_has_frame(false);
    m_field.set_hexpand(true);
    m_field.set_placeholder_text("Search or enter address");
    setAccessibleLabel(m_field, "Search or enter address");
    m_fieldBar.append(m_glass);
    m_fieldBar.append(m_field);
    m_content.append(m_fieldBar);

    m_content.append(m_topRule);
    // The selection lives in the model and is drawn by showSelection(), so the list keeps none of
    // its own.
    m_list.set_selection_mode(Gtk::SelectionMode::NONE);
    m_list.add_css_class("vimek-palette-rows");
    // The keyboard has to stay in the field, so that typing goes on while a row is selected.
    m_list.set_can_focus(false);
    setAccessibleLabel(m_list, "Results");
    m_content.append(m_list);
    m_content.append(m_bottomRule);
    m_hints.add_css_class("vimek-palette-hints");
    m_hints.set_spacing(16);
    bool little = m_controller.opensLittleWindows();
    // Without small windows Return already opens a new tab; the Ctrl hint is then empty and
    // skipped, which leaves three hints.
    for (const char* hint : {little ? "↵ light window" : "↵ new tab", little ? "Ctrl+↵ new tab" : "", "? ask page", "esc close"}) {
        if (!*hint)
            continue;
        auto* label = Gtk::make_managed<Gtk::Label>(hint);
        m_hints.append(*label);
    }
    m_content.append(m_hints);
    set_child(m_content);

    m_field.signal_changed().connect([this] {
        // Text that rebuild() writes into the field must not come back to the model as typing.
        if (!m_syncing)
            m_controller.model().setQ(std::string(m_field.get_text()));
    });
    auto keys = Gtk::EventControllerKey::create();
    // Sees the keys on their way to the field, before its text handling can use up Return or the
    // arrows.
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) { return onKey(key, state); }, false);
    m_field.add_controller(keys);

    // A mere change of selection comes here too, so the rows are also made anew when the selection
    // moves.
    m_modelChanged = m_controller.model().changed().connect([this] { rebuild(); });
    ClipboardText::shared().changed().connect([this] {
        // The paste row depends on the clipboard. A hidden bar can skip this, since show()
        // rebuilds anyway.
        if (get_visible())
            rebuild();
    });
    // The bar goes away once another window takes the keyboard: a click elsewhere, or a
    // browser window brought forward by a row.
    // A press of the shortcut itself takes the keyboard away for as long as the key is
    // down (the desktop's grab), so the bar waits a moment before it takes a loss of the
    // keyboard for a click elsewhere.
    property_is_active().signal_changed().connect([this] {
        // Drops a check still waiting. If the keyboard goes and returns within 100 ms, the return
        // cancels the 250 ms timer and the bar stays.
        m_focusCheck.disconnect();
        if (is_active()) {
            m_wasActive = true;
            return;
        }
        // A bar that has not had the keyboard since it was shown cannot lose it; without this it
        // could hide before the window manager activates it.
        if (!m_wasActive)
            return;
        m_focusCheck = Glib::signal_timeout().connect(
            [this] {
                // The flag is cleared as it is read, so one loss of the keyboard hides the bar
                // once.
                if (!is_active() && get_visible() && std::exchange(m_wasActive, false))
                    m_controller.hide();
                return false;
            },
            250);
    });
    // Both steps need the X11 window, which exists by the time of mapping. They run again whenever
    // the bar is mapped after being hidden.
    signal_map().connect([this] {
        keepAbove();
        placeOnPointersMonitor();
    });
    // The controller keeps a plain pointer, which the destructor takes back; the controller
    // therefore has to outlive this window.
    m_controller.setPanel(this);
}

QuickPanelWindow::~QuickPanelWindow()
{
    m_focusCheck.disconnect();
    m_modelChanged.disconnect();
    m_controller.setPanel(nullptr);
}

void QuickPanelWindow::show()
{
    // A see-through window needs a compositor; without one its clear margin draws black.
    // There the window is the card itself, opaque and as tall as its rows: the room kept
    // around the card for its shadow and its rows to come would be a grey box beneath it.
    auto display = get_display();
    // Asked at every show, since a compositor can start or stop while the program runs.
    m_opaque = display && !display->is_composited();
    if (m_opaque) {
        add_css_class("vimek-opaque");
        set_default_size(-1, -1);
    } else {
        remove_css_class("vimek-opaque");
        set_default_size(panelWidth + 2 * shadowMargin, panelHeight + 2 * shadowMargin);
    }
    ClipboardText::shared().refresh();
    rebuild();
    m_wasActive = false;
    // A window already on screen is not mapped again, so the map handler would not move it.
    if (get_visible())
        placeOnPointersMonitor();
    // The time of the triggering event lets the window manager see the request as the user's own
    // and give the bar the keyboard. It is cleared below so that a later show does not present an
    // old time.
    gtk_window_present_with_time(gobj(), m_triggerTime ? m_triggerTime : GDK_CURRENT_TIME);
    m_triggerTime = 0;
    m_field.grab_focus();
}

void QuickPanelWindow::hide()
{
    // Stops a waiting check from acting on a bar that has been shown again in the meantime.
    m_focusCheck.disconnect();
    m_wasActive = false;
    set_visible(false);
}

void QuickPanelWindow::rebuild()
{
    // After typing the two already agree, and the field is left alone so that the cursor stays
    // where the user put it. They differ when the model was reset or set from elsewhere.
    if (std::string(m_field.get_text()) != m_controller.model().q()) {
        m_syncing = true;
        m_field.set_text(m_controller.model().q());
        // -1 puts the cursor at the end of the text.
        m_field.set_position(-1);
        m_syncing = false;
    }
    m_rows = m_controller.rows();
    for (auto* row : m_rowWidgets)
        m_list.remove(*row);
    m_rowWidgets.clear();
    // Comes before the new rows are added, so that one appearing under a resting pointer does not
    // take the selection.
    m_pointer.restHere();
    Browser* window = m_controller.model().browser();
    for (size_t i = 0; window && i < m_rows.size(); ++i) {
        const QRow& r = m_rows[i];
        PaletteItem item{r.id, std::nullopt, PaletteIcon{r.icon}, r.title, r.sub, "", nullptr};
        auto* row = Gtk::make_managed<PaletteRow>(item, "", *window);
        // Handlers keep the row's index, not the row. That holds because m_rows and the widgets
        // are replaced together, in the same order.
        row->pointerMoved().connect([this, i](double x, double y) {
            if (m_pointer.movedTo(x, y))
                m_controller.model().setSel(static_cast<int>(i));
        });
        row->pressed().connect([this, i](bool ctrl) { runRow(i, ctrl); });
        m_list.append(*row);
        m_rowWidgets.push_back(row);
    }
    // With no rows the bar shrinks to its field: rules, list and hints all go.
    bool any = !m_rowWidgets.empty();
    m_topRule.set_visible(any);
    m_list.set_visible(any);
    m_bottomRule.set_visible(any);
    m_hints.set_visible(any);
    showSelection();
}

void QuickPanelWindow::showSelection()
{
    int sel = m_controller.model().sel();
    // A selection beyond the rows marks none of them; it is not pulled back into range here.
    for (size_t i = 0; i < m_rowWidgets.size(); ++i)
        m_rowWidgets[i]->setSelected(static_cast<int>(i) == sel);
}

// True uses up the key, false lets it go on to the field. With no rows the arrows and Return are
// used up but do nothing.
bool QuickPanelWindow::onKey(guint key, Gdk::ModifierType state)
{
    int count = static_cast<int>(m_rows.size());
    switch (key) {
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
        m_controller.model().moveSelection(1, count);
        return true;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
        m_controller.model().moveSelection(-1, count);
        return true;
    case GDK_KEY_Escape:
        m_controller.hide();
        return true;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
        if (int sel = m_controller.model().sel(); sel >= 0 && sel < count)
            runRow(static_cast<size_t>(sel), ctrlHeld(state));
        return true;
    default:
        return false;
    }
}

void QuickPanelWindow::runRow(size_t index, bool newTab)
{
    // An index from a handler is checked against the current rows before it is used.
    if (index >= m_rows.size())
        return;
    // The bar hides before the row runs, and the row is kept: hiding may rebuild the rows.
    auto run = m_rows[index].run;
    m_controller.hide();
    if (run)
        run(newTab);
}

void QuickPanelWindow::keepAbove()
{
    auto* display = gdk_display_get_default();
    ::Window xid = xidOf(*this);
    if (!display || !GDK_IS_X11_DISPLAY(display) || !xid)
        return;
    // Asks the window manager, as the desktop's window-state protocol says, to keep the bar
    // above other windows and on every workspace.
    Display* x = gdk_x11_display_get_xdisplay(display);
    // One message can carry two states, so above and sticky are asked for together in l[1] and
    // l[2].
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xid;
    event.xclient.message_type = gdk_x11_get_xatom_by_name_for_display(display, "_NET_WM_STATE");
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1; // add
    event.xclient.data.l[1] = static_cast<long>(gdk_x11_get_xatom_by_name_for_display(display, "_NET_WM_STATE_ABOVE"));
    event.xclient.data.l[2] = static_cast<long>(gdk_x11_get_xatom_by_name_for_display(display, "_NET_WM_STATE_STICKY"));
    event.xclient.data.l[3] = 1; // a normal application
    // Sent to the root window with these masks because that is where the window manager listens
    // for such requests; sent to the bar itself it would not get there.
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void QuickPanelWindow::placeOnPointersMonitor()
{
    auto* display = gdk_display_get_default();
    ::Window xid = xidOf(*this);
    if (!display || !GDK_IS_X11_DISPLAY(display) || !xid)
        return;
    Display* x = gdk_x11_display_get_xdisplay(display);
    ::Window root = DefaultRootWindow(x), child = 0;
    int px = 0, py = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    // Fails when the pointer is on another X screen; the bar then stays where the window manager
    // put it.
    if (!XQueryPointer(x, root, &root, &child, &px, &py, &wx, &wy, &mask))
        return;
    // The monitor under the pointer, else the first one.
    GListModel* monitors = gdk_display_get_monitors(display);
    // Holds a reference of its own, apart from the one the list hands out each round. The first
    // monitor is taken as a fallback and given up when a later one contains the pointer.
    GdkMonitor* chosen = nullptr;
    for (guint i = 0; i < g_list_model_get_n_items(monitors); ++i) {
        auto* monitor = GDK_MONITOR(g_list_model_get_item(monitors, i));
        GdkRectangle frame;
        gdk_monitor_get_geometry(monitor, &frame);
        // The right and bottom edges are left out, so a pointer on the border of two monitors side
        // by side belongs to one of them.
        bool inside = px >= frame.x && px < frame.x + frame.width && py >= frame.y && py < frame.y + frame.height;
        if (inside || i == 0) {
            if (chosen)
                g_object_unref(chosen);
            chosen = GDK_MONITOR(g_object_ref(monitor));
        }
        g_object_unref(monitor);
        if (inside)
            break;
    }
    if (!chosen)
        return;
    GdkRectangle area;
    gdk_x11_monitor_get_workarea(chosen, &area);
    g_object_unref(chosen);
    int scale = gdk_surface_get_scale_factor(gtk_native_get_surface(GTK_NATIVE(gobj())));
    const int margin = m_opaque ? 0 : shadowMargin;
    // Centres the bar across the work area and puts the card's top edge 22% down, with the margin
    // taken off so that the card and not its shadow is placed. For a 1920 by 1080 area at 0,0 and
    // scale 1, left is 960 - (310 + 12) = 638 and top is 237 - 12 = 225; without a margin they are
    // 650 and 237.
    int left = area.x + area.width / 2 - (panelWidth / 2 + margin) * scale;
    int top = area.y + static_cast<int>(area.height * 0.22) - margin * scale;
    XMoveWindow(x, xid, left, top);
}

} // namespace vimek::gtk
