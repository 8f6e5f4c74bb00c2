// What an action's target is, for the confirmation of consequential actions and the
// agent's approvals. Arguments: ref, sel, text, and for ref "@" the point px, py in CSS
// pixels of the viewport. No ref, selector or text: the focused element. With mark
// "element" or "field", an element found by ref is also scrolled into the middle of the
// view and measured (rect, in CSS pixels of the viewport), so the agent can box it without
// asking the page again; a secret "field" is left where it is, as nothing is typed into it.
let e = null;
if (ref === '@') {
  const at = document.elementFromPoint(px, py);
  e = at ? (at.closest('a,button,input,select,textarea,label,summary,[role=button],[role=link],[onclick]') || at) : null;
} else {
  e = pick(ref, sel, text) || (ref ? null : document.activeElement);
}
if (!e || !e.isConnected) return null;
const form = e.form || (e.closest ? e.closest('form') : null);
let foreign = false;
if (form && form.getAttribute('action')) {
  try {
    foreign = new URL(form.getAttribute('action'), location.href).host !== location.host;
  } catch (err) {
    foreign = false;
  }
}
const tag = e.tagName;
const typeText = ((e.type || e.tagName || '') + '').toLowerCase();
const secret = isSecret(e);
const submit = (tag === 'BUTTON' && (e.getAttribute('type') || 'submit').toLowerCase() === 'submit' && !!form) ||
  (tag === 'INPUT' && /submit|image/.test((e.getAttribute('type') || '').toLowerCase()));
const sensitive = !!form && !!form.querySelector('input[type=password],[autocomplete^="cc-"],[autocomplete="one-time-code"]');
const editable = !!e.isContentEditable || tag === 'TEXTAREA' || tag === 'INPUT';
const candidates = [
  e.getAttribute && e.getAttribute('aria-label'),
  e.labels && e.labels[0] ? e.labels[0].innerText : '',
  e.placeholder,
  tag === 'SELECT' ? '' : e.innerText,
  e.title,
  tag === 'INPUT' && /button|submit/.test(typeText) ? e.value : '',
];
let name = '';
for (const c of candidates) {
  if (typeof c === 'string' && c.trim() !== '') {
    name = c.trim().slice(0, 80);
    break;
  }
}
let linkHost = '';
const link = e.closest ? e.closest('a[href]') : null;
if (link) {
  try {
    linkHost = new URL(link.getAttribute('href'), location.href).hostname;
  } catch (err) {
    linkHost = '';
  }
}
const facts = { type: typeText, label: name, secret, submit, sensitive, foreign, editable, inForm: !!form, linkHost };
if ((mark === 'element' || (mark === 'field' && !secret)) && ref && ref !== '@') {
  e.scrollIntoView({ block: 'center', inline: 'nearest', behavior: 'instant' });
  const r = e.getBoundingClientRect();
  facts.rect = [r.left, r.top, r.width, r.height];
}
return facts;
