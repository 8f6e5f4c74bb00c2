// The browser's relay for the page's notification and location calls. It runs in the
// browser's own world, in the top frame only: no page script, of the page or of a subframe,
// can post to the handler directly, and it is the only script that does. It adds the
// frame's own address, which the browser checks against the tab's.
(() => {
    if (window.__vimekRelay)
        return;
    window.__vimekRelay = 1;
    const handlers = window.webkit && window.webkit.messageHandlers;
    const handler = handlers && handlers.vimeknotify;
    // When the user last pressed a key or the pointer in the page. Only the engine's own
    // events are trusted; a page's synthetic ones are not, and this world's listeners run
    // before any of the page's.
    let gestureAt = -Infinity;
    const noteGesture = (event) => {
        if (event.isTrusted)
            gestureAt = performance.now();
    };
    for (const type of ['pointerdown', 'mousedown', 'keydown', 'touchend'])
        window.addEventListener(type, noteGesture, true);
    const gestureWindowMS = 5000;
    document.addEventListener('__vimekCall', (event) => {
        let call;
        try {
            call = JSON.parse(event.detail);
        } catch (e) {
            return;
        }
        if (!call || typeof call !== 'object' || typeof call.id !== 'number')
            return;
        const answer = (result, error) => document.dispatchEvent(new CustomEvent('__vimekAnswer', {
            detail: JSON.stringify({ id: call.id, result, error }),
        }));
        if (!handler) {
            answer(undefined, 'no tab');
            return;
        }
        const message = Object.assign({}, call.message && typeof call.message === 'object' ? call.message : {},
            { href: location.href, gesture: performance.now() - gestureAt < gestureWindowMS });
        handler.postMessage(message).then((r) => answer(r, undefined),
            (e) => answer(undefined, String((e && e.message) || e)));
    }, true);
})();
