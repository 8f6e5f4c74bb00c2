// Reports the link under the pointer, the link of a context-menu click and the user's clicks
// on links that open in this (the main) frame, and then whether each was followed, to the
// handler "vimek". Runs in the browser's own world in the main frame: the page cannot see it or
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
    // The engine cannot say which frame a navigation is for, so the browser learns here that
    // a click is the main frame's own. Only the user's clicks count (a click made by page
    // script is not trusted), and only links that open in this frame: a named target may be
    // a subframe, and a new window is told apart by the engine itself.
    const opensHere = (anchor) => {
        const base = document.querySelector('base[target]');
        const target = (anchor.getAttribute('target') || (base ? base.getAttribute('target') : '') || '').toLowerCase();
        return target === '' || target === '_self' || target === '_top' || target === '_parent';
    };
    document.addEventListener('click', (event) => {
        if (!event.isTrusted)
            return;
        const path = event.composedPath ? event.composedPath() : [event.target];
        const anchor = path.find((node) => node instanceof HTMLAnchorElement || node instanceof HTMLAreaElement);
        if (!anchor || !anchor.hasAttribute('href'))
            return;
        const here = opensHere(anchor);
        post({ t: 'click', h: here ? String(anchor.href) : '' });
        // Once the page's own handlers have had the click: the link is followed here unless
        // they kept it, or a modifier or another button opens it elsewhere.
        const plain = event.button === 0 && !event.ctrlKey && !event.shiftKey && !event.altKey && !event.metaKey;
        if (here && plain) {
            const h = String(anchor.href);
            setTimeout(() => {
                if (!event.defaultPrevented)
                    post({ t: 'followed', h });
            }, 0);
        }
    }, true);
})();
