// Login forms and fields for the browser's password saving and filling. Runs in the
// browser's own world in the top frame: the page cannot post to its handler, and each
// message names the frame's address, which the browser checks against the tab's.
(() => {
    if (window.__vimekPW)
        return;
    window.__vimekPW = 1;
    const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.vimekpw;
    const post = (message) => {
        if (!handler)
            return;
        message.href = location.href;
        try {
            handler.postMessage(message);
        } catch (e) {
        }
    };
    const shown = (el) => !!el && el.getClientRects().length > 0;
    const passwordIn = (root) => Array.from((root || document).querySelectorAll('input[type=password]')).find(shown);
    const userFor = (pw) => {
        const inputs = Array.from((pw.form || document).querySelectorAll('input')).filter(shown);
        for (let i = inputs.indexOf(pw) - 1; i >= 0; i--) {
            const type = (inputs[i].getAttribute('type') || 'text').toLowerCase();
            if (type === 'text' || type === 'email' || type === 'tel')
                return inputs[i];
        }
        return null;
    };
    const isNew = (pw) => (pw.getAttribute('autocomplete') || '').toLowerCase() === 'new-password';
    const report = (root) => {
        const pw = passwordIn(root);
        if (!pw || !pw.value)
            return;
        const user = userFor(pw);
        post({ t: 'save', user: user ? user.value : '', pass: pw.value, isNew: isNew(pw) });
    };
    document.addEventListener('submit', (event) => report(event.target), true);
    document.addEventListener('click', (event) => {
        const button = event.target && event.target.closest
            && event.target.closest('button, input[type=submit], input[type=image]');
        if (button && (button.type || 'submit') === 'submit')
            report(button.form || document);
    }, true);
    // Filling moves the focus through the fields; that asks for no menu.
    let filling = false;
    document.addEventListener('focusin', (event) => {
        const field = event.target;
        if (filling)
            return;
        if (!(field instanceof HTMLInputElement))
            return;
        const pw = (field.type || '').toLowerCase() === 'password' ? field : passwordIn(field.form || document);
        if (!pw || (field !== pw && userFor(pw) !== field))
            return;
        const box = field.getBoundingClientRect();
        post({ t: 'focus', x: box.left, y: box.bottom, w: box.width, isNew: isNew(pw) });
    }, true);
    const setValue = (field, value) => {
        field.focus();
        field.value = value;
        field.dispatchEvent(new Event('input', { bubbles: true }));
        field.dispatchEvent(new Event('change', { bubbles: true }));
    };
    window.__vimekFill = (user, pass) => {
        filling = true;
        try {
            return fill(user, pass);
        } finally {
            filling = false;
        }
    };
    const fill = (user, pass) => {
        const pw = passwordIn(document);
        if (!pw)
            return false;
        if (user) {
            const field = userFor(pw);
            if (field)
                setValue(field, user);
            setValue(pw, pass);
            return true;
        }
        // A new password goes into every password field of the form (the confirmation too).
        Array.from((pw.form || document).querySelectorAll('input[type=password]')).filter(shown)
            .forEach((field) => setValue(field, pass));
        return true;
    };
})();
