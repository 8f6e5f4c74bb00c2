#pragma once

#include "platform/PromptContent.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace vimek {

// Names one toolkit window for the logic layer, which never sees the toolkit. The view
// layer hands one to each window model it shows; a handle whose window has closed simply
// matches no window any more. Zero is never a window.
struct WindowHandle {
    std::uint64_t value = 0;

    explicit operator bool() const { return value != 0; }
    friend auto operator<=>(const WindowHandle&, const WindowHandle&) = default;
};

using PromptCallback = std::function<void(PromptResult)>;

// The port through which models ask the user a modal question. The program installs the
// toolkit presenter; headless code and tests get one that never shows anything.
class PromptPresenter {
public:
    virtual ~PromptPresenter() = default;

    // Shows the prompt over `window` (else over the key window, else over the first
    // visible window) and calls `done` once on the main loop with the answer. Prompts of
    // one window are shown one after another in the order they were asked for. When no
    // window can show it, or the window closes before the prompt is answered, `done`
    // receives PromptResult::unshown(promptContent). `done` is always called exactly once, never
    // before present() has returned; a caller that may go away first must guard its
    // callback (sigc::track_obj or a weak pointer).
    virtual void present(PromptContent promptContent, std::optional<WindowHandle> window, PromptCallback done) = 0;

    // Asks a question that holds up the whole application and returns the answer. The
    // main loop keeps running inside, so timers and replies still arrive meanwhile.
    virtual PromptResult runModal(PromptContent promptContent) = 0;
    // Whether an app-modal question is on screen now.
    virtual bool modalRunning() const { return false; }
    // Ends the app-modal question on screen, if any, as unshown: the program is going away
    // (a signal, the end of the desktop session) and no one is left to answer it.
    virtual void endModal() {}

    // The presenter of the running program; one that answers every prompt as unshown
    // until the view layer installs its own.
    static PromptPresenter& shared();
    // The view layer (and tests) install theirs; nullptr goes back to the unshown one.
    static void setShared(PromptPresenter* presenter);
};

// Answers every prompt as not shown: used where there is no display. Questions that guard
// something (an approval, a permission) therefore end refused, never granted.
class UnavailablePromptPresenter final : public PromptPresenter {
public:
    void present(PromptContent promptContent, std::optional<WindowHandle> window, PromptCallback done) override;
    PromptResult runModal(PromptContent promptContent) override;
};

} // namespace vimek
