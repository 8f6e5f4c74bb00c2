// Scrolls the element of a ref into the middle of the view and measures it, in CSS pixels
// of the viewport. Argument: ref.
const e = (window.__vimekRefs || new Map()).get(ref);
// An element the page has since dropped is gone for us too.
if (!e || !e.isConnected) return null;
e.scrollIntoView({ block: 'center', inline: 'nearest', behavior: 'instant' });
const r = e.getBoundingClientRect();
return [r.left, r.top, r.width, r.height];
