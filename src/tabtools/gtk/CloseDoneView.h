#pragma once

#include "tabtools/CloseDone.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>

#include <functional>
#include <vector>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// The tabs that look finished, each ticked with why it was picked; the ticked ones go to
// the Archive in one step.
class CloseDoneView : public Gtk::Box {
public:
    CloseDoneView(Browser& window, std::vector<FinishedTab> picks, std::function<void(std::vector<Uuid>)> archive,
        std::function<void()> close);

private:
    void update();

    std::vector<FinishedTab> m_picks;
    std::vector<bool> m_on;
    Gtk::Button* m_archive = nullptr;
};

// Finds the window's finished tabs and shows them in the one close-done panel, or says
// that nothing looks finished.
void showCloseDone(Browser& window);

} // namespace vimek::gtk
