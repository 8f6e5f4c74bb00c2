#pragma once

#include "settings/welcome/WelcomeSwitches.h"
#include "settings/welcome/WelcomeTour.h"
#include "settings/welcome/gtk/WelcomeBackdrop.h"
#include "settings/welcome/gtk/WelcomeColumnHolder.h"
#include "settings/welcome/gtk/WelcomeHooks.h"
#include "settings/welcome/gtk/WelcomePages.h"
#include "settings/welcome/gtk/WelcomeParts.h"
#include "settings/welcome/gtk/WelcomeStepHost.h"
#include "model/RGB.h"
#include "ui/gtk/FrameAnimator.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include <memory>
#include <optional>
#include <vector>

namespace vimek {
class Settings;
}

namespace vimek::gtk {

class WelcomePreview;

// The first-run tour, filling a window: a tinted backdrop, the step strip, the current
// step's page and its buttons on the left, and a miniature window on the right that
// follows the choices. Return presses the primary button. One view is one showing of the
// tour: its state starts afresh each time a window shows it.
class WelcomeView : public Gtk::Box {
public:
    WelcomeView(Settings& settings, WelcomeHooks hooks);
    ~WelcomeView() override;

    WelcomeTour& tour() { return m_tour; }
    Gtk::Button& primaryButton() { return m_primary; }

    // How long the desktop may take to answer "Make Default" before the tour looks again.
    static constexpr unsigned defaultRecheckMs = 2000;

protected:
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;
    // The step's page is made when the tour enters a window, not before.
    void root_vfunc() override;

private:
    void showStep();
    // The page of the step the primary button leads to, made while the current step rests,
    // so that pressing it only shows a page already made.
    void buildAheadLater();
    void dropAhead();
    Gtk::Widget* takeAhead(std::size_t step);
    void showButton(Gtk::Button& button, FrameAnimator& shown, bool visible, Curve curve);
    void focusPrimaryAfterFirstFrame();
    void update();

    Settings& m_settings;
    WelcomeHooks m_hooks;
    WelcomeTour m_tour;
    WelcomeSwitches m_switches;
    std::optional<double> m_sizeOnDisk;
    sigc::signal<void()> m_sizeMeasured;
    WelcomePageContext m_context;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    Gtk::Box m_column{Gtk::Orientation::VERTICAL, 0};
    WelcomeColumnHolder m_columnHolder{m_column};
    Gtk::Box m_strip{Gtk::Orientation::HORIZONTAL, 8};
    std::vector<Gtk::Button*> m_steps;
    WelcomeStepHost m_pages;
    std::size_t m_shownStep = SIZE_MAX;
    Gtk::Widget* m_ahead = nullptr;
    std::size_t m_aheadStep = SIZE_MAX;
    OwnedConnection m_buildAhead;
    OwnedConnection m_anySettingChanged;
    Gtk::Box m_buttons{Gtk::Orientation::HORIZONTAL, 14};
    Gtk::Button m_primary;
    Gtk::Button m_back;
    Gtk::Button m_skip;
    // "Back" and "Skip Setup" fade in with the step that brings them.
    FrameAnimator m_backShown;
    FrameAnimator m_skipShown;
    WelcomePreview* m_preview = nullptr;
    std::string m_drawnColor;
    // The backdrop's colour as drawn now, on its way to the tour's colour.
    RGB m_glowFrom;
    RGB m_glowTo;
    FrameAnimator m_glowProgress;
    WelcomeBackdrop m_backdrop;
    OwnedConnection m_changed;
    std::vector<OwnedConnection> m_settingsChanged;
    OwnedConnection m_recheck;
    OwnedConnection m_firstPainted;
    OwnedConnection m_focusPrimary;
};

} // namespace vimek::gtk
