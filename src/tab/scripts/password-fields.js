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
    // Whether an element's own style lets something other than its plain box reach the
    // screen: a mask, a clip, a blend with what is under it, or any filter but opacity()
    // (an SVG filter can set every pixel's alpha to 0). The page chooses these, and how they
    // draw cannot be read back, so a login field under any of them counts as hidden.
    const drawnOtherwise = (style) => {
        const set = (name) => {
            const value = style.getPropertyValue(name);
            return value !== '' && value !== 'none' && value !== 'auto' && value !== 'normal';
        };
        if (['mask-image', '-webkit-mask-image', '-webkit-mask-box-image-source', 'clip-path', 'mix-blend-mode']
            .some(set))
            return true;
        if ((style.position === 'absolute' || style.position === 'fixed') && set('clip'))
            return true;
        return (style.filter || 'none') !== 'none' && !/^(\s*opacity\([^)]*\)\s*)+$/i.test(style.filter);
    };
    const alphaOf = (colour) => {
        const match = /rgba?\(([^)]*)\)/i.exec(colour || '');
        if (!match)
            return colour === 'transparent' ? 0 : 1;
        const parts = match[1].split(/[\s,\/]+/).filter((part) => part !== '');
        if (parts.length < 4)
            return 1;
        const alpha = parseFloat(parts[3]);
        return parts[3].endsWith('%') ? alpha / 100 : alpha;
    };
    const parentOf = (el) => el.parentElement || (el.getRootNode && el.getRootNode().host) || null;
    // How opaque an element is drawn, with the elements around it.
    const drawnOpacity = (el) => {
        let opacity = 1;
        for (; el && el.nodeType === 1; el = parentOf(el)) {
            const style = getComputedStyle(el);
            opacity *= parseFloat(style.opacity) * filterOpacity(style.filter);
        }
        return opacity;
    };
    // Whether an element paints anything at the point that hides what is under it: a
    // background, a border, a shadow, an image or a control, or text of its own there. A box
    // that paints nothing, such as a full-page layer that only holds notices, or one faded
    // to a veil, leaves what is under it in view.
    const paintsAt = (el, x, y) => {
        const style = getComputedStyle(el);
        if (style.visibility !== 'visible')
            return false;
        const opacity = drawnOpacity(el);
        if (!(opacity >= 0.5))
            return false;
        if (/^(IMG|SVG|CANVAS|VIDEO|IFRAME|OBJECT|EMBED|INPUT|TEXTAREA|SELECT|BUTTON)$/i.test(el.tagName))
            return true;
        if (alphaOf(style.backgroundColor) * opacity >= 0.5 || style.backgroundImage !== 'none'
            || style.boxShadow !== 'none')
            return true;
        if (['Top', 'Right', 'Bottom', 'Left'].some((side) => parseFloat(style[`border${side}Width`]) > 0
            && style[`border${side}Style`] !== 'none' && alphaOf(style[`border${side}Color`]) > 0))
            return true;
        for (const node of el.childNodes) {
            if (node.nodeType !== 3 || node.textContent.trim() === '')
                continue;
            const range = document.createRange();
            range.selectNodeContents(node);
            if (Array.from(range.getClientRects()).some((r) => x >= r.left && x <= r.right && y >= r.top && y <= r.bottom))
                return true;
        }
        return false;
    };
    const positioned = (style) => style.position !== 'static' || style.transform !== 'none'
        || style.zIndex !== 'auto' || style.willChange !== 'auto';
    // Whether a box that the pointer passes through is surely drawn under the field: one
    // earlier in the page that flows with it, or one set behind the page. Any other is taken
    // to be drawn over it, as paint order cannot be read back.
    const drawnUnder = (el, field) => {
        const style = getComputedStyle(el);
        if (style.position !== 'static' && parseInt(style.zIndex, 10) < 0)
            return true;
        if (!(el.compareDocumentPosition(field) & Node.DOCUMENT_POSITION_FOLLOWING))
            return false;
        for (let up = el; up && !up.contains(field); up = parentOf(up)) {
            if (positioned(getComputedStyle(up)))
                return false;
        }
        return true;
    };
    const meets = (r, box) => r.right > box.left && r.left < box.right && r.bottom > box.top && r.top < box.bottom;
    const holds = (r, x, y) => x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
    // The boxes the pointer passes through (`pointer-events: none`) that meet the field's
    // box: hit testing leaves them out, yet they are drawn.
    const passedThrough = (field, box) => Array.from(document.querySelectorAll('*')).filter((el) =>
        el !== field && !el.contains(field) && !field.contains(el)
        && getComputedStyle(el).pointerEvents === 'none' && meets(el.getBoundingClientRect(), box));
    // The boxes that the ::before and ::after of the elements around the field, or meeting
    // it, draw out of the flow: a page may lay one over a form. A pseudo-element has no box
    // to ask for, so its place is worked out from its offsets in its containing block.
    const pseudoBoxes = (field, box) => {
        const boxes = [];
        for (const el of document.querySelectorAll('*')) {
            if (!el.contains(field) && !meets(el.getBoundingClientRect(), box))
                continue;
            for (const which of ['::before', '::after']) {
                const style = getComputedStyle(el, which);
                if (style.content === 'none' || style.content === 'normal' || style.display === 'none'
                    || (style.position !== 'absolute' && style.position !== 'fixed') || style.visibility !== 'visible')
                    continue;
                if (!(drawnOpacity(el) * parseFloat(style.opacity) >= 0.5))
                    continue;
                if (!(alphaOf(style.backgroundColor) >= 0.5 || style.backgroundImage !== 'none'))
                    continue;
                // Set behind the page, or a ::before of a box around the field when the field
                // is laid out by itself: drawn before the field, so under it.
                if (parseInt(style.zIndex, 10) < 0)
                    continue;
                if (which === '::before' && el.contains(field)) {
                    let own = false;
                    for (let up = field; up && up !== el; up = parentOf(up))
                        own = own || positioned(getComputedStyle(up));
                    if (own)
                        continue;
                }
                let block = el;
                while (block && style.position === 'absolute' && getComputedStyle(block).position === 'static')
                    block = parentOf(block);
                let origin = { left: 0, top: 0 };
                if (style.position === 'absolute' && block) {
                    const r = block.getBoundingClientRect();
                    origin = { left: r.left + block.clientLeft, top: r.top + block.clientTop };
                }
                const left = origin.left + (parseFloat(style.left) || 0), top = origin.top + (parseFloat(style.top) || 0);
                boxes.push({ left, top, right: left + (parseFloat(style.width) || 0),
                    bottom: top + (parseFloat(style.height) || 0) });
            }
        }
        return boxes;
    };
    // Whether the user can see the field: not (nearly) transparent, whether by `opacity`
    // or by a `filter`, on the field or on any element around it; not masked, clipped,
    // blended or filtered otherwise; its text not transparent; not hidden, not tiny, inside
    // the viewport, and nothing drawn over it, even a box the pointer passes through. A page
    // may hide a sign-in form under bait; such a field gets no menu and no login. This
    // world's DOM functions are its own: the page cannot change what they answer.
    const visibleToUser = (field) => {
        if (!shown(field))
            return false;
        // Visibility is inherited and a child may set it back to visible: the field's own
        // value says whether it is drawn.
        const own = getComputedStyle(field);
        if (own.visibility === 'hidden' || own.visibility === 'collapse')
            return false;
        if (alphaOf(own.color) < 0.5 || alphaOf(own.webkitTextFillColor || own.color) < 0.5)
            return false;
        const box = field.getBoundingClientRect();
        if (box.width < 8 || box.height < 8)
            return false;
        if (box.right <= 0 || box.bottom <= 0 || box.left >= innerWidth || box.top >= innerHeight)
            return false;
        let opacity = 1;
        for (let el = field; el && el.nodeType === 1; el = parentOf(el)) {
            const style = getComputedStyle(el);
            if (style.display === 'none' || drawnOtherwise(style))
                return false;
            opacity *= parseFloat(style.opacity) * filterOpacity(style.filter);
            if (!(opacity >= 0.5))
                return false;
        }
        // Some point across the middle of the part in the viewport must show the field
        // itself (or its own label, which floats over many sign-in fields), with nothing
        // drawn over it.
        const left = Math.max(box.left, 0), right = Math.min(box.right, innerWidth);
        const y = (Math.max(box.top, 0) + Math.min(box.bottom, innerHeight)) / 2;
        const labels = Array.from(field.labels || []);
        const showsField = (el) => !!el && (el === field || field.contains(el)
            || labels.some((label) => label === el || label.contains(el)));
        const over = passedThrough(field, box).filter((el) => !showsField(el));
        const laid = pseudoBoxes(field, box);
        const clearAt = (x) => showsField(document.elementFromPoint(x, y))
            && !over.some((el) => holds(el.getBoundingClientRect(), x, y) && paintsAt(el, x, y) && !drawnUnder(el, field))
            && !laid.some((r) => holds(r, x, y));
        return [0.5, 0.2, 0.8].some((at) => clearAt(left + (right - left) * at));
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
