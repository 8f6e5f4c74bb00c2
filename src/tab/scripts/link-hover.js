// Reports the link under the pointer and the link of a context-menu click to the handler
// "vimek". Runs in the browser's own world in the main frame: the page cannot see it or
// post to its handler, and only the DOM is shared.
(() => {
    if (window.__vimekLinks)
        return;
    window.__vimekLinks = 1;
    let last = '';
    const linkOf = (event) => {
        const target = event.target;
        const anchor = target && target.closest ? target.closest('a[href]') : null;
        return anchor ? String(anchor.href) : '';
    };
    const post = (message) => {
        try {
            window.webkit.messageHandlers.vimek.postMessage(message);
        } catch (_) {
        }
    };
    document.addEventListener('mouseover', (event) => {
        const h = linkOf(event);
        if (h !== last) {
            last = h;
            post({ t: 'hover', h });
        }
    }, true);
    document.addEventListener('contextmenu', (event) => post({ t: 'ctx', h: linkOf(event) }), true);
})();
