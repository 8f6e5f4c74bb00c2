/*
 * Carries a quit from the request to the exit. request() may put a question through ask(), then
 * leave() saves the sessions, the sync file and the library in that order and, if the settings ask
 * for it, starts clearing website data. finishClearing() is the common end of these paths and
 * calls the exit port at most once. Once the state is Leaving it never goes back to Idle, so later
 * requests are ignored.
 */
#include "app/QuitSequence.h"

#include "model/Browser.h"
#include "platform/Settings.h"
#include "tab/WebsiteDataFolders.h"
#include "tab/WebsiteDataStore.h"

#include <fstream>

namespace vimek {

int looseTabCount(const std::vector<std::shared_ptr<Browser>>& windows)
{
    int count = 0;
    for (const auto& b : windows) {
        if (!b || b->isPrivate())
            continue;
        for (const auto& tab : b->tabs())
            if (!tab->record().pinned)
                ++count;
    }
    return count;
}

PromptContent quitPrompt(int count, bool restoreSession)
{
    const bool one = count == 1;
    PromptContent promptContent;
    promptContent.icon = "power";
    promptContent.title = "Quit Vimek?";
    // For example, 1 tab with restoring on reads "Your 1 tab comes back next time."; 3 tabs with
    // it off read "Your 3 open tabs will close. Pins stay."
    promptContent.message = "Your " + std::to_string(count) + (restoreSession ? " tab" : " open tab") + (one ? "" : "s")
        + (restoreSession ? (one ? " comes back next time." : " come back next time.") : " will close. Pins stay.");
    // The order matters: ask() takes button 0 as Quit, and `cancel` is the index of "Cancel".
    promptContent.buttons = {"Quit", "Cancel"};
    promptContent.cancel = 1;
    promptContent.toggle = "Don't ask again";
    promptContent.toggleOn = false;
    return promptContent;
}

QuitSequence::QuitSequence(Ports ports)
    : m_ports(std::move(ports))
{
}

bool QuitSequence::request(QuitRequest how)
{
    if (m_state == State::Asking) {
        // Typed again while the question is up: the question stands. Anything else (a
        // signal, the desktop session ending) cannot wait for an answer.
        if (how == QuitRequest::Unasked && !m_forced) {
            // Set before the question is ended, because the outer request() still waiting in ask()
            // reads it next and leaves whatever the answer was. This nested call therefore gives
            // false and does not leave itself.
            m_forced = true;
            if (m_ports.prompts)
                m_ports.prompts->endModal();
        }
        return false;
    }
    if (m_state != State::Idle)
        return false;

    const auto windows = m_ports.windows ? m_ports.windows() : std::vector<std::shared_ptr<Browser>>{};
    const int count = looseTabCount(windows);
    if (how == QuitRequest::Typed && count > 0 && m_ports.settings
        && m_ports.settings->boolValue("confirmQuit", true)) {
        m_state = State::Asking;
        std::weak_ptr<bool> alive = m_alive;
        const bool goOn = ask(count);
        if (alive.expired())
            return false;
        if (!goOn && !m_forced) {
            m_state = State::Idle;
            return false;
        }
    }
    leave();
    return true;
}

// Needs m_ports.settings to be set; request() checks that before calling. Without a presenter of
// its own it uses the shared one.
bool QuitSequence::ask(int count)
{
    const bool restore = m_ports.settings->boolValue("restoreSession", true);
    PromptPresenter& prompts = m_ports.prompts ? *m_ports.prompts : PromptPresenter::shared();
    PromptResult answer = prompts.runModal(quitPrompt(count, restore));
    // The checkbox counts whichever button was chosen.
    if (answer.checked)
        m_ports.settings->set("confirmQuit", false);
    return answer.button == 0;
}

void QuitSequence::leave()
{
    // Set before any port runs, so a request made from inside one of them is turned away.
    m_state = State::Leaving;
    if (m_ports.beforeSaving)
        m_ports.beforeSaving();
    std::shared_ptr<Browser> firstOrdinary;
    const auto windows = m_ports.windows ? m_ports.windows() : std::vector<std::shared_ptr<Browser>>{};
    for (const auto& b : windows) {
        if (!b || b->isPrivate())
            continue;
        b->saveSession();
        if (!firstOrdinary)
            firstOrdinary = b;
    }
    // The sync file is written once, through the first ordinary window, after all the ordinary
    // windows' sessions are saved.
    if (firstOrdinary)
        firstOrdinary->writeFolderSync();

    const bool clearHistory = m_ports.settings && m_ports.settings->boolValue("clearHistoryOnQuit", false);
    if (m_ports.saveLibrary)
        m_ports.saveLibrary(clearHistory);

    const bool clearSiteData = m_ports.settings && m_ports.settings->boolValue("clearSiteDataOnQuit", false);
    if (!clearSiteData || !m_ports.dataStores) {
        finishClearing(true);
        return;
    }
    // The marker goes first: should the program end before the engine has answered, the
    // next launch still knows the data must go.
    {
        std::ofstream marker(clearPendingMarker(m_ports.profile));
        marker << "website data is being cleared\n";
    }
    // Remembered so that finishClearing() releases only a hold that was taken; the path without
    // clearing takes none.
    m_held = true;
    if (m_ports.holdWhileClearing)
        m_ports.holdWhileClearing(true);
    std::weak_ptr<bool> alive = m_alive;
    // The timer is armed before clearAll(), so an answer that comes at once still finds it and
    // cancels it. Without a time source there is no bound.
    if (m_ports.time)
        m_bound = m_ports.time->after(clearBound, [this, alive] {
            if (!alive.expired())
                finishClearing(false);
        });
    m_ports.dataStores->clearAll([this, alive] {
        if (!alive.expired())
            finishClearing(true);
    });
}

void QuitSequence::finishClearing(bool cleared)
{
    // Both the timer and the clearing can arrive here; the first decides and the second does
    // nothing.
    if (m_exited)
        return;
    m_exited = true;
    m_bound.cancel();
    // When the bound ran out, the marker stays for the next launch. A marker that doesn't exist is
    // no error here, hence the ignored code.
    if (cleared) {
        std::error_code ignored;
        std::filesystem::remove(clearPendingMarker(m_ports.profile), ignored);
    }
    if (m_held && m_ports.holdWhileClearing)
        m_ports.holdWhileClearing(false);
    m_held = false;
    if (m_ports.exit)
        m_ports.exit();
}

} // namespace vimek
