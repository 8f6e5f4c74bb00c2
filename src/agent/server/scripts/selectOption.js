// Chooses an option of a dropdown by its text or value. Arguments: ref, sel, option.
const e = pick(ref, sel, '');
if (!e || e.tagName !== 'SELECT')
  return refusal("That isn't a dropdown (select). Click it and pick the option instead.");
const want = (option || '').trim().toLowerCase();
const options = [...e.options];
let chosen = options.find((o) => o.text.trim().toLowerCase() === want || o.value.toLowerCase() === want);
if (!chosen) chosen = options.find((o) => o.text.toLowerCase().includes(want));
if (!chosen)
  return refusal('No option like that. Options: ' + options.slice(0, 40).map((o) => o.text.trim()).join(' | '));
e.focus();
Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set.call(e, chosen.value);
e.dispatchEvent(new Event('input', { bubbles: true }));
e.dispatchEvent(new Event('change', { bubbles: true }));
return 'Chose ' + chosen.text.trim();
