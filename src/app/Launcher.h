#pragma once

#include "platform/TimeSource.h"

#include <functional>
#include <memory>

namespace vimek {

class Browser;
class ExternalLinks;
class Settings;

// Whether a window that has just opened asks what to open (the new-tab palette): only
// when it holds no tab at all once the links handed to it have opened, and only after
// the welcome tour. A window with a tab gives the keyboard to its page instead.
bool asksWhatToOpen(const Browser& window);

// What a window that has just opened does with the keyboard, once it is on screen with its
// tabs: asks what to open, or gives the keyboard to its page. A user who got there first
// keeps it: the palette on screen, or a tab's name being edited (the page taking the
// keyboard from the name field would end the rename at once).
void giveOpeningFocus(Browser& window);

// The start-up order of the application, apart from the toolkit so that tests can run it
// step by step. The first half does not wait for anything; everything that needs the
// content-blocking list (the first window and what follows it) waits for the list to be
// found, or to fail, or for the blocker to let start-up go on while it compiles the list.
// The second half never runs inside the first: a list found at once still waits for the
// next turn of the main loop, by which time the command line's links have arrived, so they
// become tabs, and their pages' web processes start, before the window is built.
class Launcher {
public:
    struct Steps {
        // Menus and their keys.
        std::function<void()> buildMenu;
        // Starts the local server for outside agents (only when agentsEnabled is on).
        std::function<void()> startAgentServer;
        // Finds or compiles the content-blocking list; calls its argument once, when the list
        // is in place or start-up should go on without it for now.
        std::function<void(std::function<void()>)> loadContentBlockers;
        // Opens an ordinary window (the first restores the session) and gives its model. The
        // argument, when set, runs on the model before its window is built and shown: the
        // links handed over at start-up become tabs there, so their pages' web processes
        // start while the window is being built.
        std::function<Browser&(std::function<void(Browser&)>)> openWindow;
        // Work that follows the first window: the spare page, sync merge, update check.
        std::function<void(Browser&)> afterFirstWindow;
        // The first-run tour, when welcomed is still off.
        std::function<void()> showWelcomeTour;
    };

    Launcher(Settings& settings, ExternalLinks& links, Steps steps, TimeSource& time = mainLoopTime());
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    // The first half: defaults, menu, agent server, then the content-blocking list, whose
    // completion runs the second half.
    void launchSetup();
    bool finished() const { return m_finished; }

private:
    void finishLaunching();

    Settings& m_settings;
    ExternalLinks& m_links;
    Steps m_steps;
    TimeSource& m_time;
    bool m_finished = false;
    // Set while the first half runs; a completion that comes meanwhile waits in m_nextTurn.
    bool m_settingUp = false;
    Timer m_nextTurn;
    // The blocker's completion may come after the launcher is gone; it checks this first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek
