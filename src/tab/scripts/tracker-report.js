// Tells the browser which other hosts this frame loads from, so that the privacy report can
// count the trackers among them. Runs once per frame, at document start, in the browser's
// own world: the page can neither post to its handler nor change what it sees. The
// engine's resource timing names every load (fetch, XHR and beacons too) and the DOM the
// elements the page adds. Each host is sent once per frame, in batches 800 ms after the
// first new one, and whatever is waiting when the page is hidden.
(() => {
  if (window.__vimekT)
    return;
  window.__vimekT = true;
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.vimekplus;
  if (!handler)
    return;
  const post = handler.postMessage.bind(handler);
  const own = location.hostname;
  const seen = new Set();
  let batch = [];
  let timer = null;

  const send = () => {
    if (timer !== null) {
      clearTimeout(timer);
      timer = null;
    }
    const hosts = batch;
    batch = [];
    try {
      const answer = post({ t: 'trk', hosts });
      if (answer && answer.catch)
        answer.catch(() => {});
    } catch (e) {
    }
  };

  const note = (address) => {
    if (!address)
      return;
    let host;
    try {
      host = new URL(String(address), location.href).hostname;
    } catch (e) {
      return;
    }
    if (!host || host === own || seen.has(host))
      return;
    seen.add(host);
    batch.push(host);
    if (timer === null)
      timer = setTimeout(send, 800);
  };

  const tags = 'script,img,iframe,link,video,audio,source,embed';
  const noteElement = (el) => {
    if (!el || el.nodeType !== 1)
      return;
    note(el.getAttribute('src'));
    note(el.getAttribute('href'));
    if (el.querySelectorAll)
      el.querySelectorAll(tags).forEach((inner) => {
        note(inner.getAttribute('src'));
        note(inner.getAttribute('href'));
      });
  };

  try {
    performance.getEntriesByType('resource').forEach((entry) => note(entry.name));
    new PerformanceObserver((list) => list.getEntries().forEach((entry) => note(entry.name)))
      .observe({ type: 'resource', buffered: true });
  } catch (e) {
  }

  const watchAdded = () => {
    document.querySelectorAll(tags).forEach((el) => noteElement(el));
    new MutationObserver((records) => {
      for (const record of records)
        record.addedNodes.forEach((node) => noteElement(node));
    }).observe(document.documentElement, { childList: true, subtree: true });
  };
  if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', watchAdded, { once: true });
  else
    watchAdded();

  window.addEventListener('pagehide', send);
})();
