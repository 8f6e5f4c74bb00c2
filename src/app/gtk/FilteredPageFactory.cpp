#include "app/gtk/FilteredPageFactory.h"

#include "app/gtk/WebKitContentRuleListStore.h"

#include <algorithm>

namespace vimek {

namespace {

std::vector<FilteredPageFactory*>& factories()
{
    static std::vector<FilteredPageFactory*> all;
    return all;
}

} // namespace

FilteredPageFactory::FilteredPageFactory(WebKitPageOptions options, const CompiledRuleListPtr& list)
    : m_factory(options)
{
    setRuleList(list);
    factories().push_back(this);
}

FilteredPageFactory::~FilteredPageFactory() { std::erase(factories(), this); }

const std::vector<FilteredPageFactory*>& FilteredPageFactory::live() { return factories(); }

std::unique_ptr<Page> FilteredPageFactory::makePage(std::shared_ptr<WebsiteDataStore> store)
{
    return m_factory.makePage(std::move(store));
}

void FilteredPageFactory::setRuleList(const CompiledRuleListPtr& list)
{
    m_list = list;
    auto* compiled = dynamic_cast<const WebKitCompiledRuleList*>(list.get());
    m_factory.setContentFilter(compiled ? compiled->filter() : nullptr);
}

} // namespace vimek
