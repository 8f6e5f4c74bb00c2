#include "window/gtk/RootView.h"

#include "model/Browser.h"
#include "model/RGB.h"
#include "ui/gtk/Theme.h"

#include <gtkmm/root.h>
#include <gtkmm/window.h>
#include <gtkmm/stylecontext.h>

namespace vimek::gtk {

RootView::RootView(Browser& browser, const WindowContext& context)
    : m_browser(browser)
    , m_pageArea(browser, context)
    , m_palette(browser)
    , m_toast(browser)
{
    add_css_class("vimek-root");
    m_pageArea.set_margin_start(6);
    m_pageArea.set_margin_end(6);
    m_pageArea.set_margin_bottom(6);
    set_child(m_pageArea);
    add_overlay(m_palette);
    add_overlay(m_toast);
    m_changed = m_browser.signalChanged().connect([this] { updateTint(); });
    signal_realize().connect([this] { updateTint(); });
    updateTint();
}

RootView::~RootView() { m_changed.disconnect(); }

std::string RootView::tintFor(const Browser& browser, bool dark)
{
    if (browser.isPrivate())
        return dark ? "#24232B" : "#3A3946";
    return RGB::surfaceTint(browser.activeSpace().color, dark ? RGB::Scheme::Dark : RGB::Scheme::Light).hex();
}

void RootView::updateTint()
{
    // The background covers the whole window, title bar included, so the tint goes on the
    // window once the view is inside one.
    auto* window = dynamic_cast<Gtk::Window*>(get_root());
    if (!window)
        return;
    std::string tint = tintFor(m_browser, schemeOf(*window) == ColorScheme::Dark);
    if (!m_tint) {
        m_tint = Gtk::CssProvider::create();
        window->get_style_context()->add_provider(m_tint, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 2);
        // The title bar draws its own background; it takes the same tint.
        if (auto* titlebar = window->get_titlebar())
            titlebar->get_style_context()->add_provider(m_tint, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 2);
    } else if (tint == m_tintText) {
        return;
    }
    m_tintText = tint;
    m_tint->load_from_data("* { background-color: " + tint + "; }");
}

} // namespace vimek::gtk
