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
    // How opaque an element's `filter` leaves it: the product of its opacity() functions,
    // each a number or a percentage, clamped to [0, 1] as the engine draws them.
    const filterOpacity = (filter) => {
        let opacity = 1;
        for (const [, argument] of (filter || '').matchAll(/opacity\(\s*([^)]*?)\s*\)/gi)) {
            if (argument === '')
                continue;
            let amount = parseFloat(argument);
            if (argument.endsWith('%'))
                amount /= 100;
            opacity *= Number.isNaN(amount) ? 0 : Math.min(Math.max(amount, 0), 1);
        }
        return opacity;
    };
    // Whether the user can see the field: not (nearly) transparent, whether by `opacity`
    // or by a `filter`, on the field or on any element around it; not hidden, not tiny,
    // inside the viewport and not covered by something else. A page may hide a sign-in
    // form under bait; such a field gets no menu and no login. This world's DOM functions
    // are its own: the page cannot change what they answer.
    const visibleToUser = (field) => {
        if (!shown(field))
            return false;
        // Visibility is inherited and a child may set it back to visible: the field's own
        // value says whether it is drawn.
        const own = getComputedStyle(field).visibility;
        if (own === 'hidden' || own === 'collapse')
            return false;
        const box = field.getBoundingClientRect();
        if (box.width < 8 || box.height < 8)
            return false;
        if (box.right <= 0 || box.bottom <= 0 || box.left >= innerWidth || box.top >= innerHeight)
            return false;
        let opacity = 1;
        for (let el = field; el && el.nodeType === 1; el = el.parentElement) {
            const style = getComputedStyle(el);
            if (style.display === 'none')
                return false;
            opacity *= parseFloat(style.opacity) * filterOpacity(style.filter);
            if (!(opacity >= 0.5))
                return false;
        }
        // Some point across the middle of the part in the viewport must show the field
        // itself (or its own label, which floats over many sign-in fields).
        const left = Math.max(box.left, 0), right = Math.min(box.right, innerWidth);
        const y = (Math.max(box.top, 0) + Math.min(box.bottom, innerHeight)) / 2;
        const labels = Array.from(field.labels || []);
        const showsField = (el) => !!el && (el === field || field.contains(el)
            || labels.some((label) => label === el || label.contains(el)));
        return [0.5, 0.2, 0.8].some((at) => showsField(document.elementFromPoint(left + (right - left) * at, y)));
    };
    // The menu opens only when the user asks in the field itself (a page's script can
    // focus a field, but cannot make a trusted event): a press of the pointer on the field
    // that puts the keyboard there, or on the field that already has it; the Tab or
    // Shift+Tab whose own focus move brings the keyboard there; or Down in the field. A key
    // pressed anywhere else asks for nothing, whatever the page then focuses.
    let pressedAt = -Infinity;
    let pressedOn = null;
    const notePress = (event) => {
        if (!event.isTrusted)
            return;
        pressedAt = performance.now();
        pressedOn = event.target;
        if (event.target === document.activeElement)
            offer(event.target);
    };
    for (const type of ['pointerdown', 'mousedown'])
        window.addEventListener(type, notePress, true);
    // A trusted Tab moves the focus before the next task; a focus that comes later is the
    // page's own.
    let tabbing = false;
    window.addEventListener('keydown', (event) => {
        if (!event.isTrusted || event.ctrlKey || event.altKey || event.metaKey)
            return;
        // The engine names the key of Shift+Tab "Unidentified"; its code is still Tab's.
        if (event.key === 'Tab' || event.code === 'Tab') {
            tabbing = true;
            setTimeout(() => { tabbing = false; }, 0);
        } else if (event.key === 'ArrowDown' && !event.shiftKey && event.target === document.activeElement) {
            offer(event.target);
        }
    }, true);
    const askedByUser = (field) => {
        const byTab = tabbing;
        tabbing = false;
        return byTab || (performance.now() - pressedAt < 1000 && pressedOn
            && (pressedOn === field || (pressedOn.nodeType === 1 && field.contains(pressedOn))));
    };
    // Filling moves the focus through the fields; that asks for no menu.
    let filling = false;
    let offeredAt = -Infinity;
    const offer = (field) => {
        if (filling)
            return;
        if (!(field instanceof HTMLInputElement))
            return;
        const pw = (field.type || '').toLowerCase() === 'password' ? field : passwordIn(field.form || document);
        if (!pw || (field !== pw && userFor(pw) !== field))
            return;
        if (!visibleToUser(field) || !visibleToUser(pw))
            return;
        // A press and the focus it gives ask once.
        const now = performance.now();
        if (now - offeredAt < 50)
            return;
        offeredAt = now;
        const box = field.getBoundingClientRect();
        post({ t: 'focus', x: box.left, y: box.bottom, w: box.width, isNew: isNew(pw) });
    };
    document.addEventListener('focusin', (event) => {
        if (askedByUser(event.target))
            offer(event.target);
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
    // Nothing goes into a field the user cannot see.
    const fill = (user, pass) => {
        const pw = passwordIn(document);
        if (!pw || !visibleToUser(pw))
            return false;
        if (user) {
            const field = userFor(pw);
            if (field && !visibleToUser(field))
                return false;
            if (field)
                setValue(field, user);
            setValue(pw, pass);
            return true;
        }
        // A new password goes into every password field of the form (the confirmation too).
        Array.from((pw.form || document).querySelectorAll('input[type=password]')).filter(visibleToUser)
            .forEach((field) => setValue(field, pass));
        return true;
    };
})();
