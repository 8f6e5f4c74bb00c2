// Tells the handler "vimek" whether the upload input the user is about to open asks for a
// folder (`webkitdirectory`): the engine's own request to choose files does not say. Runs in
// the browser's own world in every frame, where the page cannot post to the handler. The
// click reaches this listener before the input's own default action asks for the chooser,
// and both travel on the same channel, so the answer is there first. An input opened by
// script (`input.click()`) or by the keyboard gets a click too.
(() => {
    if (window.__vimekUploads)
        return;
    window.__vimekUploads = 1;
    document.addEventListener('click', (event) => {
        const path = event.composedPath ? event.composedPath() : [event.target];
        const input = path.find((node) => node instanceof HTMLInputElement && node.type === 'file');
        if (!input)
            return;
        try {
            window.webkit.messageHandlers.vimek.postMessage({ t: 'upload', d: input.hasAttribute('webkitdirectory') });
        } catch (_) {
        }
    }, true);
})();
