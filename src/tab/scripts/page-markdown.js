// The visible text of the page as Markdown: headings, links, image texts, list items and
// code blocks. Text people can't see is where injected instructions hide, so hidden,
// transparent, tiny, clipped and off-page elements are left out with everything inside
// them. An expression: its value is the text.
(() => {
  const skipped = new Set(['SCRIPT', 'STYLE', 'NOSCRIPT', 'SVG', 'svg', 'IFRAME', 'TEMPLATE', 'CANVAS']);
  const blocks = new Set(['P', 'DIV', 'SECTION', 'ARTICLE', 'UL', 'OL', 'TABLE', 'TR', 'HEADER', 'FOOTER', 'MAIN',
    'NAV', 'FORM', 'BLOCKQUOTE']);
  const pageWidth = document.documentElement.scrollWidth;
  const pageTop = -100 - scrollY;
  const quickTest = typeof Element.prototype.checkVisibility === 'function'
    ? { checkOpacity: true, checkVisibilityCSS: true } : null;
  const hidden = (e) => {
    if (e.getAttribute('aria-hidden') === 'true') return true;
    // The engine's own test of display, visibility and opacity is the quicker where it has one.
    if (quickTest && !e.checkVisibility(quickTest)) return true;
    const s = getComputedStyle(e);
    if (!quickTest && (s.display === 'none' || s.visibility === 'hidden' || s.opacity === '0')) return true;
    if (parseFloat(s.fontSize) < 3) return true;
    const clipPath = s.clipPath;
    if (clipPath !== 'none' && clipPath.includes('inset(50%')) return true;
    const position = s.position;
    if (position === 'absolute' || position === 'fixed') {
      // A clip only applies to positioned boxes.
      if (s.clip.startsWith('rect(0')) return true;
      const r = e.getBoundingClientRect();
      if (r.right < -100 || r.bottom < pageTop || r.left > pageWidth + 100) return true;
    }
    return false;
  };
  // The text of a heading or a link: its visible descendants' text, one line.
  const plain = (e) => {
    const pieces = [];
    walk(e, pieces);
    return pieces.join('').replace(/\s+/g, ' ').trim();
  };
  const walk = (node, out) => {
    for (let child = node.firstChild; child; child = child.nextSibling) {
      const type = child.nodeType;
      if (type === 3) {
        const text = child.data;
        if (/\S/.test(text)) {
          out.push(text.replace(/\s+/g, ' '));
        } else if (text !== '' && out.length > 0 && /\S$/.test(out[out.length - 1])) {
          // White space alone still parts the words around it ("<b>May</b> <b>2</b>"); after
          // a space or a line break it adds nothing.
          out.push(' ');
        }
        continue;
      }
      if (type !== 1) continue;
      const tag = child.nodeName;
      if (skipped.has(tag) || hidden(child)) continue;
      if (tag.length === 2 && tag[0] === 'H' && tag[1] >= '1' && tag[1] <= '6') {
        out.push('\n\n' + '#'.repeat(Number(tag[1])) + ' ' + plain(child) + '\n\n');
        continue;
      }
      if (tag === 'A' && child.href) {
        const text = plain(child);
        if (text !== '') {
          out.push('[' + text + '](' + child.href + ')');
          continue;
        }
      }
      if (tag === 'IMG') {
        if (child.alt) out.push('![' + child.alt + ']');
        continue;
      }
      if (tag === 'BR') {
        out.push('\n');
        continue;
      }
      if (tag === 'PRE') {
        out.push('\n```\n' + child.innerText + '\n```\n');
        continue;
      }
      if (tag === 'LI') out.push('\n- ');
      const block = blocks.has(tag);
      if (block) out.push('\n');
      walk(child, out);
      if (block) out.push('\n');
    }
  };
  const out = [];
  if (document.body) walk(document.body, out);
  return out.join('').replace(/[ \t]+\n/g, '\n').replace(/\n{3,}/g, '\n\n').trim();
})()
