#pragma once

#include "ai/AISession.h"
#include "ai/AssistantServices.h"
#include "model/BrowserServices.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace vimek {

class Browser;
class Tab;

// The assistant of every window: one conversation per window, made the first time the
// window asks for it and dropped with the window. It also answers the page menu's
// assistant items.
class AISessions final : public PageAssistant {
public:
    explicit AISessions(AssistantServices services);
    ~AISessions() override;

    // The window's conversation (made on first use).
    AISession& of(Browser& window);

    // Opens the panel and asks, or starts an agent run (the palette, the quick window).
    void askAI(Browser& window, const std::string& text, bool agent);
    // Makes the selection the quote of the next question and asks `question` about it; an
    // empty selection summarises the page instead.
    void askAboutSelectionText(Browser& window, const std::string& selection, const std::optional<std::string>& question);
    // Puts every web tab of the active space into context.
    void askAboutSpace(Browser& window);

    // PageAssistant
    bool available() const override;
    void askAboutPage(Browser& window) override;
    void askAboutSelection(Browser& window, Tab& tab, const std::optional<std::string>& prompt) override;

private:
    void openPanel(Browser& window);

    AssistantServices m_services;
    std::map<const Browser*, std::pair<std::weak_ptr<Browser>, std::shared_ptr<AISession>>> m_sessions;
};

} // namespace vimek
