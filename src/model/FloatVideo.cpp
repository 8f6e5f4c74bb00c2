/*
 * Toggles picture-in-picture by running a script in the tab's page, and asks with a second script
 * whether the engine offers it at all. The toggle's script answers with a short word, and only
 * "none" leads to a toast. Both answers come back through callbacks.
 */
#include "model/FloatVideo.h"

#include "model/Browser.h"

namespace vimek {

namespace {

// The body of an asynchronous page function; its answer is "off", "none" or "on".
constexpr const char* pictureInPictureScript = R"JS(if (document.pictureInPictureElement) {
  await document.exitPictureInPicture();
  return 'off';
}
const videos = [...document.querySelectorAll('video')].filter(v => v.readyState > 0 && !v.disablePictureInPicture);
const area = v => v.clientWidth * v.clientHeight;
const chosen = videos.find(v => !v.paused && !v.ended) || videos.reduce((a, b) => (a && area(a) >= area(b) ? a : b), null);
if (!chosen) return 'none';
await chosen.requestPictureInPicture();
return 'on';)JS";

// Looks at the engine's video prototype, not at the document, so a page without videos can still
// answer true.
constexpr const char* canFloatScript
    = "typeof HTMLVideoElement === 'function' && typeof HTMLVideoElement.prototype.requestPictureInPicture === 'function'";

} // namespace

void floatTabVideo(Browser& browser, Tab& tab)
{
    browser.selectTab(tab);
    // The active tab is read again after the selection, and it may be missing or have no page.
    Tab* current = browser.activeTab();
    if (!current || !current->page())
        return;
    current->page()->callAsyncFunction(pictureInPictureScript, ScriptWorld::page(),
        [weak = browser.weak_from_this()](std::optional<json::Json> answer) {
            if (auto window = weak.lock(); window && answer && answer->is_string() && *answer == "none")
                window->showToast("No video on this page to float.");
        });
}

void askVideoCanFloat(Tab& tab, std::function<void(bool)> answer)
{
    // Without a page the callback runs before this function returns, so callers must be ready for
    // that. A missing or non-boolean script result counts as false.
    if (!tab.page()) {
        answer(false);
        return;
    }
    tab.evaluateScript(canFloatScript, [answer = std::move(answer)](std::optional<json::Json> value) {
        answer(value && value->is_boolean() && value->get<bool>());
    });
}

} // namespace vimek
