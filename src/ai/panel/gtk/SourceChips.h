#pragma once

#include "ai/AIItem.h"

#include <gtkmm/box.h>
#include <gtkmm/scrolledwindow.h>

#include <string>
#include <utility>
#include <vector>

namespace vimek {
class AISession;
}

namespace vimek::gtk {

// The numbered pages under an answer; a chip brings its page's tab to the front.
class SourceChips : public Gtk::ScrolledWindow {
public:
    explicit SourceChips(AISession& session);

    void show(const std::vector<std::pair<int, AISource>>& cited);
    std::size_t count() const { return m_shown.size(); }

private:
    AISession& m_session;
    Gtk::Box m_row{Gtk::Orientation::HORIZONTAL, 5};
    std::vector<std::pair<int, AISource>> m_shown;
};

} // namespace vimek::gtk
