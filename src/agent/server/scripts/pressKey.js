// Fires a key on the focused element. Only "Enter" (as spelt) submits the element's form.
// Arguments: key.
const e = document.activeElement || document.body;
for (const type of ['keydown', 'keyup'])
  e.dispatchEvent(new KeyboardEvent(type, { key, code: key, bubbles: true }));
if (key === 'Enter') {
  const form = e.form || (e.closest ? e.closest('form') : null);
  if (form) {
    if (typeof form.requestSubmit === 'function') form.requestSubmit();
    else form.submit();
  }
}
return 'Pressed ' + key;
