#pragma once

#include "tab/Page.h"
#include "tab/WebsiteDataStore.h"

#include <memory>

namespace vimek {

// Makes the web pages of one window. The engine adapter keeps the window's shared content
// manager (its message handlers, page scripts and content-blocking list) inside its
// factory, so every page it makes carries them; the window model only says which website
// data store a page uses.
class PageFactory {
public:
    virtual ~PageFactory() = default;
    virtual std::unique_ptr<Page> makePage(std::shared_ptr<WebsiteDataStore> store) = 0;
};

} // namespace vimek
