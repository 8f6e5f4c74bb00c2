/*
 * Builds the labels, cards and dividers that the tour's pages are put together from, and ties
 * controls to stored settings. The builders set only class names and alignment; fonts, colours and
 * padding come from the stylesheet, so installWelcomeStyles has to run for them to show. Every
 * rule there asks for the class "vimek-welcome" on the widget itself or above it, and the dark
 * colours also for "vimek-dark" on that same widget or one above it. The widgets come back managed
 * and without a parent, so the caller has to put each one into a container.
 */
#include "settings/welcome/gtk/WelcomeParts.h"

#include "platform/Settings.h"
#include "ui/gtk/StyleSheets.h"
#include "ui/gtk/WidthFirst.h"

#include <gtkmm/separator.h>

namespace vimek::gtk {

namespace {

// The tour's own colours: on the light backdrop text in a near black and greys by their
// white level, as the design gives them; on the dark backdrop the same steps mirrored.
constexpr const char* stylesheet = R"CSS(
.vimek-welcome label { color: rgb(26,26,26); }
.vimek-dark .vimek-welcome label, .vimek-welcome.vimek-dark label { color: rgb(240,240,240); }
.vimek-welcome .vimek-welcome-title { font-family: serif; font-size: 38px; font-weight: 500; letter-spacing: -0.6px; }
.vimek-welcome label.vimek-welcome-lead { font-size: 15px; color: rgb(77,77,77); }
.vimek-dark .vimek-welcome label.vimek-welcome-lead, .vimek-welcome.vimek-dark label.vimek-welcome-lead { color: rgb(200,200,200); }
.vimek-welcome button.vimek-welcome-step label { font-size: 11.5px; color: rgb(115,115,115); }
.vimek-dark .vimek-welcome button.vimek-welcome-step label, .vimek-welcome.vimek-dark button.vimek-welcome-step label { color: rgb(160,160,160); }
.vimek-welcome button.vimek-welcome-step.vimek-current label { font-weight: 600; color: rgb(26,26,26); }
.vimek-dark .vimek-welcome button.vimek-welcome-step.vimek-current label, .vimek-welcome.vimek-dark button.vimek-welcome-step.vimek-current label { color: rgb(240,240,240); }
.vimek-welcome button.vimek-welcome-step label { transition: color 250ms cubic-bezier(0,0,0.58,1); }
.vimek-welcome.vimek-step-jump button.vimek-welcome-step label { transition-duration: 200ms; }
.vimek-welcome.vimek-step-back button.vimek-welcome-step label { transition: color 500ms cubic-bezier(0.25,0.8,0.35,1); }
.vimek-welcome label.vimek-welcome-dot { font-size: 11.5px; color: rgb(153,153,153); }
.vimek-dark .vimek-welcome label.vimek-welcome-dot, .vimek-welcome.vimek-dark label.vimek-welcome-dot { color: rgb(110,110,110); }
.vimek-welcome button.vimek-welcome-primary { background: rgb(26,26,26); border: none; box-shadow: none;
  border-radius: 20px; min-height: 40px; padding: 0 22px; }
.vimek-dark .vimek-welcome button.vimek-welcome-primary, .vimek-welcome.vimek-dark button.vimek-welcome-primary { background: rgb(240,240,240); }
.vimek-welcome button.vimek-welcome-primary label { color: white; font-size: 14px; font-weight: 600; }
.vimek-dark .vimek-welcome button.vimek-welcome-primary label, .vimek-welcome.vimek-dark button.vimek-welcome-primary label { color: rgb(26,26,26); }
.vimek-welcome button.vimek-welcome-primary:focus-visible { outline: 2px solid alpha(rgb(26,26,26),0.45); outline-offset: 2px; }
.vimek-welcome button.vimek-welcome-back label { color: rgb(102,102,102); }
.vimek-dark .vimek-welcome button.vimek-welcome-back label, .vimek-welcome.vimek-dark button.vimek-welcome-back label { color: rgb(170,170,170); }
.vimek-welcome button.vimek-welcome-skip label { font-size: 12px; color: rgb(115,115,115); }
.vimek-dark .vimek-welcome button.vimek-welcome-skip label, .vimek-welcome.vimek-dark button.vimek-welcome-skip label { color: rgb(160,160,160); }
.vimek-welcome .vimek-welcome-card { background: rgba(255,255,255,0.7); border-radius: 12px; padding: 0 14px; }
.vimek-dark .vimek-welcome .vimek-welcome-card, .vimek-welcome.vimek-dark .vimek-welcome-card { background: rgba(255,255,255,0.07); }
.vimek-welcome .vimek-welcome-card separator { background: rgba(0,0,0,0.08); min-height: 1px; }
.vimek-dark .vimek-welcome .vimek-welcome-card separator, .vimek-welcome.vimek-dark .vimek-welcome-card separator { background: rgba(255,255,255,0.1); }
.vimek-welcome label.vimek-welcome-row-title { font-size: 13.5px; font-weight: 500; }
.vimek-welcome label.vimek-welcome-row-title.vimek-large { font-size: 14px; }
.vimek-welcome label.vimek-welcome-row-subtitle, .vimek-welcome label.vimek-welcome-note { font-size: 12px; color: rgb(115,115,115); }
.vimek-dark .vimek-welcome label.vimek-welcome-row-subtitle, .vimek-welcome.vimek-dark label.vimek-welcome-row-subtitle, .vimek-dark .vimek-welcome label.vimek-welcome-note, .vimek-welcome.vimek-dark label.vimek-welcome-note { color: rgb(160,160,160); }
.vimek-welcome .vimek-welcome-done label, .vimek-welcome .vimek-welcome-done image { font-size: 12.5px; color: rgb(33,115,64); }
.vimek-dark .vimek-welcome .vimek-welcome-done label, .vimek-welcome.vimek-dark .vimek-welcome-done label, .vimek-dark .vimek-welcome .vimek-welcome-done image, .vimek-welcome.vimek-dark .vimek-welcome-done image { color: rgb(90,200,120); }
.vimek-welcome .vimek-welcome-failed label { font-size: 12.5px; color: rgb(190,40,30); }
.vimek-dark .vimek-welcome .vimek-welcome-failed label, .vimek-welcome.vimek-dark .vimek-welcome-failed label { color: rgb(255,110,100); }
.vimek-welcome label.vimek-welcome-fact-value { font-family: serif; font-size: 22px; font-weight: 600; }
.vimek-welcome label.vimek-welcome-fact-label, .vimek-welcome label.vimek-welcome-heading { font-size: 11.5px; color: rgb(102,102,102); }
.vimek-dark .vimek-welcome label.vimek-welcome-fact-label, .vimek-welcome.vimek-dark label.vimek-welcome-fact-label, .vimek-dark .vimek-welcome label.vimek-welcome-heading, .vimek-welcome.vimek-dark label.vimek-welcome-heading { color: rgb(170,170,170); }
.vimek-welcome label.vimek-welcome-heading { font-size: 12px; font-weight: 600; }
.vimek-welcome button.vimek-welcome-preset { background: rgba(255,255,255,0.5); border: 1px solid rgba(0,0,0,0.06);
  border-radius: 9px; min-height: 34px; box-shadow: none; padding: 0 6px; }
.vimek-dark .vimek-welcome button.vimek-welcome-preset, .vimek-welcome.vimek-dark button.vimek-welcome-preset { background: rgba(255,255,255,0.05); border-color: rgba(255,255,255,0.08); }
.vimek-welcome button.vimek-welcome-preset { transition: background-color 150ms cubic-bezier(0,0,0.58,1),
  border-color 150ms cubic-bezier(0,0,0.58,1), border-width 150ms cubic-bezier(0,0,0.58,1); }
.vimek-welcome button.vimek-welcome-preset label { font-size: 13px; font-weight: 500; }
.vimek-welcome button.vimek-welcome-preset.vimek-selected { background: white; border: 1.5px solid rgba(0,0,0,0.7); }
.vimek-dark .vimek-welcome button.vimek-welcome-preset.vimek-selected, .vimek-welcome.vimek-dark button.vimek-welcome-preset.vimek-selected { background: rgba(255,255,255,0.16); border-color: rgba(255,255,255,0.7); }
.vimek-welcome label.vimek-welcome-summary { font-size: 12.5px; font-weight: 500; }
.vimek-welcome .vimek-welcome-line label, .vimek-welcome .vimek-welcome-line image { font-size: 12px; color: rgb(77,77,77); }
.vimek-dark .vimek-welcome .vimek-welcome-line label, .vimek-welcome.vimek-dark .vimek-welcome-line label, .vimek-dark .vimek-welcome .vimek-welcome-line image, .vimek-welcome.vimek-dark .vimek-welcome-line image { color: rgb(200,200,200); }
.vimek-welcome label.vimek-welcome-keys { font-size: 12px; font-weight: 600; }
.vimek-welcome label.vimek-welcome-key-text { font-size: 13.5px; color: rgb(77,77,77); }
.vimek-dark .vimek-welcome label.vimek-welcome-key-text, .vimek-welcome.vimek-dark label.vimek-welcome-key-text { color: rgb(200,200,200); }
.vimek-welcome label.vimek-welcome-search { font-size: 13.5px; }
)CSS";

} // namespace

// Wrapping is what makes the height depend on the width, which measure_vfunc relies on; an xalign
// of 0 keeps a short text at the left of a wide column.
ColumnText::ColumnText(const std::string& text)
    : Gtk::Label(text)
{
    set_wrap(true);
    set_xalign(0);
}

// Answers the two directions differently. Asked for its width, it says 0 without touching the
// text; asked for its height, it lets the label wrap at the width it was given. The parent
// therefore has to hand out the width, by filling or expanding: a paragraph aligned to the start
// instead would be left with the 0 it asked for.
void ColumnText::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
    int& minimumBaseline, int& naturalBaseline) const
{
    if (orientation == Gtk::Orientation::HORIZONTAL) {
        minimum = natural = 0;
        // -1 is GTK's way of saying that there is no baseline. All four results have to be set
        // before returning, as the label's own measuring is skipped.
        minimumBaseline = naturalBaseline = -1;
        return;
    }
    // `forSize` is now the width on offer: with 300, the label answers how tall its text is when
    // wrapped at 300.
    Gtk::Label::measure_vfunc(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
}

void installWelcomeStyles()
{
    // One step above the application priority, 601 against 600. GTK ranks a provider's priority
    // before the weight of its selectors, so these rules win over any sheet installed at the plain
    // application priority, however specific its selectors are.
    installStyleSheet("welcome", stylesheet, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
}

// Being a ColumnText, a long title wraps instead of widening the page. The return type hides that,
// so a caller can treat it as any label and change its text later.
Gtk::Label* welcomeTitle(const std::string& text)
{
    auto* label = Gtk::make_managed<ColumnText>(text);
    label->add_css_class("vimek-welcome-title");
    return label;
}

// Differs from the title only in its class. The intro page keeps the returned pointer and sets a
// new text once the size is known; the label then wraps again by itself.
Gtk::Label* welcomeLead(const std::string& text)
{
    auto* label = Gtk::make_managed<ColumnText>(text);
    label->add_css_class("vimek-welcome-lead");
    return label;
}

Gtk::Widget* welcomeRowLabel(const std::string& title, const std::string& subtitle, bool large)
{
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
    // The title is a plain label that neither wraps nor shortens, so its full width is the least
    // the row's text can take. The subtitle below is a ColumnText and adds nothing to that width:
    // it wraps within whatever the row leaves.
    auto* top = Gtk::make_managed<Gtk::Label>(title);
    top->add_css_class("vimek-welcome-row-title");
    // The extra class raises the title from 13.5 to 14 pixels; the subtitle is the same in both
    // sizes.
    if (large)
        top->add_css_class("vimek-large");
    top->set_xalign(0);
    auto* bottom = Gtk::make_managed<ColumnText>(subtitle);
    bottom->add_css_class("vimek-welcome-row-subtitle");
    box->append(*top);
    box->append(*bottom);
    // The holder stands centred in its row, not the texts inside it: a widget that does not
    // fill its row is asked how wide it would be at the row's height before it is placed,
    // which the holder answers at once and the texts' box would answer by laying its
    // paragraph out at width after width.
    auto* holder = Gtk::make_managed<WidthFirst>(*box);
    holder->set_valign(Gtk::Align::CENTER);
    return holder;
}

// No spacing between the rows, so a divider touches the rows on both sides of it. The 14 pixels at
// the left and right come from the stylesheet, and height comes from the rows themselves.
Gtk::Box* welcomeCard()
{
    auto* card = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    card->add_css_class("vimek-welcome-card");
    return card;
}

// The separator's colour and its one pixel of height are set by a rule for separators inside a
// card, so it takes on this look only there.
Gtk::Widget* welcomeDivider() { return Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL); }

// The binding is made of a reader, a writer and the signal that tells of changes to the key. The
// settings are held by reference and must outlive the control. The fallback is only handed back by
// the reader; nothing is stored until the control writes.
Binding<bool> boolSetting(Settings& settings, const std::string& key, bool fallback)
{
    // Key and fallback are copied into the functions: callers pass literals, and the temporary
    // strings made from them are gone once the call's statement ends.
    return {[&settings, key, fallback] { return settings.boolValue(key, fallback); },
        [&settings, key](const bool& on) { settings.set(key, on); }, &settings.changed(key)};
}

// The same for text. With the key "layout" and the fallback "side", the control shows "side" until
// a layout is stored, and from then on the stored one.
Binding<std::string> stringSetting(Settings& settings, const std::string& key, const std::string& fallback)
{
    // The signal is passed by address, so it has to be one the settings keep for the key, living
    // as long as the control listens to it.
    return {[&settings, key, fallback] { return settings.stringValue(key, fallback); },
        [&settings, key](const std::string& value) { settings.set(key, value); }, &settings.changed(key)};
}

} // namespace vimek::gtk
