/*
 * Makes WebKit pages with a content filter, the writing script and a writing bar. Each factory is
 * in one process-wide list from its construction to its destruction, and live() hands out that
 * list.
 */
#include "app/gtk/FilteredPageFactory.h"

#include "app/gtk/WebKitContentRuleListStore.h"
#include "tabtools/WritingScripts.h"
#include "tabtools/gtk/WritingBar.h"

#include <algorithm>

namespace vimek {

namespace {

std::vector<FilteredPageFactory*>& factories()
{
    // Created on first use, so the list is ready however early the first factory is made.
    static std::vector<FilteredPageFactory*> all;
    return all;
}

} // namespace

namespace {

// Every window's pages, private ones too, carry writing help's script.
WebKitPageOptions withWritingHelp(WebKitPageOptions options)
{
    // Replaces any writing script already in the caller's options.
    options.writingScript = std::string(writingScriptSource("writing"));
    return options;
}

} // namespace

FilteredPageFactory::FilteredPageFactory(WebKitPageOptions options, const CompiledRuleListPtr& list)
    : m_factory(withWritingHelp(std::move(options)))
{
    setRuleList(list);
    factories().push_back(this);
}

FilteredPageFactory::~FilteredPageFactory() { std::erase(factories(), this); }

const std::vector<FilteredPageFactory*>& FilteredPageFactory::live() { return factories(); }

std::unique_ptr<Page> FilteredPageFactory::makePage(std::shared_ptr<WebsiteDataStore> store)
{
    auto page = m_factory.makePage(std::move(store));
    if (page)
        gtk::WritingBar::attach(*page);
    return page;
}

void FilteredPageFactory::setRuleList(const CompiledRuleListPtr& list)
{
    m_list = list;
    // A null list or one of another kind fails the cast, and the factory is then given a null
    // filter.
    auto* compiled = dynamic_cast<const WebKitCompiledRuleList*>(list.get());
    m_factory.setContentFilter(compiled ? compiled->filter() : nullptr);
}

} // namespace vimek
