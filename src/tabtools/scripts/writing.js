// Writing help: tells the browser where the selection is in the focused text field once
// three or more characters are selected, and when it goes. Runs once per document, in the
// browser's own script world.
(() => {
    if (window.__vimekWrite)
        return;
    window.__vimekWrite = true;
    let timer = null;
    let shown = false;

    const post = (message) => {
        try {
            window.webkit.messageHandlers.vimekWrite.postMessage(message);
        } catch (e) {
        }
    };
    const textTypes = ['text', 'search', 'email', 'url', ''];
    const editable = (el) => !!el && (el.isContentEditable || el.tagName === 'TEXTAREA'
        || (el.tagName === 'INPUT' && textTypes.includes((el.getAttribute('type') || '').toLowerCase())));
    const secret = (el) => {
        if ((el.type || '').toLowerCase() === 'password')
            return true;
        if (/password|one-time-code|cc-/i.test(el.getAttribute('autocomplete') || ''))
            return true;
        const security = getComputedStyle(el).webkitTextSecurity;
        return !!security && security !== 'none';
    };

    const report = () => {
        const el = document.activeElement;
        let count = 0;
        let rect = null;
        if (editable(el) && !secret(el)) {
            if (el.isContentEditable) {
                const sel = document.getSelection();
                if (sel && sel.rangeCount > 0 && !sel.isCollapsed) {
                    count = sel.toString().trim().length;
                    const range = sel.getRangeAt(0);
                    rect = range.getBoundingClientRect();
                    window.__vimekRange = range.cloneRange();
                }
            } else if (el.selectionEnd > el.selectionStart) {
                count = el.selectionEnd - el.selectionStart;
                rect = el.getBoundingClientRect();
                window.__vimekSel = [el.selectionStart, el.selectionEnd];
            }
            window.__vimekField = el;
        }
        if (count >= 3 && rect && rect.width + rect.height > 0) {
            shown = true;
            post({ t: 'sel', x: rect.left, y: rect.top, w: rect.width, h: rect.height });
        } else if (shown) {
            shown = false;
            post({ t: 'clear' });
        }
    };
    const later = () => {
        clearTimeout(timer);
        timer = setTimeout(report, 350);
    };
    document.addEventListener('selectionchange', later);
    document.addEventListener('select', later, true);
    document.addEventListener('keyup', later, true);
    window.addEventListener('scroll', () => {
        if (shown) {
            shown = false;
            post({ t: 'clear' });
        }
    }, true);
})();
