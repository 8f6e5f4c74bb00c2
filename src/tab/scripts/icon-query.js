// Answers the address of the page's best icon: the largest one of at most 64 pixels, else
// the largest of all, else the site's /favicon.ico. The answer is checked by the browser.
(() => {
    const relOf = (link) => (link.getAttribute('rel') || '').toLowerCase();
    const links = Array.from(document.querySelectorAll('link[rel]')).filter((link) => {
        const rel = relOf(link);
        return rel.split(/\s+/).includes('icon') || rel === 'apple-touch-icon';
    });
    const sizeOf = (link) => {
        const n = parseInt((link.getAttribute('sizes') || '').split('x')[0], 10);
        if (n > 0)
            return n;
        return relOf(link).includes('apple') ? 180 : 16;
    };
    const sized = links.map((link, index) => ({ link, index, size: sizeOf(link) }))
        .sort((a, b) => b.size - a.size || a.index - b.index);
    const pick = sized.find((entry) => entry.size <= 64) || sized[0];
    return pick ? String(pick.link.href) : location.origin + '/favicon.ico';
})()
