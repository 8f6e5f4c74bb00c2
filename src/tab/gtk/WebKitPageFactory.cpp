#include "tab/gtk/WebKitPageFactory.h"

#include "tab/gtk/WebKitDataStores.h"

#include <webkit/webkit.h>


namespace vimek {

WebKitPageFactory::WebKitPageFactory(WebKitPageOptions options)
    : m_options(options)
{
    m_options.contentFilter = nullptr;
    setContentFilter(options.contentFilter);
}

WebKitPageFactory::~WebKitPageFactory()
{
    setContentFilter(nullptr);
}

void WebKitPageFactory::setContentFilter(WebKitUserContentFilter* filter)
{
    if (filter)
        webkit_user_content_filter_ref(filter);
    if (m_options.contentFilter)
        webkit_user_content_filter_unref(m_options.contentFilter);
    m_options.contentFilter = filter;
}

std::unique_ptr<Page> WebKitPageFactory::makePage(std::shared_ptr<WebsiteDataStore> store)
{
    auto options = m_options;
    auto* webkitStore = dynamic_cast<WebKitDataStore*>(store.get());
    std::shared_ptr<WebsiteDataStore> fallback;
    if (!webkitStore) {
        fallback = WebKitDataStores::shared().defaultStore();
        webkitStore = static_cast<WebKitDataStore*>(fallback.get());
    }
    options.session = webkitStore->session();
    return std::make_unique<WebKitPage>(options);
}

} // namespace vimek
