// What the confirmation of a consequential action needs to know about its target.
// Arguments: ref, sel, text.
const e = pick(ref, sel, text) || document.activeElement;
if (!e) return null;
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
const submit = (tag === 'BUTTON' && (e.getAttribute('type') || 'submit').toLowerCase() === 'submit' && !!form) ||
  (tag === 'INPUT' && /submit|image/.test((e.getAttribute('type') || '').toLowerCase()));
const sensitive = !!form && !!form.querySelector('input[type=password],[autocomplete^="cc-"],[autocomplete="one-time-code"]');
const editable = !!e.isContentEditable || tag === 'TEXTAREA' || tag === 'INPUT';
return { label: label(e), submit, sensitive, foreign, editable, inForm: !!form };
