/*
 * Builds a row of icon buttons acting on the browser's active tab. Clicks call straight into the
 * browser, except on the star, which runs the callback given to setBookmarks(). update() works out
 * afresh which of the first four buttons show, and with what icon, from the active tab, the
 * pointer state and the bookmarks. The site's button sits in its own slot and is left alone by
 * update().
 */
#include "window/gtk/PillTools.h"

#include "library/Bookmarks.h"
#include "model/Browser.h"
#include "window/PillTools.h"

namespace vimek::gtk {

PillTools::PillTools(Browser& browser)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 0)
    , m_browser(browser)
    , m_backToPinned("arrow.uturn.backward", "Back to the pinned page", [this] {
        // Asked for at click time, since the active tab may have changed or gone since the button
        // was made.
        if (Tab* tab = m_browser.activeTab())
            m_browser.backToPinnedPage(*tab);
    }, 10)
    , m_copyLink("link", copyLinkHelp, [this] { m_browser.copyLink(); }, 10)
    , m_readingMode("doc.plaintext", readingModeHelp, [this] { m_browser.toggleReadingMode(); }, 11)
    , m_bookmark("star", bookmarkHelp, [this] {
        // Empty until setBookmarks() has run, and calling an empty std::function throws.
        if (m_toggleBookmark)
            m_toggleBookmark();
    }, 11)
    , m_siteSlot(Gtk::Orientation::HORIZONTAL, 0)
    , m_siteSettings("slider.horizontal.3", "Settings for this site",
          [this] { m_browser.setSitePanel(!m_browser.sitePanel()); }, 11)
{
    add_css_class("vimek-pill-tools");
    set_valign(Gtk::Align::CENTER);
    for (Gtk::Widget* w : {static_cast<Gtk::Widget*>(&m_backToPinned), static_cast<Gtk::Widget*>(&m_copyLink),
             static_cast<Gtk::Widget*>(&m_readingMode), static_cast<Gtk::Widget*>(&m_bookmark),
             static_cast<Gtk::Widget*>(&m_siteSlot)})
        append(*w);
    // Unlike the tools before it, the site's button shows at rest too: it is the way to the
    // site's settings without typing a command.
    m_siteSlot.append(m_siteSettings);
    update(false);
}

// The slot is a plain lambda holding this, so nothing else would cut it off if the bookmarks
// outlived the row.
PillTools::~PillTools() { m_bookmarksChanged.disconnect(); }

void PillTools::setBookmarks(Bookmarks& bookmarks, std::function<void()> toggle)
{
    m_bookmarks = &bookmarks;
    m_toggleBookmark = std::move(toggle);
    // A bookmark added or deleted anywhere (the bar, the settings, another window) turns
    // the star on or off.
    m_bookmarksChanged.disconnect();
    m_bookmarksChanged = bookmarks.itemsChanged().connect([this] { update(m_hover); });
    update(m_hover);
}

void PillTools::update(bool hover)
{
    // Kept because a bookmark change carries no pointer state and must redraw with the last one.
    m_hover = hover;
    Tab* tab = m_browser.activeTab();
    PillToolFacts facts = pillToolFacts(tab, hover);
    PillToolFeatures features;
    // The star needs both the bookmarks to look in and the callback to run. With no tab or an
    // empty address, the lookup below is skipped.
    features.bookmarks = m_bookmarks && m_toggleBookmark;
    if (features.bookmarks && tab && !tab->record().url.empty())
        facts.bookmarked = m_bookmarks->bookmarkForURL(tab->record().url).has_value();
    PillToolsShown shown = pillToolsShown(facts, features);
    m_backToPinned.set_visible(shown.backToPinned);
    if (shown.backToPinned)
        m_backToPinned.setSymbol("arrow.uturn.backward", backToPinnedHelp(*tab));
    m_copyLink.set_visible(shown.copyLink);
    m_readingMode.set_visible(shown.readingMode);
    m_readingMode.setSymbol(facts.reading ? "text.alignleft" : "doc.plaintext", readingModeHelp);
    m_bookmark.set_visible(shown.bookmark);
    m_bookmark.setSymbol(facts.bookmarked ? "star.fill" : "star", facts.bookmarked ? removeBookmarkHelp : bookmarkHelp);
    if (facts.bookmarked)
        m_bookmark.add_css_class("vimek-bookmarked");
    else
        m_bookmark.remove_css_class("vimek-bookmarked");
}

} // namespace vimek::gtk
