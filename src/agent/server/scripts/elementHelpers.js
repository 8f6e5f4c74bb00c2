// Shared by every element script of the agent tools. These scripts run in the agent's own
// script world: the page's scripts can neither see nor change what is kept on `window`
// here (the reference map), and nothing the page defines is visible to us.
const vis = (e) => {
  const r = e.getBoundingClientRect();
  const s = getComputedStyle(e);
  return r.width > 0 && r.height > 0 && s.visibility !== 'hidden' && s.display !== 'none';
};
const refs = () => {
  if (!(window.__vimekRefs instanceof Map))
    window.__vimekRefs = new Map();
  return window.__vimekRefs;
};
const byRef = (r) => refs().get(r) || null;
// An invalid selector must not pass for "no element": it is reported as its own failure.
class BadSelector extends Error {}
const pick = (r, s, t) => {
  if (r) return byRef(r);
  if (s) {
    try {
      return document.querySelector(s);
    } catch (err) {
      throw new BadSelector(s);
    }
  }
  if (t) {
    const want = t.toLowerCase();
    for (const e of document.querySelectorAll('a,button,[role=button],input[type=submit],summary,label,[onclick]'))
      if (vis(e) && label(e).toLowerCase().includes(want)) return e;
  }
  return null;
};
// A secret field: a password, card data that autocomplete marks (number, security code,
// expiry), a one-time code, or a field named like one. Its value is never read out.
const isSecret = (e) => {
  const type = (e.type || '').toLowerCase();
  if (type === 'password') return true;
  const ac = (e.getAttribute && e.getAttribute('autocomplete')) || '';
  if (/password|one-time-code|cc-number|cc-csc|cc-exp/i.test(ac)) return true;
  const names = (e.getAttribute && (e.getAttribute('name') || '')) + ' ' + (e.id || '');
  if (/pass|pwd|otp|one.?time|cvv|cvc|card|cc.?num|secret|token|pin\b/i.test(names)) return true;
  const security = getComputedStyle(e).webkitTextSecurity;
  return !!security && security !== 'none';
};
// A field's label never comes from what is typed into it when the field is secret: the
// label is listed, shown in the outline and matched by queries, so a password or card
// number taken as the label would be read out whole, or guessed a piece at a time.
const label = (e) => {
  const secret = isSecret(e);
  const candidates = [
    e.getAttribute && e.getAttribute('aria-label'),
    e.labels && e.labels[0] ? e.labels[0].innerText : '',
    e.placeholder,
    secret ? '' : e.innerText,
    secret ? '' : e.value,
    e.title,
    e.alt,
    e.name,
  ];
  for (const c of candidates) {
    if (typeof c === 'string' && c !== '')
      return c.trim().replace(/\s+/g, ' ').slice(0, 120);
  }
  return '';
};
// A refusal is an ordinary answer (no such element, not a dropdown): the agent reads it
// and tries another way. An invalid selector means the script could not do its work at
// all, which is a failure.
const refusal = (text) => ({ refused: text });
const badSelector = () => ({ error: "That selector isn't valid CSS. Call snapshot and use a ref instead." });
