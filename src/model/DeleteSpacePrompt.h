#pragma once

#include "platform/PromptPresenter.h"
#include "platform/Uuid.h"

#include <functional>
#include <optional>
#include <string>

namespace vimek {

class Tab;

// Whether a tab leaves with its space when the space is deleted: every tab of the space,
// pinned ones included, except favorites, which show in every space.
bool tabGoesWithSpace(const Tab& tab, const Uuid& spaceID);

// The question asked before a space that still holds tabs is deleted: "Delete Space" is
// the destructive default button and Escape chooses "Cancel".
PromptContent deleteSpacePrompt(const std::string& spaceName, int tabCount);

// The confirmation flow for deleting a space whose name and count of closing tabs (its
// tabs that are not favorites) were taken now: with no such tabs `deleteSpace` runs at
// once; otherwise it runs only when the user picks "Delete Space". The window model
// calls this and passes its own deletion by id, so tabs that move while the question is
// open change nothing.
void confirmDeleteSpace(PromptPresenter& presenter, std::optional<WindowHandle> window,
    const std::string& spaceName, int tabCount, std::function<void()> deleteSpace);

} // namespace vimek
