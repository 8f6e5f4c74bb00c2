#pragma once

#include "model/FolderSyncPayload.h"
#include "model/SessionStore.h"
#include "platform/Settings.h"
#include "platform/TimeSource.h"
#include "tab/PageFactory.h"
#include "tab/WebsiteDataStore.h"

#include <functional>
#include <memory>

namespace vimek {

enum class Privacy { Ordinary, Private };

// What a window model needs from the rest of the program. The application fills it once;
// tests fill it with fakes. Every pointer except the page factory maker must be set.
struct BrowserServices {
    TimeSource* time = nullptr;
    Settings* settings = nullptr;
    SessionStore* sessionStore = nullptr;
    WebsiteDataStores* dataStores = nullptr;
    // May be null: the sync file then holds no bookmarks.
    BookmarkTreeSource* bookmarks = nullptr;
    // Makes the page factory of a new window (its shared scripts and handlers depend on
    // whether the window is private). Empty: tabs never get pages (headless use).
    std::function<std::unique_ptr<PageFactory>(Privacy)> makePageFactory;
};

} // namespace vimek
