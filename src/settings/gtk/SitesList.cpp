#include "settings/gtk/SitesList.h"

#include "settings/gtk/WidthLimit.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/Theme.h"
#include "ui/gtk/TooltipText.h"
#include "ui/gtk/VimekButton.h"
#include "ui/gtk/WidthFirst.h"

#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/listitem.h>
#include <gtkmm/noselection.h>
#include <gtkmm/separator.h>

#include <algorithm>
#include <limits>

namespace vimek::gtk {

namespace sites_rows {

// The page's own frame, as the settings draw it around every other page.
constexpr int pageMaxWidth = 740;
constexpr int pageSideMargin = 44;
constexpr int pageEndMargin = 36;
// The space between two sections, and between a section's heading and its card.
constexpr int sectionSpacing = 22;
constexpr int headingSpacing = 10;
// The card's rows stand this far in from its edges.
constexpr int cardInset = 16;

Gtk::Label* secondary(const std::string& text)
{
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    label->add_css_class("vimek-settings-row-hint");
    label->set_xalign(0);
    return label;
}

Gtk::Widget* heading(const SitesLine& line)
{
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
    box->set_margin_start(2);
    box->set_margin_end(2);
    auto* title = Gtk::make_managed<Gtk::Label>(line.text);
    title->add_css_class("vimek-settings-section-title");
    title->set_xalign(0);
    title->set_wrap(true);
    box->append(*title);
    if (!line.detail.empty()) {
        auto* note = Gtk::make_managed<Gtk::Label>(line.detail);
        note->add_css_class("vimek-settings-section-note");
        note->set_xalign(0);
        note->set_wrap(true);
        box->append(*note);
    }
    auto* holder = Gtk::make_managed<WidthFirst>(*box);
    holder->set_margin_top(sectionSpacing);
    holder->set_margin_bottom(headingSpacing);
    return holder;
}

// A stretch of a card: the card's surface, with its rounded top where the card opens and
// its rounded bottom where it closes.
Gtk::Widget* cardPiece(const SitesLine& line, Gtk::Widget& content)
{
    auto* piece = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    piece->add_css_class("vimek-settings-card-piece");
    if (line.opensCard)
        piece->add_css_class("vimek-card-top");
    if (line.closesCard)
        piece->add_css_class("vimek-card-bottom");
    piece->set_overflow(Gtk::Overflow::HIDDEN);
    content.set_margin_start(cardInset);
    content.set_margin_end(cardInset);
    // The card's edge adds to the room the piece keeps round itself: a card of one empty
    // text keeps the text's own margins inside its edges, not only the edge's.
    if (line.opensCard)
        content.set_margin_top(content.get_margin_top() + 2);
    if (line.closesCard)
        content.set_margin_bottom(content.get_margin_bottom() + 2);
    piece->append(content);
    return piece;
}

} // namespace sites_rows

class SitesList::Item : public Glib::Object {
public:
    static Glib::RefPtr<Item> create(SitesLine line) { return Glib::make_refptr_for_instance(new Item(std::move(line))); }
    const SitesLine& line() const { return m_line; }

private:
    explicit Item(SitesLine line)
        : m_line(std::move(line))
    {
    }
    SitesLine m_line;
};

SitesList::SitesList(Actions actions)
    : m_actions(std::move(actions))
    , m_store(Gio::ListStore<Item>::create())
    , m_factory(Gtk::SignalListItemFactory::create())
{
    installTheme();
    add_css_class("vimek-settings-lines");
    set_vexpand(true);
    setAccessibleLabel(*this, "Sites");
    // The lines are read, and their buttons pressed; a line itself is never chosen.
    m_factory->signal_setup().connect([](const Glib::RefPtr<Gtk::ListItem>& item) {
        item->set_selectable(false);
        item->set_activatable(false);
    });
    // A row is made for a line as it comes on screen and dropped as it leaves: the lines
    // differ in kind, and a row costs less to make than to keep for every line.
    m_binding = m_factory->signal_bind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto line = std::dynamic_pointer_cast<Item>(item->get_item());
        if (!line)
            return;
        auto* inner = make(line->line());
        const bool first = line->line().startsPage;
        const bool last = line->line().endsPage;
        auto* framed = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
        framed->set_margin_start(sites_rows::pageSideMargin);
        framed->set_margin_end(sites_rows::pageSideMargin);
        if (first) {
            framed->set_margin_top(sites_rows::pageEndMargin);
            // The first section has no section above it to keep its distance from.
            inner->set_margin_top(0);
        }
        if (last)
            framed->set_margin_bottom(sites_rows::pageEndMargin);
        framed->append(*inner);
        item->set_child(*Gtk::make_managed<WidthLimit>(*framed, sites_rows::pageMaxWidth));
        // The toolkit's own holder of the row is what a screen reader meets first: it reads
        // as the line's heading, host or text.
        if (GtkWidget* holder = gtk_widget_get_parent(item->get_child()->gobj())) {
            const std::string& name = line->line().text;
            gtk_accessible_update_property(GTK_ACCESSIBLE(holder), GTK_ACCESSIBLE_PROPERTY_LABEL,
                name.empty() ? line->line().detail.c_str() : name.c_str(), -1);
        }
    });
    m_factory->signal_unbind().connect([](const Glib::RefPtr<Gtk::ListItem>& item) { item->unset_child(); });
    set_factory(m_factory);
    set_model(Gtk::NoSelection::create(m_store));
}

SitesList::~SitesList()
{
    // The toolkit may still tear the list's items down after this object has gone; none is
    // made for a line any more.
    m_binding.disconnect();
}

void SitesList::show(const std::vector<SitesLine>& lines)
{
    m_wanted = lines;
    if (m_fill.starts(m_wanted.size()))
        add_tick_callback([this](const Glib::RefPtr<Gdk::FrameClock>&) { return fillMore(); });
    fill();
}

bool SitesList::fillMore()
{
    const bool more = m_fill.step(m_wanted.size());
    fill();
    return more;
}

void SitesList::fill()
{
    // One splice over the stretch between the common start and the common end: forgetting
    // a site replaces its lines and leaves the others, and the rows on screen, alone.
    const size_t count = std::min(m_wanted.size(), m_fill.limit());
    const std::vector<SitesLine>& lines = m_wanted;
    size_t front = 0;
    while (front < count && front < m_lines.size() && lines[front] == m_lines[front])
        ++front;
    size_t back = 0;
    while (back < count - front && back < m_lines.size() - front
        && lines[count - 1 - back] == m_lines[m_lines.size() - 1 - back])
        ++back;
    if (front == count && front == m_lines.size())
        return;
    std::vector<Glib::RefPtr<Item>> added;
    added.reserve(count - front - back);
    for (size_t i = front; i < count - back; ++i)
        added.push_back(Item::create(lines[i]));
    m_store->splice(static_cast<guint>(front), static_cast<guint>(m_lines.size() - front - back), added);
    m_lines.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count));
}

Gtk::Widget* SitesList::make(const SitesLine& line)
{
    switch (line.kind) {
    case SitesLine::Kind::Heading:
        return sites_rows::heading(line);
    case SitesLine::Kind::Whole: {
        Gtk::Widget* whole = m_actions.whole ? m_actions.whole(line.text) : nullptr;
        return whole ? whole : Gtk::make_managed<Gtk::Box>();
    }
    case SitesLine::Kind::Empty: {
        auto* none = sites_rows::secondary(line.text);
        none->set_margin_top(10);
        none->set_margin_bottom(10);
        return sites_rows::cardPiece(line, *none);
    }
    case SitesLine::Kind::HiddenSite:
        return hiddenSite(line);
    case SitesLine::Kind::Zoom:
        return sites_rows::cardPiece(line, *Gtk::make_managed<Row>(line.text, std::nullopt, *sites_rows::secondary(line.detail)));
    }
    return Gtk::make_managed<Gtk::Box>();
}

Gtk::Widget* SitesList::hiddenSite(const SitesLine& line)
{
    auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    auto* block = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
    block->set_margin_top(8);
    block->set_margin_bottom(8);
    auto* head = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    auto* host = Gtk::make_managed<Gtk::Label>(line.text);
    host->add_css_class("vimek-settings-row-title");
    host->set_xalign(0);
    host->set_hexpand(true);
    head->append(*host);
    auto* forget = Gtk::make_managed<VimekButton>("Forget");
    setAccessibleLabel(*forget, "Forget " + line.text);
    forget->signal_clicked().connect([this, h = line.text] {
        if (m_actions.forget)
            m_actions.forget(h);
    });
    head->append(*forget);
    block->append(*head);
    for (const auto& selector : line.selectors) {
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
        auto* text = sites_rows::secondary(selector);
        text->add_css_class("monospace");
        text->set_ellipsize(Pango::EllipsizeMode::MIDDLE);
        text->set_hexpand(true);
        row->append(*text);
        auto* again = Gtk::make_managed<Gtk::Button>();
        again->set_icon_name(iconNameForSymbol("xmark.circle"));
        again->set_has_frame(false);
        // Given its text when it shows: the toolkit's own setter asks the X server where the
        // pointer is, once for every selector of every site on screen.
        setTooltip(*again, "Show it again");
        setAccessibleLabel(*again, "Show " + selector + " again on " + line.text);
        again->signal_clicked().connect([this, h = line.text, selector] {
            if (m_actions.showAgain)
                m_actions.showAgain(h, selector);
        });
        row->append(*again);
        block->append(*row);
    }
    content->append(*block);
    // Every block, the last too, is followed by a divider.
    content->append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
    return sites_rows::cardPiece(line, *content);
}

} // namespace vimek::gtk
