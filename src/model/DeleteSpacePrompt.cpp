/*
 * Decides which tabs a space's deletion closes, words the question about them and runs the
 * deletion once it is confirmed. The confirmation skips the question when no tab would close.
 */
#include "model/DeleteSpacePrompt.h"

#include "tab/Tab.h"

namespace vimek {

bool tabGoesWithSpace(const Tab& tab, const Uuid& spaceID)
{
    return tab.record().space == spaceID && !tab.record().isFavorite();
}

PromptContent deleteSpacePrompt(const std::string& spaceName, int tabCount)
{
    PromptContent promptContent;
    promptContent.icon = "trash";
    promptContent.title = "Delete \u201C" + spaceName + "\u201D?";
    // The noun and the verb both follow the count: 1 gives "Its 1 tab closes with it", 3 gives
    // "Its 3 tabs close with it".
    promptContent.message = "Its " + std::to_string(tabCount) + " tab" + (tabCount == 1 ? "" : "s")
        + (tabCount == 1 ? " closes" : " close") + " with it. Favorites stay. You can undo this for a few seconds.";
    promptContent.buttons = {"Delete Space", "Cancel"};
    promptContent.cancel = 1;
    promptContent.toggleOn = true;
    promptContent.destructive = true;
    return promptContent;
}

void confirmDeleteSpace(PromptPresenter& presenter, std::optional<WindowHandle> window,
    const std::string& spaceName, int tabCount, std::function<void()> deleteSpace)
{
    if (tabCount < 1) {
        if (deleteSpace)
            deleteSpace();
        return;
    }
    presenter.present(deleteSpacePrompt(spaceName, tabCount), window,
        [deleteSpace = std::move(deleteSpace)](PromptResult result) {
            // Button 0 is the first entry of the buttons list, so reordering that list means
            // changing this index and the cancel index.
            if (result.button == 0 && deleteSpace)
                deleteSpace();
        });
}

} // namespace vimek
