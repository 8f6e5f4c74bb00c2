// The visible text of the page as Markdown: headings, links, image texts, list items and
// code blocks. Text people can't see is where injected instructions hide, so hidden,
// transparent, tiny, clipped and off-page elements are left out with everything inside
// them. An expression: its value is the text.
(() => {
  const skipped = new Set(['SCRIPT', 'STYLE', 'NOSCRIPT', 'SVG', 'IFRAME', 'TEMPLATE', 'CANVAS']);
  const blocks = new Set(['P', 'DIV', 'SECTION', 'ARTICLE', 'UL', 'OL', 'TABLE', 'TR', 'HEADER', 'FOOTER', 'MAIN',
    'NAV', 'FORM', 'BLOCKQUOTE']);
  const out = [];
  const hidden = (e) => {
    const s = getComputedStyle(e);
    if (s.display === 'none' || s.visibility === 'hidden') return true;
    if (e.getAttribute('aria-hidden') === 'true') return true;
    if (Number(s.opacity) === 0) return true;
    if (parseFloat(s.fontSize) < 3) return true;
    if (s.clip && s.clip.startsWith('rect(0')) return true;
    if (s.clipPath && s.clipPath.includes('inset(50%')) return true;
    if (s.position === 'absolute' || s.position === 'fixed') {
      const r = e.getBoundingClientRect();
      if (r.right < -100 || r.bottom < -100 - scrollY || r.left > document.documentElement.scrollWidth + 100)
        return true;
    }
    return false;
  };
  const walk = (node) => {
    if (node.nodeType === Node.TEXT_NODE) {
      const text = node.nodeValue.replace(/\s+/g, ' ');
      if (text.trim() !== '') out.push(text);
      return;
    }
    if (node.nodeType !== Node.ELEMENT_NODE) return;
    const tag = node.tagName.toUpperCase();
    if (skipped.has(tag)) return;
    if (hidden(node)) return;
    if (/^H[1-6]$/.test(tag)) {
      out.push('\n\n' + '#'.repeat(Number(tag[1])) + ' ' + (node.innerText || '').trim() + '\n\n');
      return;
    }
    if (tag === 'A' && node.href && (node.innerText || '').trim() !== '') {
      out.push('[' + node.innerText.trim().replace(/\s+/g, ' ') + '](' + node.href + ')');
      return;
    }
    if (tag === 'IMG') {
      if (node.alt) out.push('![' + node.alt + ']');
      return;
    }
    if (tag === 'LI') {
      out.push('\n- ');
    } else if (tag === 'BR') {
      out.push('\n');
      return;
    } else if (tag === 'PRE') {
      out.push('\n```\n' + node.innerText + '\n```\n');
      return;
    }
    const block = blocks.has(tag);
    if (block) out.push('\n');
    for (const child of node.childNodes) walk(child);
    if (block) out.push('\n');
  };
  walk(document.body);
  return out.join('').replace(/[ \t]+\n/g, '\n').replace(/\n{3,}/g, '\n\n').trim();
})()
