#pragma once

#include "ai/AICall.h"
#include "platform/Error.h"
#include "platform/JsonCodec.h"

#include <sigc++/signal.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vimek {

class Browser;
class Settings;
class Tab;

// What the writing bar shows: the action chips, a request at work (its action), the
// suggestion, or why there is none.
struct WritingStage {
    enum class Kind { Actions, Working, Preview, Failed };
    Kind kind = Kind::Actions;
    std::string text; // the action, the suggestion or the message

    static WritingStage actions() { return {}; }
    static WritingStage working(std::string action) { return {Kind::Working, std::move(action)}; }
    static WritingStage preview(std::string suggestion) { return {Kind::Preview, std::move(suggestion)}; }
    static WritingStage failed(std::string message) { return {Kind::Failed, std::move(message)}; }
    friend bool operator==(const WritingStage&, const WritingStage&) = default;
};

// The bar's state, which its view observes.
class WritingModel {
public:
    const WritingStage& stage() const { return m_stage; }
    // The text selected when the last request started.
    const std::string& original() const { return m_original; }
    void setStage(WritingStage stage);
    void setOriginal(std::string text);
    sigc::signal<void()>& changed() { return m_changed; }

private:
    WritingStage m_stage;
    std::string m_original;
    sigc::signal<void()> m_changed;
};

// The rewrite actions and what each asks of the model.
const std::vector<std::pair<std::string, std::string>>& writingActions();
// The model's instructions for an action ("Translate to German" included).
std::string writingSystemText(const std::string& action);
// The selected text inside its wrapper tags.
std::string writingUserText(const std::string& selected);
// The model's reply without surrounding blanks and quotation marks.
std::string cleanSuggestion(std::string_view reply);
// What the working stage says for an action.
std::string workingLabel(const std::string& action);
// The languages offered for translation, the user's own (userLanguageName, named in their
// language) first.
std::vector<std::string> translationLanguages(const std::string& ownLanguage);
// The setting "aiWritingHelp", on unless it holds false.
bool writingHelpEnabled(Settings& settings);

// A message of the writing script: a selection's rectangle in the page's CSS pixels, or
// word that it went. None for a message that is neither, or a rectangle not made of
// finite numbers.
struct WritingMessage {
    bool clear = false;
    double x = 0, y = 0, width = 0, height = 0;
};
std::optional<WritingMessage> parseWritingMessage(const json::Json& body);
// Whether a selection in `tab` of `window` may show the bar: writing help on, AI usable, an
// ordinary window, and the tab shown there (the current tab or a pane of the split).
bool writingBarAllowed(const Browser& window, const Tab& tab, bool enabled, bool aiUsable);

// The requests of the bar: one at a time; showing or hiding the bar cancels the one at work,
// whose answer, error included, is then dropped.
class WritingRequests {
public:
    using ReadSelection = std::function<void(std::function<void(std::string)>)>;
    using Complete = std::function<AICall(
        const std::string& system, const std::string& user, std::function<void(Result<std::string>)> done)>;

    explicit WritingRequests(WritingModel& model)
        : m_model(model)
    {
    }

    // Back to the action chips, dropping the request at work.
    void reset();
    // Reads the selection, asks the model for `action`, and shows the suggestion.
    void start(const std::string& action, ReadSelection read, Complete complete);

private:
    void ask(const std::string& action, const std::string& selected, const Complete& complete);

    WritingModel& m_model;
    AICall m_call;
    // Replaced at every reset: callbacks of an older request find theirs gone.
    std::shared_ptr<int> m_job = std::make_shared<int>(0);
};

} // namespace vimek
