/*
 * Builds a modal card from a prompt and passes what the user does with it to a DialogController,
 * which settles the answer. The constructor creates the controller, then build() makes the widgets
 * and appear() starts the opening motion; build() has to run first, because appear() looks at
 * m_fields. Typed text, the checkbox, button clicks and keys all end in calls on the controller,
 * and its closingStarted signal starts the fade out. Motion lives in two animated numbers, m_shown
 * and m_nudge, which snapshot_vfunc() turns into opacity, scale and offset, so the layout stays
 * still while the card moves.
 */
#include "ui/gtk/VimekDialog.h"

#include "ui/SymbolIcons.h"
#include "ui/gtk/Theme.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/SelectableText.h"
#include "ui/gtk/VimekButton.h"

#include <gdkmm/display.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/entry.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/passwordentry.h>
#include <gtkmm/root.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/snapshot.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace vimek::gtk {

namespace {

constexpr Curve appearSpring = Curve::spring(0.34, 0.78);
constexpr Curve stillFadeIn = Curve::easeOut(0.12);
constexpr Curve closeCurve = Curve::easeIn(DialogController::closeDelay);

// Makes one of two icons: without a picture, a tile showing the symbol; with one, the picture in a
// tile and the symbol as a small badge over its corner. The destructive class goes on whichever
// widget shows the symbol.
Gtk::Widget* dialogIcon(const PromptContent& promptContent)
{
    const std::string icon = iconNameForSymbol(promptContent.icon);
    if (!promptContent.image) {
        auto* tile = Gtk::make_managed<Gtk::Image>();
        tile->set_from_icon_name(icon);
        tile->add_css_class("vimek-dialog-icon");
        if (promptContent.destructive)
            tile->add_css_class("vimek-destructive");
        tile->set_valign(Gtk::Align::START);
        hideFromAccessibility(*tile);
        return tile;
    }
    // A picture (an application's icon, a site's icon) with the symbol as a badge.
    auto* overlay = Gtk::make_managed<Gtk::Overlay>();
    auto* tile = Gtk::make_managed<Gtk::Box>();
    tile->add_css_class("vimek-dialog-image-tile");
    auto* picture = Gtk::make_managed<Gtk::Image>(promptContent.image);
    picture->set_pixel_size(24);
    picture->set_hexpand(true);
    picture->set_vexpand(true);
    tile->append(*picture);
    // The picture expands to sit in the middle of the tile; the tile itself stays 44 × 44
    // and must not pass that on to the header row.
    tile->set_hexpand(false);
    tile->set_vexpand(false);
    overlay->set_child(*tile);
    auto* badge = Gtk::make_managed<Gtk::Image>();
    badge->set_from_icon_name(icon);
    badge->add_css_class("vimek-dialog-badge");
    if (promptContent.destructive)
        badge->add_css_class("vimek-destructive");
    badge->set_halign(Gtk::Align::END);
    badge->set_valign(Gtk::Align::END);
    // The negative margins push the badge 6 pixels past the tile's corner; the overlay's own end
    // margin of 6 gives that room back, so the badge does not crowd the text beside it.
    badge->set_margin_end(-6);
    badge->set_margin_bottom(-6);
    overlay->add_overlay(*badge);
    overlay->set_valign(Gtk::Align::START);
    overlay->set_margin_end(6);
    // The title says what the card is about; the icon only decorates it.
    hideFromAccessibility(*overlay);
    return overlay;
}

} // namespace

// The prompt is moved into the controller, so the parameter is spent after the initialiser list.
// Everything below reads it through m_controller->promptContent().
VimekDialog::VimekDialog(PromptContent promptContent, Backdrop backdrop, std::function<void(PromptResult)> done, TimeSource& time)
    : Glib::ObjectBase("VimekDialog")
    , Gtk::Box(Gtk::Orientation::VERTICAL, 0)
    , m_controller(std::make_unique<DialogController>(std::move(promptContent), time, std::move(done)))
    , m_backdrop(backdrop)
    , m_time(time)
    , m_card(Gtk::Orientation::VERTICAL, 0)
    , m_shown(*this, 0, [this] { queue_draw(); })
    , m_nudge(*this, 0, [this] { queue_draw(); })
{
    add_css_class("vimek-dialog");
    set_hexpand(true);
    set_vexpand(true);
    g_object_set(gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_DIALOG, nullptr);
    // Screen readers announce a dialog by its name and description: the card's title and
    // message, not the view's class name.
    setAccessibleLabel(*this, m_controller->promptContent().title);
    if (!m_controller->promptContent().message.empty())
        setAccessibleDescription(*this, m_controller->promptContent().message);
    build();

    // Both closing curves are made with closeDelay, the controller's own delay, so the fade keeps
    // step with the controller's closing. With motion reduced only the easing differs.
    m_controller->closingStarted().connect([this] {
        m_shown.animateTo(0, m_still ? Curve::easeOut(DialogController::closeDelay) : closeCurve);
    });

    auto keys = Gtk::EventControllerKey::create();
    // The capture phase shows the dialog each key before the focused entry or button gets it.
    // Otherwise a focused button would act on Return by itself, and Tab would follow the window's
    // own focus order.
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect([this](guint key, guint, Gdk::ModifierType) { return handleKey(key); }, false);
    add_controller(keys);

    auto click = Gtk::GestureClick::create();
    click->signal_pressed().connect([this](int, double x, double y) {
        graphene_rect_t bounds;
        // The card's bounds come in the dialog's coordinates, the same ones the click uses, so a
        // press can be told as inside or outside the card. In a panel of its own nothing shakes.
        if (!gtk_widget_compute_bounds(GTK_WIDGET(m_card.gobj()), GTK_WIDGET(gobj()), &bounds))
            return;
        graphene_point_t point = GRAPHENE_POINT_INIT(float(x), float(y));
        if (m_backdrop == Backdrop::Dimmed && !graphene_rect_contains_point(&bounds, &point))
            shake();
    });
    add_controller(click);
    // Clicks on the dimmed layer go nowhere else; without it, the layer is not there.
    set_can_target(true);
    appear();
}

VimekDialog::~VimekDialog() = default;

// Fills the card from top to bottom: header, fields, footer. The order in which fields and buttons
// are pushed is the order of the prompt, and their positions serve as the numbers given to the
// controller.
void VimekDialog::build()
{
    const PromptContent& promptContent = m_controller->promptContent();
    m_card.add_css_class("vimek-dialog-card");
    m_card.set_size_request(420, -1);
    m_card.set_halign(Gtk::Align::CENTER);
    m_card.set_valign(Gtk::Align::CENTER);
    // Expanding gives the card the dialog's whole height to be centred in; without it the vertical
    // box would leave the card at the top.
    m_card.set_vexpand(true);
    g_object_set(m_card.gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_GROUP, nullptr);
    // The arguments are pairs of property and value, and the list has to end with -1.
    gtk_accessible_update_property(GTK_ACCESSIBLE(m_card.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, promptContent.title.c_str(),
        GTK_ACCESSIBLE_PROPERTY_MODAL, TRUE, -1);
    append(m_card);

    // Header: the icon beside the title and message.
    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 14);
    header->append(*dialogIcon(promptContent));
    auto* text = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 5);
    text->set_hexpand(true);
    text->set_margin_top(1);
    auto* title = Gtk::make_managed<Gtk::Label>(promptContent.title);
    title->add_css_class("vimek-dialog-title");
    title->set_wrap(true);
    title->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    title->set_xalign(0);
    title->set_max_width_chars(40);
    text->append(*title);
    if (!promptContent.message.empty()) {
        auto* message = Gtk::make_managed<Gtk::Label>(promptContent.message);
        message->add_css_class("vimek-dialog-message");
        message->set_wrap(true);
        message->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
        message->set_xalign(0);
        // The message can be selected and copied; it opens unselected.
        makeSelectable(*message);
        message->set_max_width_chars(40);
        // A long message scrolls inside the card; the title always shows whole.
        auto* scroll = Gtk::make_managed<Gtk::ScrolledWindow>();
        // No sideways scrolling makes the message wrap to the card's width. Passing on the natural
        // height lets a message 60 pixels high take just 60, while one of 500 stops at 200 and
        // scrolls.
        scroll->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
        scroll->set_propagate_natural_height(true);
        scroll->set_max_content_height(200);
        scroll->set_child(*message);
        text->append(*scroll);
    }
    header->append(*text);
    m_card.append(*header);

    if (!promptContent.fields.empty()) {
        auto* fields = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
        fields->set_margin_top(16);
        for (size_t i = 0; i < promptContent.fields.size(); ++i) {
            const auto& field = promptContent.fields[i];
            Gtk::Widget* widget;
            if (field.secure) {
                auto* entry = Gtk::make_managed<Gtk::PasswordEntry>();
                // The initial text goes in before the changed signal is connected, so filling the
                // field does not count as typing and makes no setValue() call. The same holds for
                // the plain entry below.
                entry->set_text(field.initial);
                g_object_set(entry->gobj(), "placeholder-text", field.placeholder.c_str(), nullptr);
                entry->signal_changed().connect([this, entry, i] { m_controller->setValue(i, entry->get_text()); });
                widget = entry;
            } else {
                auto* entry = Gtk::make_managed<Gtk::Entry>();
                entry->set_text(field.initial);
                entry->set_placeholder_text(field.placeholder);
                entry->signal_changed().connect([this, entry, i] { m_controller->setValue(i, entry->get_text()); });
                widget = entry;
            }
            widget->set_hexpand(true);
            // The placeholder is all a field says of itself; GTK 4.8 doesn't give it to
            // screen readers, so it is the field's name too.
            setAccessibleLabel(*widget, field.placeholder);
            fields->append(*widget);
            m_fields.push_back(widget);
        }
        m_card.append(*fields);
    }

    auto* footer = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    footer->set_margin_top(20);
    if (promptContent.toggle) {
        auto* check = Gtk::make_managed<Gtk::CheckButton>(*promptContent.toggle);
        check->set_active(promptContent.toggleOn);
        // The check button makes its own label, reached here as its last child. A long text wraps
        // to at most two lines and then ends in an ellipsis; unwrapped, it could stretch the card.
        if (auto* label = dynamic_cast<Gtk::Label*>(check->get_last_child())) {
            label->set_wrap(true);
            label->set_lines(2);
            label->set_ellipsize(Pango::EllipsizeMode::END);
        }
        check->signal_toggled().connect([this, check] { m_controller->setChecked(check->get_active()); });
        footer->append(*check);
        m_checkbox = check;
    }
    // The empty box takes all the spare width, which keeps the checkbox at the start and the
    // buttons at the end, with at least 8 pixels between.
    auto* spacer = Gtk::make_managed<Gtk::Box>();
    spacer->set_hexpand(true);
    spacer->set_size_request(8, -1);
    footer->append(*spacer);
    // A button's position is its answer. With the buttons "Delete" and "Cancel" in a destructive
    // prompt, "Delete" is 0 and gets the prominent, destructive look, and "Cancel" is 1 and stays
    // plain.
    for (size_t i = 0; i < promptContent.buttons.size(); ++i) {
        auto* button = Gtk::make_managed<VimekButton>(promptContent.buttons[i],
            i == 0 ? ButtonEmphasis::Prominent : ButtonEmphasis::Plain,
            i == 0 && promptContent.destructive ? ButtonTone::Destructive : ButtonTone::Normal);
        button->set_size_request(52, -1);
        const int index = static_cast<int>(i);
        button->signal_clicked().connect([this, index] { m_controller->submit(index); });
        footer->append(*button);
        m_buttons.push_back(button);
    }
    m_card.append(*footer);
}

void VimekDialog::appear()
{
    // Read once at opening and kept, so the painting and the close use the same form even if the
    // preference changes while the card is up.
    m_still = motionPreference() == MotionPreference::Reduced;
    // The reduced form still fades; it only never moves or scales.
    m_shown.jumpTo(0);
    if (m_still)
        m_shown.animateTo(1, stillFadeIn);
    else
        m_shown.animateTo(1, appearSpring);
    if (!m_fields.empty()) {
        // The first field gets the keyboard after a delay, and not at all if the card has been
        // answered by then.
        m_focusTimer = m_time.after(DialogController::focusDelay, [this] {
            if (!m_controller->closing())
                m_fields.front()->grab_focus();
        });
    }
}

void VimekDialog::takeFocus()
{
    set_focusable(true);
    const PromptContent& promptContent = m_controller->promptContent();
    const auto cancel = promptContent.cancel;
    // The cancel answer must be a real button other than the default at 0. With two buttons and a
    // cancel of 1 the second one is focused; a cancel of 0, 2 or none falls through to the card
    // itself.
    if (promptContent.destructive && m_fields.empty() && cancel && *cancel >= 1
        && *cancel < static_cast<int>(m_buttons.size())) {
        m_buttons[*cancel]->grab_focus();
        return;
    }
    grab_focus();
}

bool VimekDialog::cycleFocus(bool forward)
{
    // The card's controls in the order they are drawn; the message is no stop.
    std::vector<Gtk::Widget*> stops(m_fields.begin(), m_fields.end());
    if (m_checkbox)
        stops.push_back(m_checkbox);
    stops.insert(stops.end(), m_buttons.begin(), m_buttons.end());
    // A disabled or hidden control can't take the focus, so the round would get stuck on it.
    std::erase_if(stops, [](Gtk::Widget* widget) { return !widget->is_sensitive() || !widget->get_visible(); });
    // Reporting the key as handled even with nowhere to go keeps Tab from leaving the card.
    if (stops.empty())
        return true;
    Gtk::Widget* focus = get_root() ? get_root()->get_focus() : nullptr;
    // The focus often sits on a widget inside the control, such as the text part of an entry, so a
    // control also counts as focused when it is an ancestor of the focus.
    auto at = std::ranges::find_if(stops, [focus](Gtk::Widget* widget) { return focus && (focus == widget || focus->is_ancestor(*widget)); });
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t next = 0;
    // With the focus on none of the stops, Tab enters at the first and Shift+Tab at the last.
    // Otherwise going back adds count - 1 rather than taking 1 away, so the remainder is never
    // negative: of three stops, 0 goes back to (0 + 2) % 3 = 2, and 2 goes forward to 3 % 3 = 0.
    if (at == stops.end())
        next = forward ? 0 : count - 1;
    else
        next = ((at - stops.begin()) + (forward ? 1 : count - 1)) % count;
    stops[static_cast<size_t>(next)]->grab_focus();
    return true;
}

bool VimekDialog::handleKey(guint key)
{
    // Tab goes round the card's controls and never off its end, where the window would
    // leave the keyboard on nothing for one press.
    if (key == GDK_KEY_Tab || key == GDK_KEY_KP_Tab)
        return cycleFocus(true);
    // GTK reports Shift+Tab as this key of its own.
    if (key == GDK_KEY_ISO_Left_Tab)
        return cycleFocus(false);
    if (key == GDK_KEY_Escape) {
        m_controller->pressEscape();
        return true;
    }
    if (key == GDK_KEY_Return || key == GDK_KEY_KP_Enter || key == GDK_KEY_ISO_Enter) {
        Gtk::Widget* focus = nullptr;
        if (auto* root = get_root())
            focus = root->get_focus();
        auto holds = [focus](Gtk::Widget* widget) { return focus && (focus == widget || focus->is_ancestor(*widget)); };
        // Return on a focused button answers with that button, whichever is the default. From a
        // field or from anywhere else, the checkbox included, the controller is told only where it
        // came from. Space is not taken here, so it still works the focused control.
        for (size_t i = 0; i < m_buttons.size(); ++i) {
            if (holds(m_buttons[i])) {
                m_controller->pressReturn(ReturnOrigin::Button, static_cast<int>(i));
                return true;
            }
        }
        const bool inField = std::ranges::any_of(m_fields, holds);
        m_controller->pressReturn(inField ? ReturnOrigin::Field : ReturnOrigin::Elsewhere);
        return true;
    }
    return false;
}

void VimekDialog::shake()
{
    if (m_controller->closing())
        return;
    if (motionPreference() == MotionPreference::Reduced) {
        if (auto display = Gdk::Display::get_default())
            display->beep();
        return;
    }
    // Three springs in a row: 9 pixels left at once, 7 right after 0.07 s, and back to rest from
    // 0.14 s. Each starts before the one before has settled, which gives the shake its swing.
    m_nudge.animateTo(-9, Curve::spring(0.12, 0.35));
    m_shakeTimers[0] = m_time.after(0.07, [this] { m_nudge.animateTo(7, Curve::spring(0.12, 0.35)); });
    m_shakeTimers[1] = m_time.after(0.14, [this] { m_nudge.animateTo(0, Curve::spring(0.2, 0.6)); });
}

void VimekDialog::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot)
{
    // The same progress is clamped twice. Opacity and dimming must stop at 1, while the scale and
    // lift may follow the spring up to 1.5.
    const double shown = std::clamp(m_shown.value(), 0.0, 1.0);
    const double visible = std::clamp(m_shown.value(), 0.0, 1.5);
    if (m_backdrop == Backdrop::Dimmed) {
        const double dim = schemeOf(*this) == ColorScheme::Dark ? 0.4 : 0.2;
        // Painted before the transform is saved, so the dark layer covers the whole dialog and
        // only fades; it neither scales nor shakes with the card.
        snapshot->append_color(toRgba(Color::grey(0, dim * shown)), Gdk::Rectangle(0, 0, get_width(), get_height()));
    }
    auto* s = snapshot->gobj();
    gtk_snapshot_save(s);
    graphene_rect_t bounds;
    if (gtk_widget_compute_bounds(GTK_WIDGET(m_card.gobj()), GTK_WIDGET(gobj()), &bounds)) {
        const float cx = bounds.origin.x + bounds.size.width / 2;
        const float cy = bounds.origin.y + bounds.size.height / 2;
        // The spring may overshoot past 1: the card rises a little too far, then settles.
        const float lift = m_still ? 0.0f : float((1 - visible) * 10);
        const float scale = m_still ? 1.0f : float(0.94 + 0.06 * visible);
        graphene_point_t to = GRAPHENE_POINT_INIT(float(cx + m_nudge.value()), cy + lift);
        // Moving the centre to the origin, scaling, then moving it to its target makes the card
        // grow about its own middle. The calls stand in reverse, since each acts inside the one
        // before it.
        gtk_snapshot_translate(s, &to);
        gtk_snapshot_scale(s, scale, scale);
        graphene_point_t back = GRAPHENE_POINT_INIT(-cx, -cy);
        gtk_snapshot_translate(s, &back);
    }
    // The card fades as one picture, so overlapping parts don't show through each other. The pop
    // has to come before the restore, in the reverse order of the push and the save.
    gtk_snapshot_push_opacity(s, shown);
    Gtk::Box::snapshot_vfunc(snapshot);
    gtk_snapshot_pop(s);
    gtk_snapshot_restore(s);
}

} // namespace vimek::gtk
