#pragma once

#include "tabtools/TidyTabs.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>

#include <functional>
#include <memory>
#include <vector>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// The proposal of a tidy run: each folder with its name to edit, a switch that leaves it
// out and the tabs it would hold; Cancel and Apply. What the user changes lives here until
// Apply hands the folders switched on and named over.
class TidyPreview : public Gtk::Box {
public:
    TidyPreview(Browser& window, std::vector<TidyGroup> groups, const std::string& how,
        std::function<void(std::vector<TidyGroup>)> apply, std::function<void()> close);

private:
    struct Row;
    void updateApply();

    std::vector<std::shared_ptr<Row>> m_rows;
    Gtk::Button* m_apply = nullptr;
};

// Opens the one tidy panel (or shows the new proposal in it) for the window.
void showTidyPreview(Browser& window, std::vector<TidyGroup> groups, const std::string& how, size_t looseCount);

} // namespace vimek::gtk
