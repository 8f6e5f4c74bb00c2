#include "window/gtk/FindBar.h"

#include "model/Browser.h"
#include "ui/gtk/Accessibility.h"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/image.h>

#include <utility>

namespace vimek::gtk {

std::string findCounterText(const std::string& query, bool miss, int index, int total)
{
    if (query.empty())
        return {};
    if (miss)
        return "No match";
    if (total < 1)
        return {};
    return std::to_string(index) + " of " + std::to_string(total);
}

namespace {

void iconButton(Gtk::Button& button, const char* icon, const char* name)
{
    button.set_icon_name(icon);
    button.set_has_frame(false);
    button.set_tooltip_text(name);
    button.set_focus_on_click(false);
    setAccessibleLabel(button, name);
}

} // namespace

FindBar::FindBar(Browser& browser)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 6)
    , m_browser(browser)
{
    add_css_class("vimek-find-bar");
    set_halign(Gtk::Align::END);
    set_valign(Gtk::Align::START);
    set_margin(10);

    auto* glass = Gtk::make_managed<Gtk::Image>();
    glass->set_from_icon_name("system-search-symbolic");
    glass->add_css_class("dim-label");
    hideFromAccessibility(*glass);
    append(*glass);

    m_field.set_placeholder_text("Find on page");
    m_field.set_size_request(180, -1);
    m_field.set_has_frame(false);
    setAccessibleLabel(m_field, "Find on page");
    m_field.signal_changed().connect([this] {
        if (m_syncing)
            return;
        m_browser.setFindText(m_field.get_text());
        m_browser.findInPage(false);
    });
    // Return goes to the next match and Shift+Return to the previous one; the field keeps
    // the keyboard, so the search can go on.
    auto keys = Gtk::EventControllerKey::create();
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) {
            // A modifier pressed on its way to a capital letter is no key of its own.
            const bool modifier = (key >= GDK_KEY_Shift_L && key <= GDK_KEY_Hyper_R) || key == GDK_KEY_ISO_Level3_Shift
                || key == GDK_KEY_Caps_Lock;
            if (!modifier && std::exchange(m_replaceQuery, false)) {
                const bool typed = g_unichar_isprint(gdk_keyval_to_unicode(key))
                    && (state & (Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::ALT_MASK)) == Gdk::ModifierType {};
                // Typing replaces the kept query, as it would the selection; the key then
                // goes into the emptied field.
                if (typed || key == GDK_KEY_BackSpace || key == GDK_KEY_Delete) {
                    m_field.set_text("");
                    if (!typed)
                        return true;
                }
            }
            if (key == GDK_KEY_Escape) {
                close();
                return true;
            }
            if (key == GDK_KEY_Return || key == GDK_KEY_KP_Enter || key == GDK_KEY_ISO_Enter) {
                bool back = (state & Gdk::ModifierType::SHIFT_MASK) == Gdk::ModifierType::SHIFT_MASK;
                m_browser.findInPage(back);
                return true;
            }
            return false;
        },
        false);
    m_field.add_controller(keys);
    // A click puts the cursor where the user wants to edit the kept query.
    auto click = Gtk::GestureClick::create();
    click->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    click->signal_pressed().connect([this](int, double, double) { m_replaceQuery = false; });
    m_field.add_controller(click);
    append(m_field);

    m_count.add_css_class("vimek-find-count");
    m_count.add_css_class("numeric");
    append(m_count);

    iconButton(m_previous, "go-up-symbolic", "Previous Match");
    m_previous.signal_clicked().connect([this] { m_browser.findInPage(true); });
    append(m_previous);
    iconButton(m_next, "go-down-symbolic", "Next Match");
    m_next.signal_clicked().connect([this] { m_browser.findInPage(false); });
    append(m_next);
    iconButton(m_close, "window-close-symbolic", "Close Find Bar");
    m_close.signal_clicked().connect([this] { close(); });
    append(m_close);

    set_visible(false);
    m_browserChanged = m_browser.signalChanged().connect([this] {
        sync();
        reselectQuery();
    });
    m_statsChanged = m_browser.findStatsChanged().connect([this] {
        updateCounter();
        reselectQuery();
    });
    m_focusRequested = m_browser.findFocusRequested().connect([this] { takeKeyboard(); });
}

FindBar::~FindBar()
{
    m_browserChanged.disconnect();
    m_statsChanged.disconnect();
    m_focusRequested.disconnect();
}

void FindBar::takeKeyboard()
{
    if (!get_visible())
        return;
    m_field.grab_focus();
    m_field.select_region(0, -1);
    // The search that reopening runs selects its match in the page, and the page taking
    // the desktop's selection clears the field's: until the user types, the query is
    // selected again after each answer, and the first key typed replaces it.
    m_replaceQuery = !m_field.get_text().empty();
}

void FindBar::reselectQuery()
{
    if (m_replaceQuery && m_field.has_focus())
        m_field.select_region(0, -1);
}

void FindBar::close()
{
    m_browser.setFindOpen(false);
    m_browser.focusActivePage();
}

void FindBar::sync()
{
    const bool open = m_browser.findOpen();
    if (m_field.get_text().raw() != m_browser.findText()) {
        m_syncing = true;
        m_field.set_text(m_browser.findText());
        m_syncing = false;
    }
    updateCounter();
    if (open == m_shown)
        return;
    m_shown = open;
    set_visible(open);
    // Each showing gives the field the keyboard, with the last query ready to replace.
    if (open)
        takeKeyboard();
}

void FindBar::updateCounter()
{
    auto [index, total] = m_browser.findCounter();
    auto text = findCounterText(m_browser.findText(), m_browser.findMiss(), index, total);
    if (m_browser.findMiss())
        m_count.add_css_class("vimek-find-miss");
    else
        m_count.remove_css_class("vimek-find-miss");
    m_count.set_text(text);
    m_count.set_visible(!text.empty());
}

} // namespace vimek::gtk
