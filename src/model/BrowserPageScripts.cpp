// The page commands that run a script of the browser's in the page and act on its answer:
// copying as Markdown, reading mode, hiding a part of the page and the page's source.
#include "model/Browser.h"

#include "model/PageSource.h"
#include "platform/HostNames.h"
#include "tab/PageScripts.h"
#include "tab/Tab.h"

namespace vimek {

void Browser::copyPageAsMarkdown()
{
    Tab* tab = activeTab();
    Page* page = tab ? tab->page() : nullptr;
    if (!page)
        return;
    // Read from the browser's own world: the page's scripts cannot change what it sees.
    std::weak_ptr<Browser> weak = weak_from_this();
    Uuid tabID = tab->id();
    page->evaluateScript(pagescripts::pageMarkdown(), ScriptWorld::named(agentWorldName),
        [weak, tabID](std::optional<json::Json> result) {
            if (auto self = weak.lock())
                self->copyMarkdownResult(result, tabID);
        });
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
    Tab* tab = activeTab();
    Page* page = tab ? tab->page() : nullptr;
    if (!page)
        return;
    std::weak_ptr<Browser> weak = weak_from_this();
    Uuid tabID = tab->id();
    page->evaluateScript(pagescripts::reader(), ScriptWorld::named(linksWorldName), [weak, tabID](std::optional<json::Json> result) {
        if (auto self = weak.lock())
            self->applyReadingResult(result, tabID);
    });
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
