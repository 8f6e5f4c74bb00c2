#include "window/gtk/PillTools.h"

#include "model/Browser.h"
#include "window/PillTools.h"

namespace vimek::gtk {

PillTools::PillTools(Browser& browser)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 0)
    , m_browser(browser)
    , m_backToPinned("arrow.uturn.backward", "Back to the pinned page", [this] {
        if (Tab* tab = m_browser.activeTab())
            m_browser.backToPinnedPage(*tab);
    }, 10)
    , m_copyLink("link", copyLinkHelp, [this] { m_browser.copyLink(); }, 10)
    , m_readingMode("doc.plaintext", readingModeHelp, [this] { m_browser.toggleReadingMode(); }, 11)
    , m_siteSlot(Gtk::Orientation::HORIZONTAL, 0)
{
    add_css_class("vimek-pill-tools");
    set_valign(Gtk::Align::CENTER);
    for (Gtk::Widget* w : {static_cast<Gtk::Widget*>(&m_backToPinned), static_cast<Gtk::Widget*>(&m_copyLink),
             static_cast<Gtk::Widget*>(&m_readingMode), static_cast<Gtk::Widget*>(&m_siteSlot)})
        append(*w);
    update(false);
}

void PillTools::update(bool hover)
{
    Tab* tab = m_browser.activeTab();
    PillToolFacts facts = pillToolFacts(tab, hover);
    PillToolsShown shown = pillToolsShown(facts);
    m_backToPinned.set_visible(shown.backToPinned);
    if (shown.backToPinned)
        m_backToPinned.setSymbol("arrow.uturn.backward", backToPinnedHelp(*tab));
    m_copyLink.set_visible(shown.copyLink);
    m_readingMode.set_visible(shown.readingMode);
    m_readingMode.setSymbol(facts.reading ? "text.alignleft" : "doc.plaintext", readingModeHelp);
}

} // namespace vimek::gtk
