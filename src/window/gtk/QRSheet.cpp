/*
 * Covers its parent with a box holding a centred card, shown for as long as the browser has a QR
 * code. Done, Escape and a backdrop click only tell the browser to dismiss the code; sync() then
 * does the hiding when it finds none. sync() also moves the keyboard in and out, while drawCode()
 * reads the code from the browser at each paint.
 */
#include "window/gtk/QRSheet.h"

#include "model/Browser.h"
#include "ui/gtk/Accessibility.h"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>

#include <sigc++/adaptors/track_obj.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace vimek::gtk {

namespace {

constexpr int codePadding = 14;

} // namespace

QRSheet::QRSheet(Browser& browser)
    : m_browser(browser)
{
    add_css_class("vimek-qr-sheet");
    set_hexpand(true);
    set_vexpand(true);
    set_halign(Gtk::Align::FILL);
    set_valign(Gtk::Align::FILL);

    // The padding counts on both sides: 220 + 2 * 14 makes a square of 248 pixels.
    m_code.set_content_width(codeSide + 2 * codePadding);
    m_code.set_content_height(codeSide + 2 * codePadding);
    m_code.set_halign(Gtk::Align::CENTER);
    m_code.add_css_class("vimek-qr-code");
    m_code.set_draw_func(sigc::mem_fun(*this, &QRSheet::drawCode));
    g_object_set(m_code.gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_IMG, nullptr);
    setAccessibleLabel(m_code, "QR code of this page");

    m_hint.set_text("Point your phone's camera at it");
    m_hint.add_css_class("vimek-qr-hint");
    m_address.add_css_class("vimek-qr-address");
    m_address.set_single_line_mode(true);
    m_address.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
    m_address.set_max_width_chars(40);
    m_address.set_size_request(-1, -1);
    m_done.set_label("Done");
    m_done.set_halign(Gtk::Align::CENTER);
    m_done.signal_clicked().connect([this] { m_browser.dismissQRCode(); });

    m_card.add_css_class("vimek-qr-card");
    m_card.set_halign(Gtk::Align::CENTER);
    m_card.set_valign(Gtk::Align::CENTER);
    m_card.set_hexpand(true);
    m_card.set_vexpand(true);
    g_object_set(m_card.gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_DIALOG, nullptr);
    setAccessibleLabel(m_card, "Share as QR Code");
    m_card.append(m_code);
    m_card.append(m_hint);
    m_card.append(m_address);
    m_card.append(m_done);
    append(m_card);

    // A click on the dimmed window beside the card puts the sheet away; one on the card
    // does not.
    auto backdrop = Gtk::GestureClick::create();
    // pick() gives the deepest widget at the point, so it is the sheet itself only where the card
    // does not reach.
    backdrop->signal_released().connect([this](int, double x, double y) {
        Gtk::Widget* hit = pick(x, y);
        if (hit == this)
            m_browser.dismissQRCode();
    });
    add_controller(backdrop);
    auto keys = Gtk::EventControllerKey::create();
    // Capture runs from the sheet down, so Escape arrives here before the focused button sees it.
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) {
            // Only these four count as modifiers, so Caps Lock does not stop Escape from working.
            const auto modifiers = Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::SHIFT_MASK
                | Gdk::ModifierType::ALT_MASK | Gdk::ModifierType::SUPER_MASK;
            if (key != GDK_KEY_Escape || (state & modifiers) != Gdk::ModifierType(0))
                return false;
            m_browser.dismissQRCode();
            return true;
        },
        false);
    add_controller(keys);

    m_changed = m_browser.signalChanged().connect(sigc::track_obj([this] { sync(); }, *this));
    // Matches m_shown, so the first sync() with a code counts as a change and opens the sheet.
    set_visible(false);
}

// Cut here, before the members go; track_obj would act only once the base class is torn down.
QRSheet::~QRSheet() { m_changed.disconnect(); }

void QRSheet::sync()
{
    bool shown = m_browser.qr().has_value();
    // The address line follows the current tab; the code stays the one that was made.
    Tab* current = m_browser.activeTab();
    std::string address = current ? current->record().url : std::string();
    // raw() compares bytes, where a ustring comparison would follow the locale's collation.
    if (m_address.get_text().raw() != address)
        m_address.set_text(address);
    // Stands before the early return so that a new code replacing a shown one is painted too.
    if (shown)
        m_code.queue_draw();
    if (shown == m_shown)
        return;
    // From here on only a real change runs, so the keyboard is not taken again on every browser
    // change. The sheet is made visible first, because a hidden widget cannot take focus.
    m_shown = shown;
    set_visible(shown);
    if (shown)
        m_keyboard.opened(m_done);
    else if (!m_keyboard.closed())
        m_browser.focusActivePage();
}

void QRSheet::drawCode(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height)
{
    // White under both schemes, or a phone cannot read it.
    cr->set_source_rgb(1, 1, 1);
    cr->rectangle(0, 0, width, height);
    cr->fill();
    const auto& code = m_browser.qr();
    if (!code || code->size <= 0)
        return;
    // Whole pixels per module, so that no module blurs into its neighbour.
    int module = std::max(1, codeSide / code->size);
    // Rounds down: 29 modules get 220 / 29 = 7 pixels each, 203 in all, and start at (248 - 203) /
    // 2 = 22.
    int side = module * code->size;
    int x0 = (width - side) / 2, y0 = (height - side) / 2;
    cr->set_source_rgb(0, 0, 0);
    for (int y = 0; y < code->size; ++y)
        for (int x = 0; x < code->size; ++x)
            if (code->dark(x, y))
                cr->rectangle(x0 + x * module, y0 + y * module, module, module);
    // The loop only gathers rectangles into one path; this paints them all at once.
    cr->fill();
}

} // namespace vimek::gtk
