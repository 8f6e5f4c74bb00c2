#pragma once

#include "ui/Binding.h"

#include <gtkmm/box.h>
#include <sigc++/connection.h>
#include <gtkmm/label.h>

#include <string>

namespace vimek {
class Settings;
} // namespace vimek

namespace vimek::gtk {

// A signal connection that ends with its holder, so a page that goes away is never
// called again.
class OwnedConnection {
public:
    OwnedConnection() = default;
    OwnedConnection(sigc::connection connection)
        : m_connection(std::move(connection))
    {
    }
    OwnedConnection(OwnedConnection&& other) noexcept
        : m_connection(std::move(other.m_connection))
    {
        other.m_connection = {};
    }
    OwnedConnection& operator=(sigc::connection connection)
    {
        m_connection.disconnect();
        m_connection = std::move(connection);
        return *this;
    }
    OwnedConnection(const OwnedConnection&) = delete;
    OwnedConnection& operator=(const OwnedConnection&) = delete;
    ~OwnedConnection() { m_connection.disconnect(); }

private:
    sigc::connection m_connection;
};

// A paragraph of the column, wrapping at whatever width the column or its row gives it. It
// asks for no width of its own: the column's width is set by its strip of steps and its
// least size, and a row gives its text what its controls leave. A wrapping text's own
// answer, its longest word and a first guess at its lines, costs laying the whole text out
// again, word by word and whole, in every first frame of a step, to no effect.
class ColumnText : public Gtk::Label {
public:
    explicit ColumnText(const std::string& text = {});

protected:
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override;
};

// The pieces every step of the tour is made of.
Gtk::Label* welcomeTitle(const std::string& text);
// The lead paragraph under a title: wraps onto as many lines as it needs.
Gtk::Label* welcomeLead(const std::string& text);
// A title over a smaller grey subtitle, as the cards' rows show them, for the side of a row
// that takes the width the row's controls leave.
Gtk::Widget* welcomeRowLabel(const std::string& title, const std::string& subtitle, bool large);
// A white card with rounded corners, its rows stacked inside.
Gtk::Box* welcomeCard();
// A divider between two rows of a card.
Gtk::Widget* welcomeDivider();

// Binds a control to a stored setting, following changes made elsewhere.
Binding<bool> boolSetting(Settings& settings, const std::string& key, bool fallback);
Binding<std::string> stringSetting(Settings& settings, const std::string& key, const std::string& fallback);

// Loads the tour's stylesheet on the display, once.
void installWelcomeStyles();

} // namespace vimek::gtk
