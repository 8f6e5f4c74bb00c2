#pragma once

#include "ui/FrameFill.h"

#include <giomm/liststore.h>
#include <gtkmm/listview.h>
#include <gtkmm/signallistitemfactory.h>

#include <functional>
#include <string>
#include <vector>

namespace vimek::gtk {

// One line of the Sites page as the list holds it: a section's heading, a section made
// whole by its own maker, or one piece of a section's card (its empty text, a site's
// hidden elements, a site's zoom). Pieces know whether they open or close their card, so
// the card's rounded corners and border are drawn across the pieces the list shows.
struct SitesLine {
    enum class Kind { Heading, Whole, Empty, HiddenSite, Zoom };
    Kind kind = Kind::Heading;
    // The heading's title, the empty text or the site's host.
    std::string text;
    // The heading's note, or the zoom as "125%".
    std::string detail;
    std::vector<std::string> selectors;
    bool opensCard = false;
    bool closesCard = false;
    // The page's first and last lines keep the page's margins above and below them.
    bool startsPage = false;
    bool endsPage = false;

    bool operator==(const SitesLine&) const = default;
};

// The lines of the Sites page in a list view that makes rows only for the lines on screen
// and a few around them: five hundred sites cost what a screenful costs. The list scrolls
// by itself, so the settings show it in their page area as it is. GTK makes rows for two
// hundred items at once, seen or not, so a long page takes a screenful of lines for its
// first frame and the rest over the frames that follow.
class SitesList final : public Gtk::ListView {
public:
    struct Actions {
        // Makes the widget of a line of the kind Whole, by its text.
        std::function<Gtk::Widget*(const std::string&)> whole;
        std::function<void(const std::string& host)> forget;
        std::function<void(const std::string& host, const std::string& selector)> showAgain;
    };

    explicit SitesList(Actions actions);
    ~SitesList() override;

    // Holds exactly these lines. Lines already in place keep their rows; only the stretch
    // that changed is replaced, so the list stays where the user scrolled it.
    void show(const std::vector<SitesLine>& lines);
    const std::vector<SitesLine>& lines() const { return m_wanted; }
    // Whether the list holds every line yet.
    bool filled() const { return m_lines.size() == m_wanted.size(); }

private:
    class Item;
    Gtk::Widget* make(const SitesLine& line);
    Gtk::Widget* hiddenSite(const SitesLine& line);
    // Brings the list's lines in line with the wanted ones, up to the limit.
    void fill();
    // One frame's step of filling a long page; false once it is full.
    bool fillMore();

    // Lines the list takes in its first frame and in each frame after, while it fills.
    static constexpr size_t firstFill = 24;
    static constexpr size_t fillStep = 16;

    Actions m_actions;
    Glib::RefPtr<Gio::ListStore<Item>> m_store;
    Glib::RefPtr<Gtk::SignalListItemFactory> m_factory;
    // The lines to show, and those in the list (the first of them).
    std::vector<SitesLine> m_wanted;
    std::vector<SitesLine> m_lines;
    FrameFill m_fill{firstFill, fillStep};
    sigc::connection m_binding;
};

} // namespace vimek::gtk
