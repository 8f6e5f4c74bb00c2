// The marks and buttons at the end of a tab row, made when one of them first shows.
#include "sidebar/gtk/TabRow.h"

#include "model/Browser.h"
#include "platform/HostNames.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "ui/gtk/TooltipText.h"

namespace vimek {

namespace {

// The size request is a minimum of 20 by 20 around the symbol, and centring keeps the button from
// stretching to the row's height.
void makeRowButton(Gtk::Button& button, const std::string& symbol, int size)
{
    button.set_child(*makeSymbolImage(symbol, size));
    button.add_css_class("flat");
    button.add_css_class("vimek-press");
    button.add_css_class("vimek-row-button");
    button.set_valign(Gtk::Align::CENTER);
    button.set_size_request(20, 20);
}

} // namespace

// Whether any of the marks or buttons at the row's end shows now.
bool TabRow::wantsControls() const
{
    // Has to agree with the visibility rules in `syncControls`, or a row could go without a mark
    // it should show. For example, a hovered row being renamed, on its pinned home and with no
    // split, capture or sound, gives false: renaming hides the close button and there is no page
    // to go back to.
    const bool shown = m_hover || m_marks.active;
    return m_marks.inSplit || m_tab->capturing() || m_tab->playing() || m_tab->muted()
        || (shown && (m_tab->isAwayFromPinnedHome() || !m_marks.renaming));
}

TabRow::Controls& TabRow::controls()
{
    if (m_controls)
        return *m_controls;
    // Stored before the widgets are filled in, because `syncControls` below calls `controls()`
    // again. That inner call has to find the object and return early; otherwise it would build
    // without end.
    m_controls = std::make_unique<Controls>();
    Controls& c = *m_controls;
    c.split.set_from_icon_name(sidebarIconName("rectangle.split.2x1"));
    c.split.set_pixel_size(10);
    setTooltip(c.split, "In Split View");
    setAccessibleLabel(c.split, "In Split View");
    c.split.add_css_class("dim-label");
    // The order of these appends is the order on the row: split, capture, mute, back, close.
    gtk_box_append(GTK_BOX(m_content), GTK_WIDGET(c.split.gobj()));
    c.capture.set_text("●");
    c.capture.add_css_class("vimek-capture");
    setTooltip(c.capture, "Using your camera or microphone");
    setAccessibleLabel(c.capture, "Using your camera or microphone");
    gtk_box_append(GTK_BOX(m_content), GTK_WIDGET(c.capture.gobj()));
    makeRowButton(c.mute, "speaker.wave.2.fill", 10);
    gtk_box_append(GTK_BOX(m_content), GTK_WIDGET(c.mute.gobj()));
    makeRowButton(c.back, "arrow.uturn.backward", 10);
    setAccessibleLabel(c.back, "Back to pinned page");
    gtk_box_append(GTK_BOX(m_content), GTK_WIDGET(c.back.gobj()));
    makeRowButton(c.close, "xmark", 10);
    gtk_box_append(GTK_BOX(m_content), GTK_WIDGET(c.close.gobj()));
    // The handlers read `m_tab` when clicked, not when connected, so a row that has since been
    // given another tab acts on the one it shows now.
    c.mute.signal_clicked().connect([this] { m_browser.toggleMute(m_tab); });
    c.back.signal_clicked().connect([this] { m_browser.backToPinnedPage(*m_tab); });
    c.close.signal_clicked().connect([this] { m_browser.closeTab(m_tab); });
    syncControls();
    return c;
}

void TabRow::syncControls()
{
    // On a row that has no controls yet, this builds them.
    Controls& c = controls();
    const bool active = m_marks.active;
    const bool renaming = m_marks.renaming;
    c.split.set_visible(m_marks.inSplit);
    c.capture.set_visible(m_tab->capturing());
    bool muted = m_tab->muted();
    // A muted tab keeps the button even when nothing plays, so it can still be unmuted.
    c.mute.set_visible(m_tab->playing() || muted);
    // The cast relies on the child being the image that `makeRowButton` put there. Giving the
    // button another kind of child would make it invalid.
    static_cast<Gtk::Image*>(c.mute.get_child())->set_from_icon_name(
        sidebarIconName(muted ? "speaker.slash.fill" : "speaker.wave.2.fill"));
    setTooltip(c.mute, muted ? "Muted. Click for sound." : "Playing. Click to mute.");
    setAccessibleLabel(c.mute, muted ? "Unmute" : "Mute");

    c.back.set_visible(m_tab->isAwayFromPinnedHome() && (m_hover || active));
    setTooltip(c.back, "Back to " + displayHost(m_tab->record().homeURL.value_or("")));

    bool pinned = m_tab->record().pinned;
    // Renaming hides only this button; the back button above stays while the row is hovered or
    // active.
    c.close.set_visible((m_hover || active) && !renaming);
    static_cast<Gtk::Image*>(c.close.get_child())->set_from_icon_name(sidebarIconName(pinned ? "minus" : "xmark"));
    setTooltip(c.close, pinned ? "Close: the pin sleeps and goes back to its page (" + shortcutLabel("⌘W") + ")"
                                    : "Close tab (" + shortcutLabel("⌘W") + ")");
    setAccessibleLabel(c.close, pinned ? "Close pinned tab" : "Close tab");
}

} // namespace vimek
