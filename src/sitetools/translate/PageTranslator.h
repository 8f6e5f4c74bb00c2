#pragma once

#include "platform/TimeSource.h"
#include "platform/Uuid.h"
#include "sitetools/translate/TranslationBackend.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace vimek {

class Browser;

// Translates pages in place: the page's text nodes are collected by a script in the
// agent's world, translated by the backend and written back into the same nodes. Nothing
// of the original is kept; reloading shows it again. One run per window at a time.
class PageTranslator {
public:
    static constexpr const char* nothingMessage = "Nothing to translate on this page.";
    static constexpr const char* doneMessage = "Translated. Reload to see the original.";
    static constexpr const char* failedPrefix = "Couldn't translate: ";
    static constexpr const char* pageChangedMessage = "the page changed before its translation came back.";
    // How long the page may take to hand over its texts.
    static constexpr double collectLimit = 20;

    PageTranslator(TranslationBackend& backend, TimeSource& time);
    ~PageTranslator();
    PageTranslator(const PageTranslator&) = delete;
    PageTranslator& operator=(const PageTranslator&) = delete;

    // The program's one translator, while it exists.
    static PageTranslator* shared();

    // "Translate Page": translates the window's current tab, or says why it can't. While
    // that tab is being translated, asking again starts nothing new.
    void translatePage(Browser& window);
    // The tab the window is translating, while a run goes on.
    std::optional<Uuid> translatingTab(const Browser& window) const;

private:
    struct Run {
        std::weak_ptr<Browser> window;
        Uuid tab;
        unsigned generation = 0;
        std::string url;
        std::unique_ptr<TranslationJob> job;
    };

    Run* current(const Browser* window, unsigned generation);
    void collected(const Browser* window, unsigned generation, std::vector<std::string> texts);
    void translated(const Browser* window, unsigned generation, std::size_t count,
        Result<std::vector<TranslationText>> answers);
    void end(const Browser* window, const std::string& message);

    TranslationBackend& m_backend;
    TimeSource& m_time;
    std::map<const Browser*, Run> m_runs;
    unsigned m_generation = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek
