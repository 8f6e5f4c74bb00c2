#pragma once

#include "ui/AboutText.h"
#include "ui/UpdateService.h"
#include "ui/gtk/AboutWindow.h"

#include <string>
#include <vector>

namespace vimek::test {

// An update service whose status the test sets, recording the checks asked of it.
class FakeUpdates final : public UpdateService {
public:
    std::string status() const override { return m_status; }
    sigc::signal<void()>& statusChanged() override { return m_changed; }
    void check(UpdateCheckMode mode) override { checks.push_back(mode); }

    void setStatus(std::string text)
    {
        m_status = std::move(text);
        m_changed.emit();
    }

    std::vector<UpdateCheckMode> checks;

private:
    std::string m_status;
    sigc::signal<void()> m_changed;
};

// The About window is made once per process and keeps the service of its first opening,
// so every test of this binary opens it with the same long-lived one.
inline FakeUpdates& aboutUpdates()
{
    static auto* updates = new FakeUpdates;
    return *updates;
}

inline Gtk::Window& openAbout()
{
    return gtk::showAboutWindow(AboutVersion{"1.4", std::string("212")}, aboutUpdates());
}

} // namespace vimek::test
