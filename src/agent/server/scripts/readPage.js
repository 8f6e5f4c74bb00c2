// The visible text of the page as Markdown-like text (`text`, made by the tab's page
// Markdown script, which the executor puts before this), cut to maxChars. Arguments: maxChars.
// Cut here to the first maxChars characters as a person counts them, so a long page never
// has to travel whole. A character after a zero-width joiner counts with the one before it,
// as the browser's own count does, so the cut never keeps less than that count needs.
if (typeof Intl !== 'object' || typeof Intl.Segmenter !== 'function') return text;
let kept = 0;
let end = 0;
let joined = false;
for (const { segment, index } of new Intl.Segmenter(undefined, { granularity: 'grapheme' }).segment(text)) {
  if (!joined) {
    if (kept === maxChars) break;
    kept += 1;
  }
  end = index + segment.length;
  joined = segment.endsWith('\u200d');
}
return text.slice(0, end);
