#pragma once

#include <sigc++/signal.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vimek {

class Browser;
class Tab;
struct PaletteTargets;

// One row of Little Vimek. `run` gets whether Ctrl was held.
struct QRow {
    std::string id;
    // A symbol name (ui/SymbolIcons turns it into an icon of the theme).
    std::string icon;
    std::string title;
    std::string sub;
    std::function<void(bool newTab)> run;
};

// What Little Vimek's rows do; its controller fills it.
struct QuickActions {
    // Opens typed text or an address: in a new tab of the window with `newTab`, otherwise
    // in a mini window (a new tab where the program has none).
    std::function<void(const std::string& text, bool newTab)> openText;
    std::function<void(Tab& tab)> selectTab;
    // Brings the window forward, then asks its assistant or browses for the question.
    std::function<void(Browser& window, const std::string& question)> askAI;
    std::function<void(Browser& window, const std::string& question)> browseForMe;
    std::function<void()> openAISettings;
};

// The text and selection of Little Vimek and the window its rows act on. Typing selects
// the first row again.
class QuickModel {
public:
    const std::string& q() const { return m_q; }
    void setQ(std::string q);
    int sel() const { return m_sel; }
    void setSel(int sel);
    // Moves the selection by `step` rows among `count`, wrapping at both ends.
    void moveSelection(int step, int count);
    // The window the rows act on, while it is open.
    Browser* browser() const { return m_browser.lock().get(); }
    // Empties the text, selects the first row and acts on `browser` from now on.
    void reset(std::weak_ptr<Browser> browser);

    sigc::signal<void()>& changed() { return m_changed; }

private:
    std::string m_q;
    int m_sel = 0;
    std::weak_ptr<Browser> m_browser;
    sigc::signal<void()> m_changed;
};

// The rows for the model's text: with no text a paste row and the most recent web tabs;
// after "?" one row that asks the assistant; otherwise the text's own row, then the best
// open tabs, history entries and bookmarks. At most six.
std::vector<QRow> buildQuickItems(const QuickModel& model, const PaletteTargets& targets, const QuickActions& actions);

} // namespace vimek
