// Fills a field the way a framework sees typing: through the native value setter, followed
// by input and change events. Secret fields are left to the user. Arguments: ref, sel,
// text, submit.
const e = pick(ref, sel, '') || document.activeElement;
if (!e || e === document.body || e === document.documentElement) return refusal('No field found.');
if (isSecret(e)) return refusal('Agents cannot type into password fields. Use ask_user.');
const editable = !!e.isContentEditable;
if (!editable && e.tagName !== 'INPUT' && e.tagName !== 'TEXTAREA') return refusal("That element isn't a text field. Call snapshot for refs.");
e.focus();
if (editable) {
  document.execCommand('insertText', false, text);
} else {
  const proto = e.tagName === 'TEXTAREA' ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype;
  const setter = Object.getOwnPropertyDescriptor(proto, 'value').set;
  setter.call(e, text);
  e.dispatchEvent(new Event('input', { bubbles: true }));
  e.dispatchEvent(new Event('change', { bubbles: true }));
}
if (submit) {
  e.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', code: 'Enter', keyCode: 13, bubbles: true }));
  const form = e.form || e.closest('form');
  if (form) {
    if (typeof form.requestSubmit === 'function') form.requestSubmit();
    else form.submit();
  }
}
return 'Typed into ' + (label(e) || 'the field');
