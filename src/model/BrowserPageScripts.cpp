// The page commands that run a script of the browser's in the page and act on its answer:
// copying as Markdown, reading mode, hiding a part of the page and the page's source.
#include "model/Browser.h"

#include "model/PageSource.h"
#include "platform/HostNames.h"
#include "tab/PageScripts.h"
#include "tab/Tab.h"

namespace vimek {

namespace {

// Runs `script` in the current page and hands its answer, with the tab's id, to `answer` of
// the window, while the window lasts. Nothing without a current page.
void askCurrentPage(Browser& window, const std::string& script, const ScriptWorld& world,
    void (Browser::*answer)(const std::optional<json::Json>&, const Uuid&))
{
    Tab* tab = window.activeTab();
    Page* page = tab ? tab->page() : nullptr;
    if (!page)
        return;
    std::weak_ptr<Browser> weak = window.weak_from_this();
    Uuid tabID = tab->id();
    page->evaluateScript(script, world, [weak, tabID, answer](std::optional<json::Json> result) {
        if (auto self = weak.lock())
            ((*self).*answer)(result, tabID);
    });
}

} // namespace

void Browser::copyPageAsMarkdown()
{
    // Read from the browser's own world: the page's scripts cannot change what it sees.
    askCurrentPage(*this, pagescripts::pageMarkdown(), ScriptWorld::named(agentWorldName), &Browser::copyMarkdownResult);
}

void Browser::copyMarkdownResult(const std::optional<json::Json>& result, const Uuid& tabID)
{
    Tab* tab = this->tab(tabID);
    if (!tab || !result || !result->is_string())
        return;
    copyText("# " + tab->displayTitle() + "\n" + tab->record().url + "\n\n" + result->get<std::string>());
    showToast("Copied the page as Markdown");
}

void Browser::toggleReadingMode()
{
    askCurrentPage(*this, pagescripts::reader(), ScriptWorld::named(linksWorldName), &Browser::applyReadingResult);
}

void Browser::applyReadingResult(const std::optional<json::Json>& result, const Uuid& tabID)
{
    Tab* tab = this->tab(tabID);
    if (!tab)
        return;
    if (!result || !result->is_string()) {
        showToast("This page can't be shown in reading mode.");
        return;
    }
    tab->setReading(result->get<std::string>() == "on");
}

void Browser::pickElementToHide()
{
    Tab* tab = activeTab();
    Page* page = tab ? tab->page() : nullptr;
    const std::string host = tab ? displayHost(tab->record().url) : std::string();
    // What is hidden is kept for the site: a page without one has nowhere to keep it.
    if (!page || host.empty())
        return;
    showToast("Click anything on the page to hide it. Esc cancels.");
    std::weak_ptr<Browser> weak = weak_from_this();
    Uuid tabID = tab->id();
    page->callAsyncFunction(pagescripts::picker(), ScriptWorld::page(),
        [weak, tabID, host](std::optional<json::Json> picked) {
            auto self = weak.lock();
            if (Tab* tab = self ? self->tab(tabID) : nullptr)
                self->hidePickedElement(picked, host, *tab);
        });
}

void Browser::viewSource()
{
    Tab* tab = activeTab();
    if (!tab || !tab->page())
        return;
    std::weak_ptr<Browser> weak = weak_from_this();
    std::string title = tab->displayTitle();
    tab->evaluateScript("document.documentElement.outerHTML", [weak, title](std::optional<json::Json> result) {
        if (auto self = weak.lock())
            self->showSource(result, title);
    });
}

void Browser::showSource(const std::optional<json::Json>& result, const std::string& title)
{
    if (!result || !result->is_string())
        return;
    TabRecord record = freshRecord("");
    record.title = sourceTabTitle(title);
    Tab& shown = openTab(makeTab(std::move(record)), activeTab());
    selectTab(shown);
    changed();
    if (Page* page = shown.page())
        page->loadHTML(sourcePageHTML(result->get<std::string>(), title));
}

} // namespace vimek
