#include "window/gtk/RootView.h"

#include "library/Bookmarks.h"
#include "model/Browser.h"
#include "model/Overlay.h"
#include "model/RGB.h"
#include "palette/PaletteCommands.h"
#include "sidebar/gtk/Column.h"
#include "sidebar/gtk/Strip.h"
#include "ui/NoisePixels.h"
#include "window/gtk/SidePanelSlot.h"
#include "ui/SurfaceLook.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/NoiseTexture.h"
#include "ui/gtk/Theme.h"

#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/root.h>
#include <gtkmm/shortcutcontroller.h>
#include <gtkmm/stylecontext.h>
#include <gtkmm/window.h>

#include <utility>

namespace vimek::gtk {

namespace {

constexpr unsigned revealMilliseconds = 160;
constexpr unsigned hideMilliseconds = 140;

} // namespace

RootView::RootView(Browser& browser, const WindowContext& context)
    : m_browser(browser)
    , m_layout(WindowLayout::fromSettings(browser.settings()))
    , m_nav(browser)
    , m_pill(browser)
    , m_pageArea(browser, context)
    , m_captureOverlay(browser, [this]() -> Gtk::Widget* { return const_cast<Gtk::Widget*>(m_pageArea.card().host().hosted()); })
    , m_context(context)
    , m_toast(browser)
{
    add_css_class("vimek-root");
    m_pill.setSiteTools(context.siteTools);
    if (context.bookmarkPage)
        m_pill.tools().setBookmarks(context.bookmarks ? *context.bookmarks : Bookmarks::shared(),
            [&browser, toggle = context.bookmarkPage] { toggle(browser); });

    // The bar above the page: the window's own buttons at the desktop's chosen end, the
    // menu, and with the tabs on top the navigation buttons and the pill. It is the part of
    // the window that drags it.
    m_menu.set_icon_name("open-menu-symbolic");
    m_menu.set_tooltip_text("Menu");
    // A tooltip is only the button's description; without a name a screen reader says its
    // class name.
    setAccessibleLabel(m_menu, "Main Menu");
    m_menu.set_has_frame(false);
    // The popover, with every item of the program's menu in it, is made when the menu first
    // opens: made with the window, it was a third of the window's construction, while the
    // first page waited for the window's answers.
    if (context.menu)
        m_menu.set_create_popup_func([this, menu = context.menu] {
            if (!m_menu.get_popover())
                m_menu.set_menu_model(menu);
        });
    m_header.pack_end(m_menu);
    m_header.add_css_class("vimek-window-bar");
    // F10 opens the main menu, as it opens the menu of GNOME's own applications.
    auto menuKey = Gtk::ShortcutController::create();
    menuKey->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    menuKey->add_shortcut(Gtk::Shortcut::create(Gtk::KeyvalTrigger::create(GDK_KEY_F10),
        Gtk::CallbackAction::create([this](Gtk::Widget&, const Glib::VariantBase&) {
            if (!m_menu.is_drawable())
                return false;
            m_menu.popup();
            return true;
        })));
    add_controller(menuKey);

    // A header bar gives its title widget only its natural width, so the strip, which must
    // take the whole width, gets a bar of its own with the window buttons around it.
    m_topBar.add_css_class("vimek-window-bar");
    m_topBar.add_css_class("vimek-top-bar");
    m_topRow.append(m_startControls);
    m_topRow.append(m_endControls);
    m_topBar.set_child(m_topRow);
    m_topBar.set_visible(false);

    m_pageSide.set_hexpand(true);
    m_pageSide.append(m_header);
    m_pageSide.append(m_topBar);
    m_pageOverlay.set_child(m_pageArea);
    m_pageOverlay.add_overlay(m_captureOverlay);
    m_pageSide.append(m_pageOverlay);
    m_body.append(m_pageSide);
    if (context.sidePanel)
        placeSidePanel(context.sidePanel);
    set_child(m_body);

    // The hidden column's edge: a strip along the left edge that the pointer touches.
    m_edge.add_css_class("vimek-column-edge");
    m_edge.set_size_request(WindowLayout::edgeStripWidth, -1);
    m_edge.set_halign(Gtk::Align::START);
    m_edge.set_vexpand(true);
    auto edgeMotion = Gtk::EventControllerMotion::create();
    edgeMotion->signal_enter().connect([this](double, double) { setColumnRevealed(true); });
    m_edge.add_controller(edgeMotion);
    add_overlay(m_edge);

    m_revealFrame.add_css_class("vimek-revealed-column");
    m_revealFrame.set_overflow(Gtk::Overflow::HIDDEN);
    auto columnMotion = Gtk::EventControllerMotion::create();
    // Only leaving the column takes it back, so it stays out while the pointer is over it.
    columnMotion->signal_leave().connect([this] { setColumnRevealed(false); });
    m_revealFrame.add_controller(columnMotion);
    m_reveal.set_transition_type(Gtk::RevealerTransitionType::SLIDE_RIGHT);
    m_reveal.set_halign(Gtk::Align::START);
    m_reveal.set_vexpand(true);
    m_reveal.set_child(m_revealFrame);
    add_overlay(m_reveal);

    // The tab commands join the palette once, when the first window is made.
    static bool tabCommandsAdded = false;
    if (!std::exchange(tabCommandsAdded, true))
        paletteCommandProviders().push_back(tabPaletteCommands);
    // The tour covers everything but the toasts, which tell what its imports brought.
    m_welcome = std::make_unique<WelcomeCover>(browser, context.welcomeTour, m_body);
    add_overlay(*m_welcome);
    add_overlay(m_toast);

    m_changed = m_browser.signalChanged().connect([this] { updateTint(); });
    m_partsWanted = m_browser.signalChanged().connect([this] { makeShownParts(); });
    makeShownParts();
    for (const char* key : {"layout", "folded", "autoHideColumn", "columnWidth"})
        m_settingsChanged.push_back(m_browser.settings().changed(key).connect([this] { arrange(); }));
    for (const char* key : {"material", "translucency", "glassGrain"})
        m_settingsChanged.push_back(m_browser.settings().changed(key).connect([this] { updateTint(); }));
    signal_realize().connect([this] { updateTint(); });
    arrange();
    updateTint();
}

void RootView::placeSidePanel(std::function<Gtk::Widget*(Browser&, bool opening)> make)
{
    // A window mostly opens with the panel in: it is made when it first slides out, so
    // the first page does not wait for a panel nobody sees.
    m_makeSidePanel = std::move(make);
    m_sidePanel.set_transition_type(Gtk::RevealerTransitionType::SLIDE_LEFT);
    m_sidePanel.set_transition_duration(200);
    if (m_browser.aiOpen())
        fillSidePanel(false);
    m_sidePanel.set_reveal_child(m_browser.aiOpen());
    m_sidePanel.set_visible(m_browser.aiOpen());
    // Kept so the destructor can end it: taking the window down unmaps the slot mid-slide,
    // and the slide's end must not reach the slot once its wrapper is gone.
    m_sidePanelRevealed = m_sidePanel.property_child_revealed().signal_changed().connect([this] {
        if (!m_sidePanel.get_reveal_child() && !m_sidePanel.get_child_revealed())
            m_sidePanel.set_visible(false);
        // The panel has come or gone: the palette takes its room again.
        if (m_palette)
            m_palette->queue_allocate();
    });
    m_body.append(m_sidePanel);
    m_sidePanelChanged = m_browser.signalChanged().connect([this] {
        const bool open = m_browser.aiOpen();
        if (open == m_sidePanel.get_reveal_child())
            return;
        if (open) {
            fillSidePanel(true);
            m_sidePanel.set_visible(true);
        }
        m_sidePanel.set_reveal_child(open);
    });
}

void RootView::fillSidePanel(bool opening)
{
    if (m_sidePanel.get_child() || !m_makeSidePanel)
        return;
    Gtk::Widget* panel = m_makeSidePanel(m_browser, opening);
    if (!panel)
        return;
    // The panel slides in from the right, 6 points from the window's edges.
    panel->set_margin(WindowLayout::sidePanelMargin);
    panel->set_hexpand(false);
    // The panel keeps its width whatever a row inside it would like, and in a narrow window
    // reaches over the page rather than widening the window.
    m_sidePanel.set_overflow(Gtk::Overflow::VISIBLE);
    m_sidePanel.set_child(*Gtk::make_managed<SidePanelSlot>(*panel, WindowLayout::sidePanelWidth + 2 * WindowLayout::sidePanelMargin,
        WindowLayout::sidePanelLeastWidth + 2 * WindowLayout::sidePanelMargin,
        std::vector<const Gtk::Widget*>{&m_header, &m_topBar}));
}

RootView::~RootView()
{
    m_sidePanelChanged.disconnect();
    m_sidePanelRevealed.disconnect();
    m_changed.disconnect();
    m_partsWanted.disconnect();
    for (auto& c : m_settingsChanged)
        c.disconnect();
}

FindBar& RootView::findBar()
{
    if (!m_findBar) {
        m_findBar = std::make_unique<FindBar>(m_browser);
        // Under the capture's selection, as if it had been there from the start.
        m_findBar->insert_before(m_pageOverlay, m_captureOverlay);
        // Its first look follows the window's state once it is in the window, where it can
        // take the keyboard.
        m_findBar->sync();
    }
    return *m_findBar;
}

PeekView& RootView::peek()
{
    if (!m_peek) {
        m_peek = std::make_unique<PeekView>(m_browser, m_context);
        placeLayer(*m_peek, {m_palette.get(), m_qr.get(), m_captureCard.get()});
        m_peek->update();
    }
    return *m_peek;
}

PaletteOverlay& RootView::palette()
{
    if (!m_palette) {
        m_palette = std::make_unique<PaletteOverlay>(m_browser);
        placeLayer(*m_palette, {m_qr.get(), m_captureCard.get()});
        m_palette->closeOnPressesOutside(*this);
        // The palette stays off the assistant panel, which reaches over the page in a narrow
        // window: the panel itself, not its slot, is what it keeps clear of.
        m_palette->keepClearOf([this]() -> const Gtk::Widget* {
            const auto* slot = m_sidePanel.get_child();
            return slot ? slot->get_first_child() : nullptr;
        });
        m_palette->update();
    }
    return *m_palette;
}

QRSheet& RootView::qrSheet()
{
    if (!m_qr) {
        m_qr = std::make_unique<QRSheet>(m_browser);
        placeLayer(*m_qr, {m_captureCard.get()});
        m_qr->sync();
    }
    return *m_qr;
}

CaptureCard& RootView::captureCard()
{
    if (!m_captureCard) {
        m_captureCard = std::make_unique<CaptureCard>(m_browser);
        placeLayer(*m_captureCard, {});
        m_captureCard->sync();
    }
    return *m_captureCard;
}

void RootView::placeLayer(Gtk::Widget& part, std::initializer_list<Gtk::Widget*> above)
{
    // The tour and the toasts, always there, cover every part made late.
    Gtk::Widget* next = m_welcome.get();
    for (Gtk::Widget* layer : above)
        if (layer) {
            next = layer;
            break;
        }
    part.insert_before(*this, *next);
}

void RootView::makeShownParts()
{
    if (!m_findBar && m_browser.findOpen())
        findBar();
    if (!m_peek && m_browser.peekTab())
        peek();
    if (!m_palette && m_browser.overlay())
        palette();
    if (!m_qr && m_browser.qr())
        qrSheet();
    if (!m_captureCard && m_browser.captureResult())
        captureCard();
}

void RootView::takeOut(Gtk::Widget& widget)
{
    if (!widget.gobj() || !m_header.gobj())
        return;
    Gtk::Widget* parent = widget.get_parent();
    if (!parent)
        return;
    if (m_header.get_title_widget() == &widget)
        gtk_header_bar_set_title_widget(m_header.gobj(), nullptr);
    else if (auto* box = dynamic_cast<Gtk::Box*>(parent))
        // Also the header's own start and end boxes, and the slots of the column and strip.
        box->remove(widget);
    else if (auto* revealer = dynamic_cast<Gtk::Revealer*>(parent))
        revealer->unset_child();
    else if (widget.is_ancestor(m_header))
        m_header.remove(widget);
}

void RootView::arrange()
{
    // The window may be gone while the browser it showed still sends changes (the desktop
    // ends the session): then there is nothing left to update.
    if (!gobj() || !m_header.gobj() || !m_menu.gobj())
        return;
    auto layout = WindowLayout::fromSettings(m_browser.settings());
    if (m_arranged && layout == m_layout)
        return;
    m_arranged = true;
    m_layout = layout;

    takeOut(m_nav);
    takeOut(m_pill);

    if (m_layout.tabs == TabsPlacement::Top) {
        // The strip fills the bar above the page, between the desktop's window buttons
        // (which the bar places itself, so the strip keeps no room for them) and the menu.
        if (m_column) {
            takeOut(*m_column);
            m_column.reset();
        }
        if (!m_strip) {
            m_strip = std::make_unique<Strip>(m_browser);
            m_strip->setButtonRoom(0);
            m_strip->set_hexpand(true);
            m_strip->newTabRequested().connect([this] { m_browser.setOverlay(vimek::Overlay{PaletteMode::NewTab}); });
        }
        m_pill.setForm(AddressPill::Form::Compact);
        m_strip->navigationSlot().append(m_nav);
        m_strip->addressSlot().append(m_pill);
        takeOut(m_menu);
        m_topRow.insert_child_after(*m_strip, m_startControls);
        m_topRow.insert_child_after(m_menu, *m_strip);
        m_header.set_visible(false);
        m_topBar.set_visible(true);
        setColumnRevealed(false);
    } else {
        if (m_strip) {
            takeOut(*m_strip);
            m_strip.reset();
        }
        if (!m_column) {
            m_column = std::make_unique<Column>(m_browser);
            m_column->addressRequested().connect([this] { m_browser.setOverlay(vimek::Overlay{PaletteMode::Address}); });
            m_column->newTabRequested().connect([this] { m_browser.setOverlay(vimek::Overlay{PaletteMode::NewTab}); });
        }
        if (!m_menu.is_ancestor(m_header)) {
            takeOut(m_menu);
            m_header.pack_end(m_menu);
        }
        m_topBar.set_visible(false);
        m_header.set_visible(true);
        m_pill.setForm(AddressPill::Form::Normal);
        m_column->navigationSlot().append(m_nav);
        m_column->addressSlot().append(m_pill);
        // The window title says which window this is; the bar beside the column needs none.
        m_header.set_title_widget(m_noTitle);
    }
    placeColumn();

    m_pageArea.set_margin_start(m_layout.pageMarginStart);
    m_pageArea.set_margin_end(m_layout.pageMarginEnd);
    m_pageArea.set_margin_bottom(m_layout.pageMarginBottom);
    m_edge.set_visible(m_layout.columnAutoHides);
    m_reveal.set_visible(m_layout.columnAutoHides);
    if (!m_layout.columnAutoHides)
        setColumnRevealed(false);
}

void RootView::placeColumn()
{
    // The page side stays where it is, so the page in it is never taken off the screen;
    // only the column moves.
    if (!m_column)
        return;
    takeOut(*m_column);
    m_column->set_size_request(m_layout.columnWidth, -1);
    m_column->set_hexpand(false);
    if (m_layout.columnInRow)
        m_body.prepend(*m_column);
    else
        m_revealFrame.append(*m_column);
}

void RootView::setColumnRevealed(bool on)
{
    if (on && !m_layout.columnAutoHides)
        on = false;
    if (on == m_revealColumn && m_reveal.get_reveal_child() == on)
        return;
    m_revealColumn = on;
    m_reveal.set_transition_duration(on ? revealMilliseconds : hideMilliseconds);
    m_reveal.set_reveal_child(on);
}

std::string RootView::tintFor(const Browser& browser, bool dark)
{
    if (browser.isPrivate())
        return dark ? "#24232B" : "#3A3946";
    return RGB::surfaceTint(browser.activeSpace().color, dark ? RGB::Scheme::Dark : RGB::Scheme::Light).hex();
}

std::string RootView::backgroundCss(const std::string& tint, const WindowSurface& surface)
{
    if (surface.material == Material::Solid)
        return "* { background-color: " + tint + "; background-image: none; }";
    // Glass: the tint over the scheme's base, and the grain over both. The rounded corners
    // of the window come from the style system, as for any background.
    Color tinted = Color::parseHex(tint).value_or(surface.base).opacity(surface.tintOpacity);
    std::string layer = "linear-gradient(" + tinted.css() + ", " + tinted.css() + ")";
    std::string css = "* { background-color: " + surface.base.css() + "; ";
    if (surface.grainOpacity > 0) {
        css += "background-image: " + grainCss(tinted.over(surface.base), surface.grainOpacity) + ", " + layer
            + "; background-size: " + std::to_string(noiseTextureSize) + "px " + std::to_string(noiseTextureSize)
            + "px, auto; background-repeat: repeat, no-repeat; }";
    } else {
        css += "background-image: " + layer + "; }";
    }
    return css;
}

void RootView::updateTint()
{
    // The background covers the whole window, so the tint goes on the window once the view
    // is inside one; the slid-out column carries the same background as an opaque plate.
    auto* window = dynamic_cast<Gtk::Window*>(get_root());
    if (!window)
        return;
    const ColorScheme scheme = schemeOf(*window);
    const Settings& settings = m_browser.settings();
    WindowSurface surface = windowSurface(materialFromSetting(settings.stringValue("material", "solid")),
        settings.doubleValue("translucency", 0.82), settings.boolValue("glassGrain", true), scheme);
    std::string css = backgroundCss(tintFor(m_browser, scheme == ColorScheme::Dark), surface);
    if (!m_tint) {
        m_tint = Gtk::CssProvider::create();
        m_tint->signal_parsing_error().connect([](const Glib::RefPtr<const Gtk::CssSection>&, const Glib::Error& error) {
            g_warning("Window background: %s", error.what());
        });
        window->get_style_context()->add_provider(m_tint, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 2);
        m_revealFrame.get_style_context()->add_provider(m_tint, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 2);
    } else if (css == m_tintText) {
        return;
    }
    m_tintText = css;
    m_tint->load_from_data(css);
}

} // namespace vimek::gtk
