#pragma once

#include "app/ContentRuleListStore.h"
#include "tab/gtk/WebKitPageFactory.h"

#include <vector>

namespace vimek {

// A window's page factory that keeps up with the content-blocking list: every live one is
// listed, so that a newly compiled list reaches the pages each window makes from then on.
class FilteredPageFactory final : public PageFactory {
public:
    FilteredPageFactory(WebKitPageOptions options, const CompiledRuleListPtr& list);
    ~FilteredPageFactory() override;
    FilteredPageFactory(const FilteredPageFactory&) = delete;
    FilteredPageFactory& operator=(const FilteredPageFactory&) = delete;

    std::unique_ptr<Page> makePage(std::shared_ptr<WebsiteDataStore> store) override;
    void setRuleList(const CompiledRuleListPtr& list);

    static const std::vector<FilteredPageFactory*>& live();

private:
    WebKitPageFactory m_factory;
    // Holds the compiled list for as long as pages may be made with it.
    CompiledRuleListPtr m_list;
};

} // namespace vimek
