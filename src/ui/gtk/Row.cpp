/*
 * Lays out a text and a control by hand, side by side or stacked, with a width threshold choosing
 * between them. Measuring and allocating both ask `stacksAt`, so the height a row requests belongs
 * to the arrangement it is then given. A change to the sizes in one has to be made in the other
 * too.
 */
#include "ui/gtk/Row.h"

#include "ui/gtk/Theme.h"
#include "ui/gtk/VimekSwitch.h"

#include <algorithm>

namespace vimek::gtk {

namespace {

constexpr int spacing = 24;
// Between the text and a control standing under it.
constexpr int stackedSpacing = 8;
// The least width the text keeps beside the control: below it, a title wraps a word a line.
constexpr int leastTextWidth = 150;

struct Size {
    int minimum = 0;
    int natural = 0;
};

// A hidden widget counts as 0 in both sizes, though callers still add the spacing next to it.
Size measured(const Gtk::Widget& widget, Gtk::Orientation orientation, int forSize = -1)
{
    Size size;
    int ignored = 0;
    if (widget.get_visible())
        widget.measure(orientation, forSize, size.minimum, size.natural, ignored, ignored);
    return size;
}

} // namespace

// Only a reference to `control` is kept and every later measurement goes through it, so the
// control must live as long as the row is laid out.
Row::Row(const std::string& title, const std::optional<std::string>& hint, Gtk::Widget& control)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, spacing)
    , m_control(control)
    , m_title(title)
{
    installTheme();
    add_css_class("vimek-settings-row");
    m_title.add_css_class("vimek-settings-row-title");
    m_title.set_xalign(0);
    m_title.set_wrap(true);
    m_title.set_natural_wrap_mode(Gtk::NaturalWrapMode::WORD);
    m_text.append(m_title);
    m_hint.add_css_class("vimek-settings-row-hint");
    m_hint.set_xalign(0);
    m_hint.set_wrap(true);
    // Caps the natural width, so a long hint wraps instead of widening the row's request.
    m_hint.set_max_width_chars(40);
    m_text.append(m_hint);
    setHint(hint);
    m_textHolder.set_hexpand(true);
    m_textHolder.set_valign(Gtk::Align::CENTER);
    append(m_textHolder);
    control.set_valign(Gtk::Align::CENTER);
    control.set_halign(Gtk::Align::END);
    control.set_hexpand(false);
    append(control);
    // Placed by the row itself: beside the text or under it.
    set_layout_manager({});
    // A switch row flips wherever it is pressed, as GNOME's settings rows do: the title is
    // the larger target, and a click on it would otherwise do nothing at all.
    SwitchTrack* track = dynamic_cast<SwitchTrack*>(&control);
    // The control may be a bare track or a switch holding one; with any other control the text
    // takes no clicks.
    if (auto* toggle = dynamic_cast<VimekSwitch*>(&control))
        track = &toggle->track();
    if (track) {
        flipOnClick(m_textHolder, *track);
        m_textHolder.set_cursor("pointer");
    }
}

void Row::setHint(const std::optional<std::string>& hint)
{
    // No hint takes no room.
    m_hint.set_text(hint.value_or(""));
    // Visibility follows whether a hint was given, not its length: an empty string still keeps its
    // line.
    m_hint.set_visible(hint.has_value());
}

} // namespace vimek::gtk

namespace vimek::gtk {

bool Row::stacksAt(int width) const
{
    // With a text minimum of 100 and a control 50 wide, the threshold is 150 + 24 + 50 = 224: a
    // width of 223 stacks, 224 does not. A text minimum of 180 raises it to 254.
    const int text = std::max(measured(m_textHolder, Gtk::Orientation::HORIZONTAL).minimum, leastTextWidth);
    return width < text + spacing + measured(m_control, Gtk::Orientation::HORIZONTAL).natural;
}

Gtk::SizeRequestMode Row::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void Row::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
    int& naturalBaseline) const
{
    minimumBaseline = naturalBaseline = -1;
    const Size text = measured(m_textHolder, Gtk::Orientation::HORIZONTAL);
    const Size control = measured(m_control, Gtk::Orientation::HORIZONTAL);
    if (orientation == Gtk::Orientation::HORIZONTAL) {
        // The minimum is that of the stacked form, where the wider part decides; the natural width
        // is that of the side-by-side form.
        minimum = std::max(text.minimum, control.minimum);
        natural = text.natural + spacing + control.natural;
        return;
    }
    // Without a given width, the height is worked out at the natural width. `natural` holds a
    // width only for this moment; both branches below overwrite it.
    if (forSize < 0)
        forSize = natural = text.natural + spacing + control.natural;
    if (stacksAt(forSize)) {
        const Size above = measured(m_textHolder, orientation, forSize);
        // A control 200 wide by nature is measured at 160 in a row of 160.
        const Size under = measured(m_control, orientation, std::min(forSize, std::max(control.natural, control.minimum)));
        minimum = above.minimum + stackedSpacing + under.minimum;
        natural = above.natural + stackedSpacing + under.natural;
    } else {
        const int controlWidth = control.natural;
        // Not stacking means at least `leastTextWidth` is left here, so the width cannot turn
        // negative, which GTK would read as no width given.
        const Size beside = measured(m_textHolder, orientation, forSize - spacing - controlWidth);
        const Size held = measured(m_control, orientation, controlWidth);
        minimum = std::max(beside.minimum, held.minimum);
        natural = std::max(beside.natural, held.natural);
    }
}

void Row::size_allocate_vfunc(int width, int height, int)
{
    // Right to left, the text stands at the right and the control at the left.
    const bool mirrored = get_direction() == Gtk::TextDirection::RTL;
    // Callers give x as if left to right; in a mirrored row 400 wide, a control 50 wide at x 350
    // lands at 0.
    auto place = [&](Gtk::Widget& child, int x, int y, int w, int h) {
        child.size_allocate(Gtk::Allocation(mirrored ? width - x - w : x, y, w, h), -1);
    };
    const Size control = measured(m_control, Gtk::Orientation::HORIZONTAL);
    if (stacksAt(width)) {
        // The inner max keeps the upper bound from falling below the lower one, which `std::clamp`
        // requires.
        const int controlWidth = std::clamp(control.natural, control.minimum, std::max(width, control.minimum));
        const int textHeight = measured(m_textHolder, Gtk::Orientation::VERTICAL, width).natural;
        const int controlHeight = measured(m_control, Gtk::Orientation::VERTICAL, controlWidth).natural;
        place(m_textHolder, 0, 0, width, textHeight);
        // When height is short, the control moves up to end at the bottom edge: text 40 and
        // control 30 in a height of 70 put it at 40 instead of 48. It never starts above 0.
        place(m_control, 0, std::min(textHeight + stackedSpacing, std::max(0, height - controlHeight)), controlWidth,
            controlHeight);
        return;
    }
    const int textWidth = std::max(0, width - spacing - control.natural);
    // Capped at the row's height so that the centring offset below is not negative.
    const int textHeight = std::min(height, measured(m_textHolder, Gtk::Orientation::VERTICAL, textWidth).natural);
    const int controlHeight = std::min(height, measured(m_control, Gtk::Orientation::VERTICAL, control.natural).natural);
    place(m_textHolder, 0, (height - textHeight) / 2, textWidth, textHeight);
    place(m_control, width - control.natural, (height - controlHeight) / 2, control.natural, controlHeight);
}

} // namespace vimek::gtk
