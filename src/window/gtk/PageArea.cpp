#include "window/gtk/PageArea.h"

#include "library/Bookmarks.h"
#include "library/History.h"
#include "model/Browser.h"

namespace vimek::gtk {

namespace {

Bookmarks& bookmarksOf(const WindowContext& context)
{
    return context.bookmarks ? *context.bookmarks : Bookmarks::shared();
}

History& historyOf(const WindowContext& context) { return context.history ? *context.history : History::shared(); }

} // namespace

PageArea::PageArea(Browser& browser, const WindowContext& context)
    : m_browser(browser)
    , m_context(context)
    , m_column(Gtk::Orientation::VERTICAL, 0)
    , m_bar(browser, bookmarksOf(context), context.settingsPanes)
    , m_card(browser, context)
    , m_makeInternalPage(context.internalPage)
    , m_zones(browser)
{
    set_hexpand(true);
    set_vexpand(true);
    m_stack.set_hexpand(true);
    m_stack.set_vexpand(true);
    m_stack.set_transition_type(Gtk::StackTransitionType::CROSSFADE);
    m_stack.set_transition_duration(150);
    m_stack.add(m_card, "card");
    m_internal.set_hexpand(true);
    m_internal.set_vexpand(true);
    m_stack.add(m_internal, "internal");
    m_column.append(m_bar);
    m_column.append(m_stack);
    set_child(m_column);
    add_overlay(m_zones);
    m_changed = m_browser.signalChanged().connect([this] { update(); });
    update();
}

PageArea::~PageArea() { m_changed.disconnect(); }

SplitPanes& PageArea::split()
{
    if (!m_split) {
        m_split = std::make_unique<SplitPanes>(m_browser, m_context);
        m_split->set_visible(false);
        m_stack.add(*m_split, "split");
    }
    return *m_split;
}

StartView& PageArea::startPage()
{
    if (!m_start) {
        m_start = std::make_unique<StartView>(
            m_browser, bookmarksOf(m_context), historyOf(m_context), m_context.start, m_context.settingsPanes);
        m_start->set_visible(false);
        m_stack.add(*m_start, "start");
    }
    return *m_start;
}

void PageArea::update()
{
    Tab* current = m_browser.activeTab();
    // A tab's page lives in one card at a time: the card that stops showing it lets it go
    // first, so the one that shows it next adopts it without reloading.
    if (m_browser.isShowingSplit()) {
        Tab* left = m_browser.tab(m_browser.split()[0]);
        Tab* right = m_browser.tab(m_browser.split()[1]);
        m_card.show(nullptr);
        SplitPanes& split = this->split();
        split.show(left, right);
        split.left().card().setFocused(left == current);
        split.right().card().setFocused(right == current);
        showOnly(updateInternalPage() ? static_cast<Gtk::Widget&>(m_internal) : split);
        return;
    }
    if (m_split)
        m_split->show(nullptr, nullptr);
    m_card.show(current);
    if (updateInternalPage()) {
        showOnly(m_internal);
        return;
    }
    showOnly(current ? static_cast<Gtk::Widget&>(m_card) : startPage());
    // The start page lists the window's favorites and pins and names its space.
    if (!current)
        m_start->refresh();
}

bool PageArea::updateInternalPage()
{
    const auto& page = m_browser.page();
    if (page == m_internalShown)
        return m_internal.get_first_child() != nullptr;
    m_internalShown = page;
    // Another value is another page: the old one goes with its own state.
    while (auto* child = m_internal.get_first_child())
        m_internal.remove(*child);
    if (page && m_makeInternalPage)
        if (auto* widget = m_makeInternalPage(m_browser, *page))
            m_internal.append(*widget);
    return m_internal.get_first_child() != nullptr;
}

void PageArea::showOnly(Gtk::Widget& shown)
{
    // The split and the start page are hidden while not shown, or screen readers would
    // still find the divider, close buttons and rows. The single card stays visible, so
    // that a page given the keyboard before the stack switches to it keeps it.
    if (m_split)
        m_split->set_visible(&shown == m_split.get());
    if (m_start)
        m_start->set_visible(&shown == m_start.get());
    m_stack.set_visible_child(shown);
}

} // namespace vimek::gtk
