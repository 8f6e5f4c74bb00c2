#pragma once

#include "platform/PromptPresenter.h"
#include "platform/TimeSource.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace vimek {

class Browser;
class Settings;
class WebsiteDataStores;

// How a quit was asked for. Only a quit typed on the keyboard may be confirmed: the menu,
// the last window, signals and the end of the desktop session quit unasked.
enum class QuitRequest {
    Typed,
    Unasked,
};

// The number of tabs a quit closes that the user may miss: unpinned tabs of ordinary
// windows. Pins and private windows do not count.
int looseTabCount(const std::vector<std::shared_ptr<Browser>>& windows);

// The question asked before a typed quit with `count` loose tabs open.
PromptContent quitPrompt(int count, bool restoreSession);

// The one way out of the program. It asks when it should, saves every ordinary window's
// session and the sync file, saves or clears the library stores, clears website data when
// the privacy settings ask for it, and then exits, but never later than `clearBound`
// seconds after the clearing started: a clearing that has not finished by then leaves a
// marker in the profile, and the next launch finishes it before any store is opened.
class QuitSequence {
public:
    struct Ports {
        Settings* settings = nullptr;
        PromptPresenter* prompts = nullptr;
        TimeSource* time = nullptr;
        WebsiteDataStores* dataStores = nullptr;
        std::filesystem::path profile;
        // The window models in registry order.
        std::function<std::vector<std::shared_ptr<Browser>>()> windows;
        // Before the sessions are saved (window frames, for example).
        std::function<void()> beforeSaving;
        // Saves the library stores, clearing the history first when told to.
        std::function<void(bool clearHistory)> saveLibrary;
        // Runs while website data is being cleared (true) and once it ends (false): the
        // program stays alive and keeps the desktop session from ending meanwhile.
        std::function<void(bool)> holdWhileClearing;
        // Writes what is still pending and ends the program.
        std::function<void()> exit;
    };

    explicit QuitSequence(Ports ports);

    // Starts the quit. Answers false when the user chose to keep the program running, or
    // when the request was ignored: a quit asked while another one is in progress (a quit
    // typed during the question, for example) does nothing. An unasked request that
    // arrives while the question is up ends the question and quits without asking.
    bool request(QuitRequest how);

    bool inProgress() const { return m_state != State::Idle; }

    static constexpr double clearBound = 10;

private:
    enum class State {
        Idle,
        Asking,
        Leaving,
    };

    bool ask(int count);
    void leave();
    void finishClearing(bool cleared);

    Ports m_ports;
    State m_state = State::Idle;
    bool m_forced = false;
    bool m_exited = false;
    bool m_held = false;
    Timer m_bound;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek
