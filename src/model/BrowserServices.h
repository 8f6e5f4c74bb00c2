#pragma once

#include "model/FeedSource.h"
#include "model/FolderSyncPayload.h"
#include "model/SessionStore.h"
#include "platform/Settings.h"
#include "platform/TimeSource.h"
#include "tab/PageFactory.h"
#include "tab/WebsiteDataStore.h"
#include "ui/PromptPresenter.h"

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
    // Where modal questions go; null: the program's shared presenter.
    PromptPresenter* prompts = nullptr;
    // Downloads and reads live folders' feeds; null: live folders never fetch.
    FeedSource* feeds = nullptr;
    // The current search engine's address with "%s" for the words; empty: the default.
    std::function<std::string()> searchTemplate;
};

} // namespace vimek
