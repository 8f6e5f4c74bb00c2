// Clicks whatever is at a point of the viewport (CSS pixels): the pointer and mouse events
// a real click sends, then the click itself. Arguments: px, py.
const at = document.elementFromPoint(px, py);
if (!at) return false;
const options = { bubbles: true, cancelable: true, composed: true, clientX: px, clientY: py, button: 0 };
at.dispatchEvent(new PointerEvent('pointerdown', options));
at.dispatchEvent(new MouseEvent('mousedown', options));
at.dispatchEvent(new PointerEvent('pointerup', options));
at.dispatchEvent(new MouseEvent('mouseup', options));
if (typeof at.click === 'function') at.click();
else at.dispatchEvent(new MouseEvent('click', options));
return true;
