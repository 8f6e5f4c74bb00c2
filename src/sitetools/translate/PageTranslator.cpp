#include "sitetools/translate/PageTranslator.h"

#include "agent/server/PageScriptRunner.h"
#include "model/Browser.h"
#include "sitetools/translate/PageTranslation.h"
#include "tab/PageScripts.h"

namespace vimek {

namespace {

PageTranslator* s_shared = nullptr;

Page* pageOf(const std::weak_ptr<Browser>& window, const Uuid& id)
{
    auto browser = window.lock();
    Tab* tab = browser ? browser->tab(id) : nullptr;
    return tab ? tab->page() : nullptr;
}

} // namespace

PageTranslator::PageTranslator(TranslationBackend& backend, TimeSource& time)
    : m_backend(backend)
    , m_time(time)
{
    s_shared = this;
}

PageTranslator::~PageTranslator()
{
    *m_alive = false;
    if (s_shared == this)
        s_shared = nullptr;
}

PageTranslator* PageTranslator::shared()
{
    return s_shared;
}

std::optional<Uuid> PageTranslator::translatingTab(const Browser& window) const
{
    auto it = m_runs.find(&window);
    if (it == m_runs.end() || it->second.window.lock().get() != &window)
        return std::nullopt;
    return it->second.tab;
}

void PageTranslator::translatePage(Browser& window)
{
    Tab* tab = window.activeTab();
    if (!tab || !tab->page())
        return;
    if (!m_backend.available()) {
        window.showToast(m_backend.unavailableMessage());
        return;
    }
    window.showToast(m_backend.startMessage());
    if (translatingTab(window) == tab->id())
        return;
    // A run of another tab, or of a window that has gone and left its address to this one,
    // is dropped with its answer.
    Run& run = m_runs[&window];
    run = Run{window.weak_from_this(), tab->id(), ++m_generation, tab->page()->url(), nullptr};
    const Browser* key = &window;
    unsigned generation = run.generation;
    runAsyncPageScript([weak = run.window, id = run.tab] { return pageOf(weak, id); }, m_time, collectTextsScript(),
        [this, alive = std::weak_ptr<bool>(m_alive), key, generation](ScriptResult result) {
            if (alive.expired())
                return;
            // A failed or odd answer counts as a page without text.
            collected(key, generation, collectedTexts(result.value));
        },
        collectLimit);
}

PageTranslator::Run* PageTranslator::current(const Browser* window, unsigned generation)
{
    auto it = m_runs.find(window);
    if (it == m_runs.end() || it->second.generation != generation)
        return nullptr;
    if (it->second.window.expired()) {
        m_runs.erase(it);
        return nullptr;
    }
    return &it->second;
}

void PageTranslator::collected(const Browser* window, unsigned generation, std::vector<std::string> texts)
{
    Run* run = current(window, generation);
    if (!run)
        return;
    if (texts.empty())
        return end(window, nothingMessage);
    auto browser = run->window.lock();
    std::string target = browser->settings().stringValue("translateInto", "");
    std::size_t count = texts.size();
    auto job = m_backend.translate(numberedTexts(texts), target,
        [this, alive = std::weak_ptr<bool>(m_alive), window, generation, count](Result<std::vector<TranslationText>> answers) {
            if (alive.expired())
                return;
            translated(window, generation, count, std::move(answers));
        });
    // A backend that answered at once has ended the run already.
    if (Run* still = current(window, generation))
        still->job = std::move(job);
}

void PageTranslator::translated(const Browser* window, unsigned generation, std::size_t count,
    Result<std::vector<TranslationText>> answers)
{
    Run* run = current(window, generation);
    if (!run)
        return;
    if (!answers)
        return end(window, failedPrefix + answers.error().message);
    Page* page = pageOf(run->window, run->tab);
    // Another document has none of the collected nodes: writing would change nothing, and
    // saying "Translated" would be untrue.
    if (!page || page->url() != run->url)
        return end(window, std::string(failedPrefix) + pageChangedMessage);
    page->callAsyncFunction(writeBackScript(placeTranslations(count, *answers)), ScriptWorld::named(agentWorldName), {});
    end(window, doneMessage);
}

void PageTranslator::end(const Browser* window, const std::string& message)
{
    auto it = m_runs.find(window);
    if (it == m_runs.end())
        return;
    auto browser = it->second.window.lock();
    // The job may be the caller: it is dropped after its answer has been taken.
    auto job = std::move(it->second.job);
    m_runs.erase(it);
    if (browser)
        browser->showToast(message);
}

} // namespace vimek
