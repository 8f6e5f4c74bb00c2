#pragma once

#include "tabtools/WritingHelp.h"

#include <gtkmm/box.h>

#include <functional>
#include <string>

namespace vimek::gtk {

// The writing bar's content: the action chips, a request at work, its error, or the
// suggestion with Replace. It follows the model; every button calls one of the callbacks.
class WritingBarView : public Gtk::Box {
public:
    struct Callbacks {
        std::function<void(const std::string& action)> act;
        std::function<void()> replace;
        std::function<void()> close;
    };
    WritingBarView(WritingModel& model, Callbacks callbacks);
    ~WritingBarView() override;

private:
    void update();
    void showActions();
    void showWorking(const std::string& action);
    void showFailed(const std::string& message);
    void showPreview(const std::string& suggestion);

    WritingModel& m_model;
    Callbacks m_callbacks;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
