#pragma once

#include "palette/Action.h"
#include "palette/quick/QuickModel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vimek {

class Browser;
class Settings;
struct PaletteTargets;

// Little Vimek's bar on the screen.
class QuickPanel {
public:
    virtual ~QuickPanel() = default;
    virtual bool isShown() const = 0;
    // Shows the bar in front of every window, with the keyboard in its field.
    virtual void show() = 0;
    virtual void hide() = 0;
};

// How a try to bind the shortcut ended.
enum class HotKeyResult {
    Bound,
    // Another program holds the keys.
    Taken,
    // The desktop gives programs no global shortcut.
    Unsupported,
};

// The desktop's global shortcut Shift+Alt+Space.
class GlobalHotKey {
public:
    virtual ~GlobalHotKey() = default;
    // Binds the keys; `pressed` runs on the main loop at every press, `done` once with the
    // result (at once, or when the desktop answers).
    virtual void bind(std::function<void()> pressed, std::function<void(HotKeyResult)> done) = 0;
    virtual void unbind() = 0;
};

// What Little Vimek needs of the program around it.
struct QuickWindowHooks {
    // The window in front, or null when none is open.
    std::function<Browser*()> frontBrowser;
    // Opens a new ordinary window and gives it.
    std::function<Browser*()> newWindow;
    // Brings the window and the program forward.
    std::function<void(Browser&)> focusBrowser;
    // Opens an address in a small window of its own beside `opener`; unset where the
    // program has none, and Return then opens a new tab.
    std::function<void(const std::string& url, Browser& opener)> openLittleWindow;
};

// Little Vimek: a small search bar called from any program by Shift+Alt+Space, the File
// menu or the palette. It acts on the window that was in front when it was called.
class QuickWindow {
public:
    static constexpr const char* keysText = "Shift+Alt+Space";
    static constexpr const char* takenMessage = "Shift+Alt+Space is taken by another app, so Little Vimek has no shortcut.";
    static constexpr const char* unsupportedMessage = "This desktop gives apps no global shortcut. Bind “vimek --quick” to "
                                                      "Shift+Alt+Space in its keyboard settings.";

    QuickWindow(Settings& settings, const PaletteTargets& targets, QuickWindowHooks hooks);
    ~QuickWindow();

    void setPanel(QuickPanel* panel) { m_panel = panel; }
    void setHotKey(std::unique_ptr<GlobalHotKey> hotKey);

    QuickModel& model() { return m_model; }
    const QuickActions& actions() const { return m_actions; }
    std::vector<QRow> rows() const { return buildQuickItems(m_model, m_targets, m_actions); }
    // Whether Return opens a small window (otherwise a new tab, as Ctrl+Return does).
    bool opensLittleWindows() const { return static_cast<bool>(m_hooks.openLittleWindow); }

    // Hides the bar when it shows; otherwise shows it, empty, for the front window (a new
    // window when none is open).
    void toggle();
    void hide();
    // Binds the shortcut again, or leaves it unbound when the setting turns it off.
    void registerQuickHotkey();
    // Whether this desktop can give the bar a global shortcut: there is a way to bind one,
    // and the desktop has not said it gives apps none.
    bool hotKeyAvailable() const { return m_hotKey && !m_unsupported; }
    // Turns the shortcut on or off and says so in `window`.
    void toggleQuickHotkey(Browser& window);
    // The palette's commands of Little Vimek.
    std::vector<Action> commands(Browser& window);

private:
    void openText(const std::string& text, bool newTab);
    void focusBrowser();

    Settings& m_settings;
    const PaletteTargets& m_targets;
    QuickWindowHooks m_hooks;
    QuickModel m_model;
    QuickActions m_actions;
    QuickPanel* m_panel = nullptr;
    std::unique_ptr<GlobalHotKey> m_hotKey;
    bool m_bound = false;
    bool m_unsupported = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek
