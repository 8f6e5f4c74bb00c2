#include "settings/welcome/gtk/WelcomeView.h"

#include "model/RGB.h"
#include "platform/Settings.h"
#include "settings/welcome/WelcomeLook.h"
#include "settings/welcome/WelcomeMotion.h"
#include "settings/welcome/gtk/WelcomeParts.h"
#include "settings/welcome/gtk/WelcomePreview.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/Theme.h"
#include "ui/gtk/VimekButton.h"

#include <gdkmm/frameclock.h>
#include <pango/pangocairo.h>
#include <glibmm/main.h>
#include <algorithm>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/overlay.h>
#include <gtkmm/snapshot.h>

namespace vimek::gtk {

namespace {

// The stored settings the miniature window shows.
constexpr const char* previewKeys[] = {"layout", "letters", "material"};

// A step's name in the strip, as wide as it reads when current: the current step's name is
// bolder, and the strip and the column keep their width whichever step is current.
class StepName : public Gtk::Label {
public:
    explicit StepName(const char* text)
        : Gtk::Label(text)
    {
    }

protected:
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override
    {
        Gtk::Label::measure_vfunc(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
        if (orientation != Gtk::Orientation::HORIZONTAL)
            return;
        const int bold = boldWidth();
        minimum = std::max(minimum, bold);
        natural = std::max(natural, bold);
    }

private:
    // The name's width in the current step's weight, laid out once for the font it is drawn
    // in: the toolkit asks a name its width several times for one frame.
    int boldWidth() const
    {
        auto context = const_cast<StepName*>(this)->get_pango_context();
        const Pango::FontDescription font = context->get_font_description();
        const double resolution = pango_cairo_context_get_resolution(context->gobj());
        if (m_boldWidth && m_boldFont == font && m_boldResolution == resolution)
            return *m_boldWidth;
        auto layout = const_cast<StepName*>(this)->create_pango_layout(get_text());
        Pango::AttrList attributes;
        auto weight = Pango::Attribute::create_attr_weight(currentWeight);
        attributes.insert(weight);
        layout->set_attributes(attributes);
        int width = 0;
        int height = 0;
        layout->get_size(width, height);
        m_boldWidth = PANGO_PIXELS_CEIL(width);
        m_boldFont = font;
        m_boldResolution = resolution;
        return *m_boldWidth;
    }

    // The weight the stylesheet gives the current step's name.
    static constexpr Pango::Weight currentWeight = Pango::Weight::SEMIBOLD;
    mutable std::optional<int> m_boldWidth;
    mutable Pango::FontDescription m_boldFont;
    mutable double m_boldResolution = 0;
};

} // namespace

WelcomeView::WelcomeView(Settings& settings, WelcomeHooks hooks)
    : Glib::ObjectBase("VimekWelcomeView")
    , Gtk::Box(Gtk::Orientation::HORIZONTAL, 0)
    , m_settings(settings)
    , m_hooks(std::move(hooks))
    , m_tour(settings, m_hooks.tour)
    , m_switches(settings, m_hooks.agentServer)
    , m_context{settings, m_tour, m_switches, m_hooks, m_sizeOnDisk, m_sizeMeasured, {}}
    , m_backShown(*this, 0, [this] { m_back.set_opacity(m_backShown.value()); })
    , m_skipShown(*this, 1, [this] { m_skip.set_opacity(m_skipShown.value()); })
    , m_glowFrom(RGB::parseHex(m_tour.color()))
    , m_glowTo(m_glowFrom)
    , m_glowProgress(*this, 1, [this] { queue_draw(); })
{
    installWelcomeStyles();
    add_css_class("vimek-welcome");
    set_hexpand(true);
    set_vexpand(true);
    setAccessibleLabel(*this, "Welcome to Vimek");
    m_context.recheckDefaultLater = [this] {
        m_recheck = Glib::signal_timeout().connect(
            [this] {
                m_tour.recheckDefault();
                return false;
            },
            defaultRecheckMs);
    };

    m_column.set_size_request(440 - 64 - 40, -1);
    m_column.set_margin_start(64);
    m_column.set_margin_end(40);
    m_column.set_hexpand(false);
    m_columnHolder.set_hexpand(false);

    m_strip.set_margin_top(54);
    for (std::size_t i = 0; i < welcomeSteps.size(); ++i) {
        if (i > 0) {
            auto* dot = Gtk::make_managed<Gtk::Label>("·");
            dot->add_css_class("vimek-welcome-dot");
            hideFromAccessibility(*dot);
            m_strip.append(*dot);
        }
        auto* step = Gtk::make_managed<Gtk::Button>();
        step->set_child(*Gtk::make_managed<StepName>(welcomeSteps[i]));
        setAccessibleLabel(*step, welcomeSteps[i]);
        setPressStyle(*step);
        step->add_css_class("vimek-welcome-step");
        step->set_focus_on_click(false);
        step->signal_clicked().connect([this, i] { m_tour.goTo(i); });
        m_strip.append(*step);
        m_steps.push_back(step);
    }
    m_column.append(m_strip);

    auto spacer = [] {
        auto* space = Gtk::make_managed<Gtk::Box>();
        space->set_size_request(-1, 24);
        space->set_vexpand(true);
        return space;
    };
    m_column.append(*spacer());
    m_column.append(m_pages);
    m_column.append(*spacer());

    m_buttons.set_margin_bottom(44);
    m_primary.add_css_class("vimek-welcome-primary");
    m_primary.add_css_class("vimek-chromeless");
    m_primary.signal_clicked().connect([this] { m_tour.advance(); });
    m_buttons.append(m_primary);
    m_back.set_label("Back");
    setPressStyle(m_back);
    m_back.add_css_class("vimek-welcome-back");
    m_back.signal_clicked().connect([this] { m_tour.back(); });
    m_buttons.append(m_back);
    m_skip.set_label("Skip Setup");
    // At the far end of the row, whichever buttons stand before it.
    m_skip.set_hexpand(true);
    m_skip.set_halign(Gtk::Align::END);
    setPressStyle(m_skip);
    m_skip.add_css_class("vimek-welcome-skip");
    m_skip.signal_clicked().connect([this] { m_tour.finish(); });
    m_buttons.append(m_skip);
    m_column.append(m_buttons);
    append(m_columnHolder);

    m_preview = Gtk::make_managed<WelcomePreview>(WelcomePreview::tourSites());
    m_preview->set_margin_top(56);
    m_preview->set_margin_bottom(56);
    m_preview->set_margin_end(56);
    hideFromAccessibility(*m_preview);
    append(*m_preview);

    // Return presses the primary button wherever no other control takes it: on a label, a
    // switch or the page itself. A focused button (Skip Setup, Bring Over, a step name)
    // answers Return itself, as GTK's buttons do, and the key never reaches this handler,
    // which listens only after the focused control had its turn.
    auto keys = Gtk::EventControllerKey::create();
    keys->set_propagation_phase(Gtk::PropagationPhase::BUBBLE);
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) {
            const auto modifiers = state & (Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::ALT_MASK
                                               | Gdk::ModifierType::SHIFT_MASK | Gdk::ModifierType::SUPER_MASK);
            if ((key != GDK_KEY_Return && key != GDK_KEY_KP_Enter) || modifiers != Gdk::ModifierType {})
                return false;
            m_tour.advance();
            return true;
        },
        false);
    add_controller(keys);

    m_changed = m_tour.changed().connect([this] { update(); });
    // A page made ahead reads the settings and the tour as they were: any change to either,
    // other than the move to its step, has it made again.
    m_anySettingChanged = m_settings.anyChanged().connect([this](const std::string&) {
        dropAhead();
        buildAheadLater();
    });
    for (const char* key : previewKeys)
        m_settingsChanged.emplace_back(m_settings.changed(key).connect([this] { update(); }));
    update();

    if (m_hooks.measureSize) {
        std::weak_ptr<bool> alive = m_alive;
        m_hooks.measureSize([this, alive](double mb) {
            if (alive.expired())
                return;
            m_sizeOnDisk = mb;
            m_sizeMeasured.emit();
        });
    }
    signal_map().connect([this] { focusPrimaryAfterFirstFrame(); });
}

void WelcomeView::focusPrimaryAfterFirstFrame()
{
    // Giving a button the keyboard makes a screen reader's objects for it and all that holds
    // it, which is no part of the picture: the primary button takes the keyboard once the
    // tour's first frame is painted (the window paints before this handler runs), a frame
    // later than it could, rather than holding that frame back.
    auto clock = get_frame_clock();
    if (!clock) {
        m_primary.grab_focus();
        return;
    }
    m_firstPainted = clock->signal_paint().connect([this] {
        m_firstPainted = sigc::connection();
        m_focusPrimary = Glib::signal_idle().connect([this] {
            if (get_mapped() && !m_primary.has_focus())
                m_primary.grab_focus();
            return false;
        });
    });
}

WelcomeView::~WelcomeView()
{
    *m_alive = false;
    dropAhead();
}

void WelcomeView::buildAheadLater()
{
    const std::size_t next = m_shownStep + 1;
    if (m_shownStep == SIZE_MAX || next >= welcomeSteps.size() || m_aheadStep == next)
        return;
    // After the longest of the tour's motions, the backdrop's change of colour, so that the
    // page is made while nothing moves.
    const auto delay = static_cast<unsigned>(backdropCurve.response * 1000) + 50;
    m_buildAhead = Glib::signal_timeout().connect(
        [this, next] {
            if (m_shownStep + 1 == next && m_aheadStep != next) {
                dropAhead();
                m_ahead = makeWelcomePage(next, m_context);
                // Held, not shown: the page is the view's until a step takes it.
                g_object_ref_sink(m_ahead->gobj());
                m_aheadStep = next;
            }
            return false;
        },
        delay);
}

void WelcomeView::dropAhead()
{
    if (m_ahead)
        g_object_unref(m_ahead->gobj());
    m_ahead = nullptr;
    m_aheadStep = SIZE_MAX;
}

Gtk::Widget* WelcomeView::takeAhead(std::size_t step)
{
    if (!m_ahead || m_aheadStep != step) {
        dropAhead();
        return nullptr;
    }
    Gtk::Widget* page = m_ahead;
    m_ahead = nullptr;
    m_aheadStep = SIZE_MAX;
    return page;
}

void WelcomeView::update()
{
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        if (i == std::min(m_tour.page(), WelcomeTour::lastPage))
            m_steps[i]->add_css_class("vimek-current");
        else
            m_steps[i]->remove_css_class("vimek-current");
    }
    m_primary.set_label(m_tour.primaryTitle());
    const Curve curve = stepCurve(m_tour.lastMove());
    showButton(m_back, m_backShown, m_tour.showsBack(), curve);
    showButton(m_skip, m_skipShown, m_tour.showsSkip(), curve);
    m_preview->setColor(m_tour.color());
    m_preview->setLayout(m_settings.stringValue("layout", "side"));
    m_preview->setLetters(m_settings.boolValue("letters", false));
    m_preview->setMaterial(m_settings.stringValue("material", "solid"));
    if (m_tour.color() != m_drawnColor) {
        m_glowTo = RGB::parseHex(m_tour.color());
        m_drawnColor = m_tour.color();
        if (get_mapped()) {
            m_glowFrom = mixColors(m_glowFrom, m_glowTo, std::clamp(m_glowProgress.value(), 0.0, 1.0));
            m_glowProgress.jumpTo(0);
            m_glowProgress.animateTo(1, backdropCurve);
        } else {
            // Nothing was on screen to move from: the backdrop is simply in its colour.
            m_glowFrom = m_glowTo;
            m_glowProgress.jumpTo(1);
        }
        queue_draw();
    }
    showStep();
}

void WelcomeView::showButton(Gtk::Button& button, FrameAnimator& shown, bool visible, Curve curve)
{
    // A button that goes is gone at once, so neither Return nor a screen reader finds it
    // while it would fade.
    if (!visible) {
        button.set_visible(false);
        shown.jumpTo(0);
        return;
    }
    if (button.get_visible() && shown.target() == 1)
        return;
    button.set_visible(true);
    // A tour not yet on screen shows the button as it will stand, without a fade no one
    // would see begin.
    if (!get_mapped())
        shown.jumpTo(1);
    else
        shown.animateTo(1, curve);
}

void WelcomeView::root_vfunc()
{
    Gtk::Box::root_vfunc();
    showStep();
}

void WelcomeView::showStep()
{
    // Only the page of the step the tour opens on is made: until the tour is in a window,
    // a move to another step (a window that opens the tour on a later one) has no page to
    // replace, and the page of the step it left would be made for nothing, as part of the
    // first frame.
    if (!get_root())
        return;
    if (m_tour.page() == m_shownStep) {
        // The tour changed on this step (a colour, a mode, an import): a page made ahead
        // from the state before is made again.
        dropAhead();
        buildAheadLater();
        return;
    }
    m_shownStep = m_tour.page();
    // The strip's names change colour at the pace of the pages.
    static constexpr std::pair<StepMove, const char*> paces[] = {
        {StepMove::Forward, "vimek-step-forward"}, {StepMove::Back, "vimek-step-back"}, {StepMove::Jump, "vimek-step-jump"}};
    for (const auto& [move, name] : paces) {
        if (move == m_tour.lastMove())
            add_css_class(name);
        else
            remove_css_class(name);
    }
    if (Gtk::Widget* ahead = takeAhead(m_shownStep)) {
        m_pages.show(*ahead, stepCurve(m_tour.lastMove()));
        g_object_unref(ahead->gobj());
    } else {
        m_pages.show(*makeWelcomePage(m_shownStep, m_context), stepCurve(m_tour.lastMove()));
    }
    buildAheadLater();
    // The focus stays with the primary button, so Return keeps stepping.
    if (m_primary.get_mapped() && !m_primary.has_focus() && m_steps.size() > m_shownStep)
        m_primary.grab_focus();
}

void WelcomeView::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot)
{
    const int width = get_width();
    const int height = get_height();
    // The window's own background under a veil of white (or black in the dark scheme),
    // then the space colour glowing from two corners.
    const bool dark = schemeOf(*this) == ColorScheme::Dark;
    const float ground = dark ? 0.16f * 0.38f : 0.93f * 0.38f + 0.62f;
    const RGB c = mixColors(m_glowFrom, m_glowTo, std::clamp(m_glowProgress.value(), 0.0, 1.0));
    const WelcomeBackdrop::Glow top{0, 0, 720, dark ? 0.3f : 0.9f};
    const WelcomeBackdrop::Glow bottom{static_cast<float>(width), static_cast<float>(height), 620, dark ? 0.18f : 0.55f};
    // The miniature window's solid body hides the backdrop behind it.
    const Gdk::Rectangle area = m_preview->coveredArea();
    GdkRectangle covered = *area.gobj();
    graphene_point_t corner = GRAPHENE_POINT_INIT(static_cast<float>(covered.x), static_cast<float>(covered.y));
    graphene_point_t at = corner;
    if (covered.width > 0
        && gtk_widget_compute_point(GTK_WIDGET(m_preview->gobj()), GTK_WIDGET(gobj()), &corner, &at)) {
        covered.x = static_cast<int>(std::lround(at.x));
        covered.y = static_cast<int>(std::lround(at.y));
    } else {
        covered.width = covered.height = 0;
    }
    m_backdrop.append(snapshot->gobj(), width, height, ground, top, bottom, c, covered.width > 0 ? &covered : nullptr);
    Gtk::Box::snapshot_vfunc(snapshot);
}

} // namespace vimek::gtk
