/*
 * Draws one window's palette and feeds its input to the palette state. Typing goes from the field
 * to setText(), keys go through onKey(), and clicks and pointer moves come from the rows; the
 * state's changed signal then leads back to showState(), which syncs the field, chip, ghost and
 * rows. update() opens and closes the whole according to the browser's overlay, with `m_shown` as
 * the copy last acted on, and the handlers do nothing while it is empty. Rows are rebuilt only
 * when the state's generation moves, while the selection is redrawn on each change.
 */
#include "palette/gtk/PaletteOverlay.h"
#include "palette/PalettePrefill.h"

#include "model/Browser.h"
#include "palette/PaletteTargets.h"
#include "palette/gtk/ClipboardText.h"
#include "palette/gtk/PaletteRow.h"
#include "palette/gtk/PaletteStyles.h"
#include "palette/gtk/PointerWatch.h"
#include "tab/SiteShortcut.h"
#include "ui/gtk/Accessibility.h"

#include <glibmm/markup.h>
#include <gtkmm/adjustment.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/separator.h>

#include <cctype>

namespace vimek::gtk {

namespace {

// Upper-cases by Unicode rules rather than byte by byte, so group names outside ASCII work too.
// The GLib string is a new allocation that has to be freed here after copying.
std::string upperCased(const std::string& text)
{
    char* upper = g_utf8_strup(text.c_str(), -1);
    std::string out = upper ? upper : text;
    g_free(upper);
    return out;
}

} // namespace

PaletteOverlay::PaletteOverlay(Browser& browser)
    : Gtk::Box(Gtk::Orientation::VERTICAL)
    , m_browser(browser)
    , m_state(browser, appPaletteTargets(), browser.time())
    , m_suggestions(browser.time())
{
    m_state.setSuggestionFetcher([this](PaletteState& state) { m_suggestions.fetch(state); });
    installPaletteStyles();
    add_css_class("vimek-palette-dim");
    set_hexpand(true);
    set_vexpand(true);

    m_panel.add_css_class("vimek-palette");
    m_panelWidth.set_halign(Gtk::Align::CENTER);
    m_panelWidth.set_valign(Gtk::Align::START);
    m_panelWidth.set_margin_top(110);
    m_panelWidth.set_margin_start(12);
    m_panelWidth.set_margin_end(12);
    m_panel.set_overflow(Gtk::Overflow::HIDDEN);
    m_clear.set_hexpand(true);
    m_clear.set_vexpand(true);
    append(m_clear);

    m_fieldRow.add_css_class("vimek-palette-field");
    m_fieldRow.set_spacing(10);
    m_glass.set_from_icon_name("system-search-symbolic");
    hideFromAccessibility(m_glass);
    m_chip.add_css_class("vimek-palette-chip");
    m_chip.set_visible(false);
    m_field.set_has_frame(false);
    m_field.set_hexpand(true);
    setAccessibleLabel(m_field, "Search or enter address");
    m_ghost.set_halign(Gtk::Align::START);
    // The ghost lies on top of the entry, so it must not be a pointer target, or clicks meant to
    // place the caret would stop at it.
    m_ghost.set_can_target(false);
    m_ghost.set_single_line_mode(true);
    m_ghost.add_css_class("vimek-palette-ghost");
    hideFromAccessibility(m_ghost);
    m_fieldStack.set_child(m_field);
    m_fieldStack.add_overlay(m_ghost);
    m_fieldStack.set_hexpand(true);
    m_fieldRow.append(m_glass);
    m_fieldRow.append(m_chip);
    m_fieldRow.append(m_fieldStack);
    m_panel.append(m_fieldRow);

    m_panel.append(*Gtk::make_managed<Gtk::Separator>());
    m_list.set_selection_mode(Gtk::SelectionMode::SINGLE);
    m_list.add_css_class("vimek-palette-rows");
    // The keyboard stays in the field while the selection moves, so neither the list nor its rows
    // take the focus.
    m_list.set_can_focus(false);
    setAccessibleLabel(m_list, "Results");
    m_list.set_header_func([this](Gtk::ListBoxRow* row, Gtk::ListBoxRow* before) {
        auto* mine = dynamic_cast<PaletteRow*>(row);
        auto* previous = dynamic_cast<PaletteRow*>(before);
        // A header goes above the first row and wherever the group differs from the row before.
        // Groups a, a, b give headers on the first and third rows. Clearing the others matters
        // because GTK calls this again for a row whose neighbour changed.
        if (!mine || (previous && previous->group() == mine->group())) {
            row->unset_header();
            return;
        }
        auto* header = Gtk::make_managed<Gtk::Label>(upperCased(mine->group()));
        header->set_halign(Gtk::Align::START);
        header->add_css_class("vimek-palette-group");
        row->set_header(*header);
    });
    m_scroll.set_child(m_list);
    m_scroll.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    m_scroll.set_propagate_natural_height(true);
    m_scroll.set_max_content_height(440);
    m_panel.append(m_scroll);
    m_panel.append(*Gtk::make_managed<Gtk::Separator>());
    m_hints.add_css_class("vimek-palette-hints");
    m_hints.set_spacing(16);
    m_panel.append(m_hints);

    m_field.signal_changed().connect([this] {
        // `m_syncing` marks text that showState() itself writes into the field. Without the check
        // that text would go back to the state as if the user had typed it.
        if (!m_syncing && m_shown)
            m_state.setText(std::string(m_field.get_text()));
    });
    // Keys are taken before the field sees them, so Tab and the arrows never move the focus
    // or the caret when the palette has a use for them.
    auto keys = Gtk::EventControllerKey::create();
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    // The `false` connects the handler ahead of the default one, and its return value decides
    // whether the key travels on to the field.
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) { return onKey(key, state); }, false);
    m_field.add_controller(keys);

    m_stateChanged = m_state.changed().connect([this] { showState(); });
    m_clipboardChanged = ClipboardText::shared().changed().connect([this] {
        if (m_shown)
            m_state.refresh();
    });
    // The browser's signal covers more than the overlay, so update() runs only when the overlay
    // differs from the one last shown. Otherwise an unrelated change would reopen the palette and
    // select the typed text again.
    m_changed = m_browser.signalChanged().connect([this] {
        if (m_browser.overlay() != m_shown)
            update();
    });
    m_prefill = palettePrefillRequested().connect([this](Browser& window, const std::string& text) {
        // The request names its window, and every overlay connected to the signal hears it, so the
        // ones of other windows drop it here.
        if (&window != &m_browser || !m_shown)
            return;
        // The palette that ran the row gave the keys back to the page as it closed.
        m_field.grab_focus();
        m_state.prefill(text);
    });
    set_visible(false);
}

PaletteOverlay::~PaletteOverlay()
{
    // These handlers capture `this`, and the clipboard, browser and prefill signals can outlive
    // the widget, so a later emission would otherwise call into a destroyed overlay.
    m_changed.disconnect();
    m_prefill.disconnect();
    m_stateChanged.disconnect();
    m_clipboardChanged.disconnect();
}

bool PaletteOverlay::contains_vfunc(double, double) const { return false; }

// Watches presses on `area` in the capture phase, before the widgets under the pointer get them.
// Button 0 stands for any button, so a right or middle click closes the palette too.
void PaletteOverlay::closeOnPressesOutside(Gtk::Widget& area)
{
    auto press = Gtk::GestureClick::create();
    press->set_button(0);
    press->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    press->signal_pressed().connect([this, &area, gesture = press.get()](int, double x, double y) {
        // Denying the sequence gives up this gesture's claim at once, so the press still reaches
        // the widget it was aimed at.
        gesture->set_state(Gtk::EventSequenceState::DENIED);
        if (!m_browser.overlay() || !get_visible())
            return;
        double px = 0, py = 0;
        // The point arrives in the coordinates of `area` and has to be moved into the panel's own
        // before contains() can judge it.
        if (area.translate_coordinates(m_panel, x, y, px, py) && m_panel.contains(px, py))
            return;
        m_browser.setOverlay(std::nullopt);
    });
    area.add_controller(press);
}

void PaletteOverlay::focusStartPage()
{
    // A window without a page shows the start page instead; its search takes the keyboard,
    // and typing there opens the palette again, so nothing typed is lost on a button.
    std::vector<GtkWidget*> pending{GTK_WIDGET(gtk_widget_get_root(GTK_WIDGET(gobj())))};
    // Walks the widget tree from the window's root with an explicit stack. An unmapped widget is
    // dropped along with everything below it, so a hidden search field does not get the focus; if
    // none is found, the focus stays as it is.
    while (!pending.empty()) {
        GtkWidget* at = pending.back();
        pending.pop_back();
        if (!at || !gtk_widget_get_mapped(at))
            continue;
        if (gtk_widget_has_css_class(at, "vimek-start-search")) {
            gtk_widget_grab_focus(at);
            return;
        }
        for (GtkWidget* child = gtk_widget_get_first_child(at); child; child = gtk_widget_get_next_sibling(child))
            pending.push_back(child);
    }
}

void PaletteOverlay::update()
{
    // The focus has to be read before set_visible() below, because hiding the palette makes GTK
    // move the focus off the widgets inside it.
    GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(gobj()));
    GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
    bool hadFocus = focus && (focus == GTK_WIDGET(gobj()) || gtk_widget_is_ancestor(focus, GTK_WIDGET(gobj())));
    bool wasShown = m_shown.has_value();
    m_shown = m_browser.overlay();
    set_visible(m_shown.has_value());
    if (!m_shown) {
        // Only a real change from shown to hidden closes the state; the owner's first call with no
        // overlay skips this.
        if (wasShown) {
            m_suggestions.cancel();
            m_state.close();
        }
        // Closed without a choice (Escape, a press elsewhere): the keys go back to the page,
        // not to whatever control GTK finds next.
        if (hadFocus && m_browser.activeTab())
            m_browser.focusActivePage();
        else if (hadFocus)
            focusStartPage();
        return;
    }
    bool ai = appPaletteTargets().aiUsable() && !m_browser.isPrivate();
    if (m_shown->mode == PaletteMode::Search)
        m_field.set_placeholder_text(ai ? "Search tabs, history and commands · ? asks this page" : "Search tabs, history and commands");
    else
        m_field.set_placeholder_text("Search or enter address");
    // The first watch() also reads, but later calls return at once, so each opening needs its own
    // refresh(). The text may arrive after open(), and the clipboard handler then refreshes the
    // state.
    ClipboardText::shared().watch();
    ClipboardText::shared().refresh();
    // `m_shown` must already be set here, as showState() draws nothing while it is empty.
    m_state.open(m_shown->mode);
    updateHints();
    m_field.grab_focus();
    // Selects whatever text the state opened with, so the first key typed replaces it.
    m_field.select_region(0, -1);
}

void PaletteOverlay::showState()
{
    if (!m_shown)
        return;
    std::string text = m_state.text();
    // After ordinary typing the field already holds this text and is left alone, which keeps the
    // caret where the user put it. Only text that the state changed itself is written, with the
    // caret moved to the end.
    if (std::string(m_field.get_text()) != text) {
        m_syncing = true;
        m_field.set_text(text);
        m_field.set_position(-1);
        m_syncing = false;
    }
    // A text that matches a site shortcut shows the site's name in the chip, in place of the
    // magnifying glass.
    auto shortcut = siteShortcutFor(text, loadSiteShortcuts(m_browser.settings()));
    m_chip.set_visible(shortcut.has_value());
    m_glass.set_visible(!shortcut);
    if (shortcut)
        m_chip.set_text(shortcut->shortcut.name);

    std::string suffix = m_state.completionSuffix();
    m_ghost.set_visible(!suffix.empty());
    // Both parts are escaped, since a typed "&" or "<" would otherwise be read as markup. For
    // "exa" with the suffix "mple.org", the label lays out "example.org" and only "mple.org" is
    // visible.
    if (!suffix.empty()) {
        // The typed text is drawn invisibly so that the suffix starts where the text ends.
        m_ghost.set_markup("<span alpha=\"1\">" + Glib::Markup::escape_text(text) + "</span>"
            + Glib::Markup::escape_text(suffix));
    }
    // A mere move of the selection keeps the generation, so the row widgets survive it and only
    // their marks change.
    if (m_state.generation() != m_shownGeneration)
        fillRows();
    showSelection();
}

void PaletteOverlay::fillRows()
{
    m_shownGeneration = m_state.generation();
    for (auto* row : m_rowWidgets)
        m_list.remove(*row);
    m_rowWidgets.clear();
    // Notes where the pointer rests before the new rows appear under it. A motion event that GTK
    // sends for the new layout then counts as no movement and cannot steal the selection.
    m_pointer.restHere();
    size_t index = 0;
    for (const auto& group : m_state.groups()) {
        for (const auto& item : group.items) {
            auto* row = Gtk::make_managed<PaletteRow>(item, group.id, m_browser);
            // Rows are numbered straight through the groups, as the state's selection is. After a
            // group of three, the first row of the next group is 3. `m_rowWidgets` keeps the same
            // order.
            size_t at = index++;
            row->pointerMoved().connect([this, at](double x, double y) {
                if (m_pointer.movedTo(x, y))
                    m_state.select(at);
            });
            row->pressed().connect([this, at](bool commandKey) {
                // runSelected() acts on the selection, so the clicked row has to become the
                // selected one first.
                m_state.select(at);
                m_state.runSelected(commandKey);
            });
            m_list.append(*row);
            m_rowWidgets.push_back(row);
        }
    }
}

void PaletteOverlay::showSelection()
{
    size_t sel = m_state.selection();
    for (size_t i = 0; i < m_rowWidgets.size(); ++i)
        m_rowWidgets[i]->setSelected(i == sel);
    if (sel < m_rowWidgets.size()) {
        m_list.select_row(*m_rowWidgets[sel]);
        // Keeps the selected row in view without taking the focus from the field.
        auto adjustment = m_scroll.get_vadjustment();
        double x = 0, y = 0;
        // Scrolls by the least amount that shows the whole row. With a page of 440 at value 0, a
        // row at 418 that is 38 high ends at 456, so the value becomes 16; a row above the view is
        // put at its top.
        if (m_rowWidgets[sel]->translate_coordinates(m_list, 0, 0, x, y)) {
            double height = m_rowWidgets[sel]->get_height();
            if (y < adjustment->get_value())
                adjustment->set_value(y);
            else if (y + height > adjustment->get_value() + adjustment->get_page_size())
                adjustment->set_value(y + height - adjustment->get_page_size());
        }
    } else {
        m_list.unselect_all();
    }
}

void PaletteOverlay::updateHints()
{
    while (auto* child = m_hints.get_first_child())
        m_hints.remove(*child);
    // Only an address palette with an active tab promises to open in place; without a tab the hint
    // just says open.
    bool here = m_shown && m_shown->mode == PaletteMode::Address && m_browser.activeTab();
    std::vector<std::string> texts = {here ? "↵ open here" : "↵ open", "Ctrl+↵ new tab", "> commands"};
    if (appPaletteTargets().aiUsable() && !m_browser.isPrivate()) {
        texts.push_back("? ask page");
        if (appPaletteTargets().browseForMe)
            texts.push_back("?? browse for me");
    }
    texts.push_back("esc close");
    for (const auto& text : texts)
        m_hints.append(*Gtk::make_managed<Gtk::Label>(text));
}

bool PaletteOverlay::onKey(guint key, Gdk::ModifierType state)
{
    // Tests the Ctrl bit alone, since Caps Lock or other modifiers may be set in the same mask.
    bool control = (state & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK;
    switch (key) {
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
        m_state.moveSelection(1);
        return true;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
        m_state.moveSelection(-1);
        return true;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
        m_state.runSelected(control);
        return true;
    case GDK_KEY_Escape:
        m_state.dismiss();
        return true;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
    case GDK_KEY_KP_Tab:
        // The palette is a single field: Tab takes a shortcut or a completion, and never
        // moves the keyboard to the page behind the dimmed layer.
        m_state.takeTab();
        return true;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
        // Passes on whether the state used the key; if it did not, the field gets it and moves the
        // caret as usual.
        return m_state.takeRight();
    default:
        return false;
    }
}

} // namespace vimek::gtk
