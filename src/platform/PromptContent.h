#pragma once

#include <giomm/icon.h>
#include <sigc++/signal.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

// One single-line input field of a prompt.
struct PromptField {
    std::string placeholder;
    std::string initial;
    bool secure = false;
};

// Lets whoever asked take a prompt down before the user answered it, because what it asks
// about went away (the question was withdrawn or replaced). A prompt still waiting its
// turn is then never shown; one on screen goes; either answers as unshown.
class PromptWithdrawal {
public:
    void withdraw()
    {
        if (m_withdrawn)
            return;
        m_withdrawn = true;
        m_signal.emit();
    }
    bool withdrawn() const { return m_withdrawn; }
    sigc::signal<void()>& signal() { return m_signal; }

private:
    bool m_withdrawn = false;
    sigc::signal<void()> m_signal;
};

// What a modal question shows. Every subsystem that asks the user something builds one of
// these and hands it to the prompt presenter; the dialog view draws it as it stands.
struct PromptContent {
    // A themed symbol name, drawn in the icon tile (or as the badge when `image` is set).
    std::string icon;
    // A picture drawn instead of the symbol tile, for example another application's icon
    // or a site's favicon.
    Glib::RefPtr<Gio::Icon> image;
    std::string title;
    // Body text; nothing is drawn when it is empty.
    std::string message;
    std::vector<PromptField> fields;
    // Button titles left to right; index 0 is the default button (Return).
    std::vector<std::string> buttons;
    // The index of the button that Escape chooses.
    std::optional<int> cancel;
    // The label of a checkbox in the footer; no checkbox without one.
    std::optional<std::string> toggle;
    bool toggleOn = true;
    // Button 0 takes the destructive look and the icon the red tint.
    bool destructive = false;
    // Set by an asker that may take the prompt down itself; none for most prompts.
    std::shared_ptr<PromptWithdrawal> withdrawal;
};

// How the user answered.
struct PromptResult {
    // Index into the prompt's buttons. A prompt that could not be shown answers its
    // `cancel`, or -1 when it has none.
    int button = -1;
    // The fields' contents in field order; empty when the prompt was not shown.
    std::vector<std::string> values;
    bool checked = false;

    // The answer of a prompt that was never shown.
    static PromptResult unshown(const PromptContent& promptContent);

    friend bool operator==(const PromptResult&, const PromptResult&) = default;
};

} // namespace vimek
