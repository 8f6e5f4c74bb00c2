// Clicks by page script: no synthetic mouse events reach a web view from outside, so the
// element's own click() stands in. Arguments: ref, sel, text.
const e = pick(ref, sel, text);
if (!e) return refusal('No element found. Call snapshot for refs.');
e.scrollIntoView({ block: 'center' });
if (typeof e.focus === 'function') e.focus();
e.click();
return 'Clicked ' + (label(e) || e.tagName.toLowerCase());
