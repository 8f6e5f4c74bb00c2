/*
 * Ties the quick bar to the program: it chooses the window the bar acts on, shows and hides the
 * panel, gives the rows their actions and keeps the global shortcut in line with a setting. The
 * panel and the shortcut are handed in after construction, and the code copes with either being
 * absent. toggle() points the model at a window before the panel shows, and the actions find that
 * window again through the model when a row runs. The settings and targets are held by reference
 * and must outlive this object.
 */
#include "palette/quick/QuickWindow.h"

#include "model/Browser.h"
#include "palette/PaletteTargets.h"
#include "platform/Settings.h"

namespace vimek {

namespace {

constexpr const char* offKey = "quickHotkeyOff";


} // namespace

QuickWindow::QuickWindow(Settings& settings, const PaletteTargets& targets, QuickWindowHooks hooks)
    : m_settings(settings)
    , m_targets(targets)
    , m_hooks(std::move(hooks))
{
    m_actions.openText = [this](const std::string& text, bool newTab) { openText(text, newTab); };
    m_actions.selectTab = [this](Tab& tab) {
        focusBrowser();
        if (Browser* window = m_model.browser(); window && window->tab(tab.record().id) == &tab)
            window->selectTab(tab);
    };
    m_actions.askAI = [this](Browser& window, const std::string& question) {
        focusBrowser();
        if (m_targets.askAI)
            m_targets.askAI(window, question, false);
    };
    m_actions.browseForMe = [this](Browser& window, const std::string& question) {
        focusBrowser();
        if (m_targets.browseForMe)
            m_targets.browseForMe(window, question);
    };
    m_actions.openAISettings = [this] {
        Browser* window = m_model.browser();
        // Checked before anything comes forward, so a row that cannot open the settings leaves the
        // windows as they are.
        if (!window || !m_targets.showSettings)
            return;
        focusBrowser();
        m_targets.showSettings(*window, "ai");
    };
}

QuickWindow::~QuickWindow()
{
    *m_alive = false;
    // The shortcut's callbacks test whether m_alive still exists. Declared last, it is destroyed
    // before m_hotKey, so a callback that runs while m_hotKey is torn down finds it gone.
    if (m_hotKey && m_bound)
        m_hotKey->unbind();
}

void QuickWindow::setHotKey(std::unique_ptr<GlobalHotKey> hotKey)
{
    if (m_hotKey && m_bound)
        m_hotKey->unbind();
    // The new shortcut starts unbound; registerQuickHotkey() has to be called to bind it.
    m_bound = false;
    m_hotKey = std::move(hotKey);
}

void QuickWindow::toggle()
{
    if (!m_panel)
        return;
    if (m_panel->isShown())
        return m_panel->hide();
    Browser* window = m_hooks.frontBrowser ? m_hooks.frontBrowser() : nullptr;
    if (!window && m_hooks.newWindow)
        window = m_hooks.newWindow();
    // Comes before show() because the panel builds its rows from the model. With no window the
    // model gets an empty pointer, and the bar has no rows.
    m_model.reset(window ? window->weak_from_this() : std::weak_ptr<Browser>());
    m_panel->show();
}

void QuickWindow::hide()
{
    if (m_panel && m_panel->isShown())
        m_panel->hide();
}

void QuickWindow::registerQuickHotkey()
{
    if (!m_hotKey)
        return;
    if (m_bound)
        m_hotKey->unbind();
    // Stays false until `done` reports, which may be after this method has returned.
    m_bound = false;
    if (m_settings.boolValue(offKey))
        return;
    // The callbacks can outlive this object, so they ask the weak pointer before they touch
    // `this`.
    std::weak_ptr<bool> alive = m_alive;
    m_hotKey->bind(
        [this, alive] {
            if (alive.lock())
                toggle();
        },
        [this, alive](HotKeyResult result) {
            if (!alive.lock())
                return;
            m_bound = result == HotKeyResult::Bound;
            m_unsupported = result == HotKeyResult::Unsupported;
            // A desktop without global shortcuts is said only when the user turns the
            // shortcut on; a taken one is said whenever a try fails.
            if (result == HotKeyResult::Taken)
                if (Browser* front = m_hooks.frontBrowser ? m_hooks.frontBrowser() : nullptr)
                    front->queueToast(takenMessage);
        });
}

void QuickWindow::toggleQuickHotkey(Browser& window)
{
    bool off = !m_settings.boolValue(offKey);
    m_settings.set(offKey, off);
    // Reads the setting anew, so the new value has to be stored first.
    registerQuickHotkey();
    if (m_settings.boolValue(offKey))
        window.showToast("Little Vimek shortcut is off.");
    else if (!m_hotKey)
        window.showToast(unsupportedMessage);
    else {
        // Appended in place: GCC 12 misreads a chain of + on a temporary as overrunning it.
        std::string text = "Little Vimek: press ";
        text += keysText;
        text += " from any app.";
        window.showToast(text);
    }
}

std::vector<Action> QuickWindow::commands(Browser& window)
{
    // The second action keeps this plain pointer, so it must not run once `window` is destroyed.
    Browser* target = &window;
    bool off = m_settings.boolValue(offKey);
    return {
        {"little", "Little Vimek", "A small bar from any app", "macwindow", keysText, "quick window floating search launcher",
            [this] { toggle(); }},
        {"littlekey", off ? "Turn On the Little Vimek Shortcut" : "Turn Off the Little Vimek Shortcut",
            std::string(keysText) + " from any app", "keyboard", "", "hotkey global quick window",
            [this, target] { toggleQuickHotkey(*target); }},
    };
}

void QuickWindow::openText(const std::string& text, bool newTab)
{
    Browser* window = m_model.browser();
    if (!window)
        return;
    // Where the program has no small windows, `newTab` makes no difference: both ways end in a new
    // tab.
    if (newTab || !m_hooks.openLittleWindow) {
        focusBrowser();
        return window->openURL(text, NewTab::Yes);
    }
    // Text that gives no address opens nothing. This path does not bring the browser window
    // forward.
    if (auto url = window->addressForInput(text))
        m_hooks.openLittleWindow(*url, *window);
}

void QuickWindow::focusBrowser()
{
    if (Browser* window = m_model.browser(); window && m_hooks.focusBrowser)
        m_hooks.focusBrowser(*window);
}

} // namespace vimek
