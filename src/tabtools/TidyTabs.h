#pragma once

#include "ai/AICall.h"
#include "platform/Error.h"
#include "platform/Uuid.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vimek {

class Browser;
class Tab;

// A proposed folder: its name and the tabs it would hold, by id, since a tab may close
// while the proposal waits for the user.
struct TidyGroup {
    std::string name;
    std::vector<Uuid> tabs;

    friend bool operator==(const TidyGroup&, const TidyGroup&) = default;
};

// What a tidy run needs of the rest of the program.
struct TidyServices {
    // Whether the model may sort the tabs (a provider is set up).
    bool aiUsable = false;
    // One model call with the fast model: the system prompt and the user's text; `done`
    // gets the reply's text.
    std::function<AICall(
        const std::string& system, const std::string& user, std::function<void(Result<std::string>)> done)>
        complete;
    // Shows the proposal for the user to change and apply.
    std::function<void(Browser& window, std::vector<TidyGroup> groups, const std::string& how, size_t looseCount)>
        showPreview;
};

extern const char* const tidySystemPrompt;

// The folders the model proposed: at least two tabs each, a tab in one folder at most,
// names cut to 40 characters; `tabs` are the listed tabs, numbered from 1. An error when
// the reply holds no JSON object of folders.
Result<std::vector<TidyGroup>> parseTidyFolders(std::string_view reply, const std::vector<Uuid>& tabs);
// Tabs of one site, at least two of them, the largest groups first.
std::vector<TidyGroup> groupTabsBySite(const std::vector<Tab*>& tabs);
// The name of a site's folder: "Shop" for shop.com, news.shop.co.uk or mail.shop.io.
std::string siteFolderName(std::string_view url);

// Starts tidying the window's loose tabs (one run at a time in the whole program).
void tidyTabs(Browser& window, TidyServices services);
bool tidyRunning();
// Makes the folders and moves the tabs in, keeping one record that undoTidy puts back.
void makeTidyFolders(Browser& window, const std::vector<TidyGroup>& groups);
// Whether a tidy can be undone, and undoing it in the window it was made in.
bool canUndoTidy();
void undoTidy();
// Forgets the run in progress and the undo record (tests, and the end of the program).
void resetTidyState();

} // namespace vimek
