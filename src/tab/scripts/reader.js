// Reading mode: shows the page's article alone in a calm reader over the page, or takes the
// reader away when it is up. Answers "on" or "off"; a document without a body throws. Runs
// in the browser's links world, whose handler hears when the reader closes itself.
(() => {
  // Scrolling comes back exactly as the page had it, style attribute and all.
  const restore = (reader) => {
    const before = reader.getAttribute('data-root-style');
    reader.remove();
    if (before === null) document.documentElement.removeAttribute('style');
    else document.documentElement.setAttribute('style', before);
  };
  const old = document.getElementById('__vimek_reader');
  if (old) {
    restore(old);
    return 'off';
  }
  if (!document.body) throw new Error('This document has no body.');
  const weight = (e) => {
    let sum = 0;
    for (const p of e.querySelectorAll('p')) sum += p.textContent.trim().length;
    return sum;
  };
  const total = weight(document.body);
  // The tightest container that still holds 80 % of the paragraph text.
  let best = document.body;
  let bestLength = Infinity;
  for (const e of document.body.querySelectorAll('article, main, [role=main], section, div')) {
    const length = e.textContent.length;
    if (length < bestLength && weight(e) >= 0.8 * total) {
      best = e;
      bestLength = length;
    }
  }
  const clone = best.cloneNode(true);
  clone.querySelectorAll('script,style,noscript,iframe,form,button,input,nav,aside,footer,svg,video,' +
    '[aria-hidden=true],[role=complementary],[class*=editsection],[class*=share],[class*=related],sup.reference,' +
    '[class*=newsletter],[class*=promo],[class*=comment],[id*=comment]').forEach((e) => e.remove());
  for (const e of [clone, ...clone.querySelectorAll('*')]) {
    for (const name of ['style', 'class', 'width', 'height']) e.removeAttribute(name);
  }
  for (const img of clone.querySelectorAll('img')) {
    const source = img.getAttribute('data-src') || img.currentSrc || img.getAttribute('src');
    if (source) img.setAttribute('src', source);
    img.loading = 'lazy';
  }
  const firstHeading = document.querySelector('h1');
  const title = ((firstHeading && firstHeading.textContent) || document.title || '').trim();
  for (const h of clone.querySelectorAll('h1')) if (h.textContent.trim() === title) h.remove();
  const words = clone.textContent.trim().split(/\s+/).filter(Boolean).length;
  const minutes = Math.max(1, Math.round(words / 230));

  const host = document.createElement('div');
  host.id = '__vimek_reader';
  host.style.cssText = 'position:fixed;inset:0;z-index:2147483647;';
  const root = host.attachShadow({ mode: 'open' });
  const style = document.createElement('style');
  style.textContent = `
    :host { all: initial; }
    .page { position: fixed; inset: 0; overflow: auto; background: #fbfaf7; color: #1d1c1a;
      font: 20px/1.65 "Iowan Old Style", "Charter", Georgia, serif; }
    .sheet { max-width: 680px; margin: 0 auto; padding: 72px 28px 120px; }
    .sheet > :last-child > :first-child { margin-top: 0; }
    .meta { display: flex; gap: 10px; font: 500 13px system-ui, sans-serif; color: #77726b; }
    h1.title { font-size: 40px; line-height: 1.15; margin: 12px 0 28px; }
    img, figure { max-width: 100%; height: auto; border-radius: 6px; }
    figure { margin: 24px 0; }
    a { color: inherit; }
    code, pre { font: 15px ui-monospace, "DejaVu Sans Mono", monospace; background: rgba(0, 0, 0, 0.05);
      border-radius: 4px; }
    code { padding: 1px 4px; }
    pre { padding: 12px 14px; overflow: auto; }
    pre code { background: none; padding: 0; }
    blockquote { margin: 24px 0; padding-left: 18px; border-left: 3px solid currentColor; opacity: 0.85; }
    .close { position: fixed; top: 14px; right: 18px; border: none; border-radius: 999px; padding: 6px 14px;
      font: 500 12px system-ui, sans-serif; background: rgba(0, 0, 0, 0.07); color: inherit; cursor: pointer; }
    .close:hover { background: rgba(0, 0, 0, 0.12); }
    @media (prefers-color-scheme: dark) {
      .page { background: #191817; color: #e9e6e1; }
      code, pre, .close { background: rgba(255, 255, 255, 0.08); }
    }`;
  const page = document.createElement('div');
  page.className = 'page';
  const close = document.createElement('button');
  close.className = 'close';
  close.textContent = 'Close  Ctrl+Shift+R';
  const article = document.createElement('article');
  article.className = 'sheet';
  const meta = document.createElement('div');
  meta.className = 'meta';
  for (const text of [location.hostname.replace(/^www\./, ''), '\u00b7', minutes + ' min read']) {
    const span = document.createElement('span');
    span.textContent = text;
    meta.append(span);
  }
  const heading = document.createElement('h1');
  heading.className = 'title';
  heading.textContent = title;
  article.append(meta, heading, clone);
  page.append(close, article);
  root.append(style, page);

  const shut = () => {
    restore(host);
    removeEventListener('keydown', onKey, true);
    const handlers = window.webkit && window.webkit.messageHandlers;
    if (handlers && handlers.vimek) handlers.vimek.postMessage({ t: 'reader-closed', h: '' });
  };
  const onKey = (event) => {
    if (event.key !== 'Escape' || !host.isConnected) return;
    event.preventDefault();
    event.stopPropagation();
    shut();
  };
  close.addEventListener('click', shut);
  addEventListener('keydown', onKey, true);
  const rootStyle = document.documentElement.getAttribute('style');
  if (rootStyle !== null) host.setAttribute('data-root-style', rootStyle);
  document.documentElement.append(host);
  document.documentElement.style.overflow = 'hidden';
  return 'on';
})()
