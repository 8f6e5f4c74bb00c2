#pragma once

#include "palette/gtk/PaletteOverlay.h"
#include "window/WindowLayout.h"
#include "window/gtk/AddressPill.h"
#include "window/gtk/NavButtons.h"
#include "sitetools/capture/gtk/CaptureCard.h"
#include "sitetools/capture/gtk/CaptureOverlay.h"
#include "window/gtk/FindBar.h"
#include "window/gtk/PageArea.h"
#include "window/gtk/QRSheet.h"
#include "window/gtk/PeekView.h"
#include "window/gtk/SidePanelSlot.h"
#include "window/gtk/ToastView.h"
#include "window/gtk/WelcomeCover.h"

#include <gtkmm/cssprovider.h>
#include <gtkmm/headerbar.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/overlay.h>
#include <gtkmm/revealer.h>
#include <gtkmm/windowcontrols.h>
#include <gtkmm/windowhandle.h>

#include <memory>

namespace vimek {
class Column;
struct WindowSurface;
class Strip;
}

namespace vimek::gtk {

// The content of a browser window: the tinted background; the sidebar column beside the
// page area (or, with the tabs on top, the bar above it); and over everything the palette
// and the toast. The window's navigation buttons and address pill are the root view's:
// they sit in the column's slots in the side layout and in the bar above the page with
// the tabs on top. The arrangement follows the appearance settings in every window at once.
class RootView : public Gtk::Overlay {
public:
    RootView(Browser& browser, const WindowContext& context);
    ~RootView() override;

    PageArea& pageArea() { return m_pageArea; }
    // The find bar, the peek, the palette, the QR sheet and the capture card are made the
    // first time the window shows them (or one is asked for here): a window that never
    // shows them never builds them, and the first window's first page waits for none of them.
    FindBar& findBar();
    PeekView& peek();
    ToastView& toast() { return m_toast; }
    PaletteOverlay& palette();
    QRSheet& qrSheet();
    AddressPill& pill() { return m_pill; }
    NavButtons& navButtons() { return m_nav; }
    Gtk::HeaderBar& header() { return m_header; }
    // The bar above the page with the tabs on top: the desktop's window buttons around
    // the strip, and the menu. It drags the window like the header does.
    Gtk::WindowHandle& topBar() { return m_topBar; }
    // The sidebar column; null while the tabs are on top.
    Column* column() const { return m_column.get(); }
    // The tabs-on-top strip in the bar above the page; null in the side layout.
    Strip* strip() const { return m_strip.get(); }
    const WindowLayout& layout() const { return m_layout; }

    // With the column hidden: whether it is slid out over the page now. The pointer on the
    // window's left edge slides it out; leaving the column slides it back.
    bool columnRevealed() const { return m_revealColumn; }
    void setColumnRevealed(bool on);
    Gtk::Widget& edgeStrip() { return m_edge; }

    // The window background: the private tint, else the active space's colour mixed
    // towards the scheme's base, as "#RRGGBB".
    static std::string tintFor(const Browser& browser, bool dark);
    // The window's background as a style rule: the tint alone, or glass.
    static std::string backgroundCss(const std::string& tint, const WindowSurface& surface);

    // Draws the window background again (the space or the colour scheme changed).
    void updateTint();

private:
    void arrange();
    void placeColumn();
    void takeOut(Gtk::Widget& widget);
    // The panel's slot; the panel itself is made by `make` when it first shows.
    void placeSidePanel(std::function<Gtk::Widget*(Browser&, bool opening)> make);
    void fillSidePanel(bool opening);
    // Makes each part that shows only on the user's asking once the window first shows it.
    void makeShownParts();
    // Where a part made late goes among the window's layers: before the first of `above`
    // that exists, so the layers keep the order they had when all were made with the window.
    void placeLayer(Gtk::Widget& part, std::initializer_list<Gtk::Widget*> above);
    CaptureCard& captureCard();

    Browser& m_browser;
    WindowLayout m_layout;
    NavButtons m_nav;
    AddressPill m_pill;
    Gtk::MenuButton m_menu;
    Gtk::HeaderBar m_header;
    Gtk::Box m_noTitle;
    Gtk::WindowHandle m_topBar;
    Gtk::Box m_topRow{Gtk::Orientation::HORIZONTAL};
    Gtk::WindowControls m_startControls{Gtk::PackType::START};
    Gtk::WindowControls m_endControls{Gtk::PackType::END};
    Gtk::Box m_body{Gtk::Orientation::HORIZONTAL};
    PageSideBox m_pageSide;
    PageArea m_pageArea;
    // The page area with the find bar floating over its top right.
    Gtk::Overlay m_pageOverlay;
    std::unique_ptr<FindBar> m_findBar;
    CaptureOverlay m_captureOverlay;
    std::unique_ptr<CaptureCard> m_captureCard;
    // What the peek's page host needs from the window, kept for the peek's making.
    WindowContext m_context;
    std::unique_ptr<PeekView> m_peek;
    Gtk::Box m_edge;
    Gtk::Revealer m_reveal;
    Gtk::Box m_revealFrame;
    std::unique_ptr<PaletteOverlay> m_palette;
    std::unique_ptr<QRSheet> m_qr;
    ToastView m_toast;
    std::unique_ptr<WelcomeCover> m_welcome;
    Gtk::Revealer m_sidePanel;
    std::function<Gtk::Widget*(Browser&, bool opening)> m_makeSidePanel;
    sigc::connection m_sidePanelChanged;
    sigc::connection m_sidePanelRevealed;
    std::unique_ptr<Column> m_column;
    std::unique_ptr<Strip> m_strip;
    bool m_revealColumn = false;
    bool m_arranged = false;
    Glib::RefPtr<Gtk::CssProvider> m_tint;
    std::string m_tintText;
    sigc::connection m_changed;
    sigc::connection m_partsWanted;
    std::vector<sigc::connection> m_settingsChanged;
};

} // namespace vimek::gtk
