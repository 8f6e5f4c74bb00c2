// The element picker: the body of an async function. The user points at a part of the page
// and clicks it (Up and Down widen and narrow the choice); the part is hidden at once and
// the promise settles with a CSS selector that finds it again on the next visit. Escape,
// or a click on nothing, settles with null.
return await new Promise((resolve) => {
  const box = document.createElement('div');
  box.style.cssText = 'position:fixed;pointer-events:none;z-index:2147483647;background:#e5484d24;' +
    'outline:2px solid #e5484d;border-radius:3px;transition:all 60ms;display:none;';
  const tip = document.createElement('div');
  // Above the window's own messages, which sit at the bottom of the page.
  tip.textContent = 'Click to hide \u00b7 \u2191 \u2193 wider / narrower \u00b7 Esc cancels';
  tip.style.cssText = 'position:fixed;left:50%;bottom:64px;transform:translateX(-50%);pointer-events:none;' +
    'z-index:2147483647;font:500 13px system-ui,sans-serif;color:#fff;background:#1d1c1ae6;' +
    'padding:8px 14px;border-radius:999px;white-space:nowrap;';
  document.documentElement.append(box, tip);
  let current = null;
  let trail = [];
  const show = (e) => {
    current = e;
    if (!e) {
      box.style.display = 'none';
      return;
    }
    const r = e.getBoundingClientRect();
    Object.assign(box.style, { display: 'block', left: r.left + 'px', top: r.top + 'px', width: r.width + 'px',
      height: r.height + 'px' });
  };
  const stable = (name) => !/\d{3}/.test(name) && !/^(is-|has-|js-)/.test(name) &&
    !/active|hover|focus|open|selected/.test(name) && name.length < 40;
  const selectorFor = (element) => {
    const parts = [];
    let e = element;
    while (e && e !== document.documentElement && parts.length < 5) {
      if (e.id && !/\d{3}/.test(e.id) && document.querySelectorAll('#' + CSS.escape(e.id)).length === 1) {
        parts.unshift('#' + CSS.escape(e.id));
        break;
      }
      let part = e.tagName.toLowerCase();
      for (const name of [...e.classList].filter(stable).slice(0, 2)) part += '.' + CSS.escape(name);
      const parent = e.parentElement;
      if (parent) {
        const same = [...parent.children].filter((c) => c.tagName === e.tagName);
        if (same.length > 1) part += ':nth-of-type(' + (same.indexOf(e) + 1) + ')';
      }
      parts.unshift(part);
      if (document.querySelectorAll(parts.join(' > ')).length === 1) break;
      e = parent;
    }
    return parts.join(' > ');
  };
  const swallow = (event) => {
    event.preventDefault();
    event.stopPropagation();
  };
  // The engine also sends a mouse move without any motion whenever the page's layout
  // changes (the highlight itself changes it): only a real move starts the choice anew, so a
  // part widened with Up stays chosen until the pointer moves.
  let pointer = null;
  const onMove = (event) => {
    if (pointer && pointer.x === event.clientX && pointer.y === event.clientY) return;
    pointer = { x: event.clientX, y: event.clientY };
    const e = document.elementFromPoint(event.clientX, event.clientY);
    if (!e || e === box || e === tip) return;
    trail = [];
    show(e);
  };
  const finish = (answer) => {
    removeEventListener('mousemove', onMove, true);
    removeEventListener('mousedown', swallow, true);
    removeEventListener('mouseup', swallow, true);
    removeEventListener('click', onClick, true);
    removeEventListener('keydown', onKey, true);
    box.remove();
    tip.remove();
    resolve(answer);
  };
  const hide = () => {
    if (!current) {
      finish(null);
      return;
    }
    const selector = selectorFor(current);
    current.style.setProperty('display', 'none', 'important');
    finish(selector);
  };
  const onClick = (event) => {
    swallow(event);
    hide();
  };
  const onKey = (event) => {
    if (event.key === 'Escape') {
      swallow(event);
      finish(null);
    } else if (event.key === 'ArrowUp') {
      swallow(event);
      if (current && current.parentElement && current.parentElement !== document.body &&
          current.parentElement !== document.documentElement) {
        trail.push(current);
        show(current.parentElement);
      }
    } else if (event.key === 'ArrowDown') {
      swallow(event);
      if (trail.length) show(trail.pop());
    } else if (event.key === 'Enter') {
      swallow(event);
      hide();
    }
  };
  addEventListener('mousemove', onMove, true);
  addEventListener('mousedown', swallow, true);
  addEventListener('mouseup', swallow, true);
  addEventListener('click', onClick, true);
  addEventListener('keydown', onKey, true);
});
