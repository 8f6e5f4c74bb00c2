/*
 * Asks before deleting a space that still has tabs, and deletes an empty one without asking.
 */
#include "ui/DeleteSpacePrompt.h"

namespace vimek {

PromptSpec deleteSpacePrompt(const std::string& spaceName, int tabCount)
{
    PromptSpec spec;
    spec.icon = "trash";
    spec.title = "Delete \u201C" + spaceName + "\u201D?";
    spec.message = "Its " + std::to_string(tabCount) + " tab" + (tabCount == 1 ? "" : "s")
        + " close with it. Favorites stay. You can undo this for a few seconds.";
    // The order matters: the result handler in `confirmDeleteSpace` takes index 0 as the deletion,
    // and `cancel` below points at index 1.
    spec.buttons = {"Delete Space", "Cancel"};
    spec.cancel = 1;
    spec.toggleOn = true;
    spec.destructive = true;
    return spec;
}

void confirmDeleteSpace(PromptPresenter& presenter, std::optional<WindowHandle> window,
    const std::string& spaceName, int tabCount, std::function<void()> deleteSpace)
{
    // Here the callback runs before this function returns; otherwise it waits for the presenter's
    // answer.
    if (tabCount < 1) {
        if (deleteSpace)
            deleteSpace();
        return;
    }
    presenter.present(deleteSpacePrompt(spaceName, tabCount), window,
        [deleteSpace = std::move(deleteSpace)](PromptResult result) {
            if (result.button == 0 && deleteSpace)
                deleteSpace();
        });
}

} // namespace vimek
