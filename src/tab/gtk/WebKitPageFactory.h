#pragma once

#include "tab/PageFactory.h"
#include "tab/gtk/WebKitPage.h"

namespace vimek {

// Makes the pages of one window, each with its own view, content manager and settings,
// all carrying the window's page scripts and content-blocking list.
class WebKitPageFactory final : public PageFactory {
public:
    explicit WebKitPageFactory(WebKitPageOptions options);
    ~WebKitPageFactory() override;

    // The compiled content-blocking list for the pages made from now on; null for none.
    void setContentFilter(WebKitUserContentFilter* filter);

    // A store this registry did not make gives a page of the default store.
    std::unique_ptr<Page> makePage(std::shared_ptr<WebsiteDataStore> store) override;

private:
    WebKitPageOptions m_options;
};

} // namespace vimek
