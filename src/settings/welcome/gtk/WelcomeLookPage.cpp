// The tour's "Make it yours" step: the space colour, layout, material, favicons, the
// hidden column and the search engine.
#include "settings/welcome/gtk/WelcomePages.h"

#include "platform/Settings.h"
#include "settings/welcome/WelcomeLook.h"
#include "settings/welcome/WelcomeMotion.h"
#include "settings/welcome/WelcomeTour.h"
#include "settings/welcome/gtk/WelcomeParts.h"
#include "sitetools/search/Engine.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/ChoiceWidget.h"
#include "ui/gtk/FrameAnimator.h"
#include "ui/gtk/SegmentedWidget.h"
#include "ui/gtk/Theme.h"
#include "ui/gtk/VimekButton.h"
#include "ui/gtk/VimekSwitch.h"

#include <gtkmm/button.h>
#include <gtkmm/snapshot.h>

#include <algorithm>
#include <cmath>

namespace vimek::gtk {

namespace {

// A swatch's face: a 30-point circle of its colour with a thin ring, or a strong one when
// it is the colour picked. The ring grows or thins as the pick moves.
class SwatchDot : public Gtk::Widget {
public:
    // The mark starts at 0, a thin ring, and each step of its animation asks for a redraw through
    // the callback.
    explicit SwatchDot(std::string hex)
        : Glib::ObjectBase("VimekWelcomeSwatch")
        , m_hex(std::move(hex))
        , m_mark(*this, 0, [this] { queue_draw(); })
    {
        set_size_request(30, 30);
    }

    // Does nothing when the state stays the same. The page calls this on every dot at each tour
    // change, and without the check an unrelated change would start the animations over.
    void setMarked(bool marked, Curve curve)
    {
        if (marked != m_marked) {
            m_marked = marked;
            m_mark.animateTo(marked ? 1 : 0, curve);
        }
    }

protected:
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override
    {
        auto cr = snapshot->append_cairo(Gdk::Rectangle(0, 0, 30, 30));
        RGB c = RGB::parseHex(m_hex);
        cr->arc(15, 15, 15, 0, 2 * M_PI);
        cr->set_source_rgb(c.r, c.g, c.b);
        cr->fill();
        // Keeps the ring's width and strength between their two end states even if the animated
        // value runs past 0 or 1.
        const double mark = std::clamp(m_mark.value(), 0.0, 1.0);
        const double ring = 1.0 + 1.5 * mark;
        // The radius shrinks by half the line's width, so the ring's outer edge stays at 15 and it
        // thickens inwards. Unmarked it is 1 wide at radius 14.5; marked it is 2.5 wide at radius
        // 13.75. Neither leaves the 30 by 30 drawing.
        cr->arc(15, 15, 15 - ring / 2, 0, 2 * M_PI);
        cr->set_line_width(ring);
        // The ring stands out from the backdrop behind it: dark on light, light on dark.
        const double ink = schemeOf(*this) == ColorScheme::Dark ? 1 : 0;
        // The opacity follows the same progress as the width: 0.12 unmarked, 0.435 halfway and
        // 0.75 marked.
        cr->set_source_rgba(ink, ink, ink, 0.12 + (0.75 - 0.12) * mark);
        cr->stroke();
    }

private:
    std::string m_hex;
    bool m_marked = false;
    FrameAnimator m_mark;
};

// Turns a fixed table into a control's choices, in the table's order: the first of each pair is
// the value that gets stored, the second the title shown.
template <std::size_t N>
ChoiceOptions<std::string> options(const std::array<std::pair<const char*, const char*>, N>& table)
{
    ChoiceOptions<std::string> out;
    for (const auto& [value, title] : table)
        out.options.emplace_back(value, title);
    return out;
}

// The controls work in two ways. A swatch passes its colour to the tour and is marked from the
// tour's answer, while the others are bound straight to their stored settings and need no code
// here to follow them.
class LookPage : public Gtk::Box {
public:
    explicit LookPage(WelcomePageContext& context)
        : Gtk::Box(Gtk::Orientation::VERTICAL, 16)
        , m_context(context)
    {
        Settings& settings = context.settings;
        append(*welcomeTitle("Make it yours."));
        append(*welcomeLead("The window takes your space's colour. Change any of this later in Settings › Look."));

        auto* swatches = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 9);
        for (const char* hex : welcomeSwatches) {
            auto* button = Gtk::make_managed<Gtk::Button>();
            setPressStyle(*button);
            // A colour picked with the pointer leaves the keyboard where it was, so Return
            // still steps the tour on instead of picking the same colour again.
            button->set_focus_on_click(false);
            auto* dot = Gtk::make_managed<SwatchDot>(hex);
            button->set_child(*dot);
            setAccessibleLabel(*button, std::string("Colour ") + hex);
            // The handler owns its copy of the colour as a string, ready to hand to the tour.
            button->signal_clicked().connect([this, hex = std::string(hex)] { m_context.tour.pickColor(hex); });
            swatches->append(*button);
            m_dots.emplace_back(hex, dot);
        }
        append(*swatches);
        // Needs m_dots filled, so it comes after the loop. The first marking jumps into place;
        // only later changes, through the connection below, are animated.
        markSwatch(Curve::instant());
        m_changed = context.tour.changed().connect([this] { markSwatch(swatchCurve); });

        // The last argument is what the control shows while nothing is stored under the key;
        // building the page does not store it.
        auto* layout = Gtk::make_managed<Segmented<std::string>>(stringSetting(settings, "layout", "side"),
            options(welcomeLayouts));
        setAccessibleLabel(*layout, "Tab layout");
        append(*layout);
        auto* material = Gtk::make_managed<Segmented<std::string>>(stringSetting(settings, "material", "solid"),
            options(welcomeMaterials));
        setAccessibleLabel(*material, "Window material");
        append(*material);
        append(*Gtk::make_managed<VimekSwitch>("Favicons as letters", boolSetting(settings, "letters", false),
            SwitchLayout::Fill));
        append(*Gtk::make_managed<VimekSwitch>("Hide the column until the pointer reaches the edge",
            boolSetting(settings, "autoHideColumn", false), SwitchLayout::Fill));

        auto* search = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        auto* caption = Gtk::make_managed<Gtk::Label>("Search with");
        caption->add_css_class("vimek-welcome-search");
        caption->set_hexpand(true);
        caption->set_xalign(0);
        search->append(*caption);
        ChoiceOptions<std::string> engines;
        // The engine's id is what gets stored and its name is what the list shows, so a changed
        // name leaves the stored choice valid.
        for (const auto& engine : Engine::all())
            engines.options.emplace_back(engine.id, engine.name);
        auto* engine = Gtk::make_managed<Choice<std::string>>(stringSetting(settings, "engine", "duckduckgo"), engines);
        engine->set_size_request(170, -1);
        setAccessibleLabel(*engine, "Search with");
        search->append(*engine);
        append(*search);
    }

private:
    // Compares the colours as plain text, so "#AABBCC" and "#aabbcc" would count as different. A
    // tour colour that matches no swatch leaves every dot unmarked.
    void markSwatch(Curve curve)
    {
        for (auto& [hex, dot] : m_dots)
            dot->setMarked(hex == m_context.tour.color(), curve);
    }

    WelcomePageContext& m_context;
    // Each swatch's colour beside its dot. The dots belong to their buttons inside this page, so
    // the pointers hold as long as those buttons stay in place.
    std::vector<std::pair<std::string, SwatchDot*>> m_dots;
    OwnedConnection m_changed;
};

} // namespace

Gtk::Box* makeLookPage(WelcomePageContext& context) { return Gtk::make_managed<LookPage>(context); }

} // namespace vimek::gtk
