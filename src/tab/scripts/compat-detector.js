// Tells the browser, once per page, that the page says it does not support this browser.
(() => {
    if (window.__vimekCompat)
        return;
    window.__vimekCompat = 1;
    setTimeout(() => {
        const text = (document.body ? document.body.innerText || '' : '').slice(0, 20000);
        if (/(browser (is|isn't|is not) (not )?supported|unsupported browser|browser not supported|please (use|switch to|download|upgrade to) (google )?chrome|works best (in|with|on) (google )?chrome|requires (google )?chrome|open (this|it) in (google )?chrome|not compatible with (your|this) browser|update your browser to|web ?(bluetooth|usb|serial|hid|midi)[^.]{0,40}(not (supported|available)|isn't supported|unsupported)|(doesn't|does not|can't|cannot) (support|use) (the )?(web ?(bluetooth|usb|serial|hid|midi)|file system access))/i.test(text)) {
            try {
                window.webkit.messageHandlers.vimek.postMessage({ t: 'compat', h: '' });
            } catch (_) {
            }
        }
    }, 1800);
})();
