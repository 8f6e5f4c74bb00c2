// The fields of the form around an element, with the values it would send and secrets
// masked, for an approval card. Argument: ref (empty: the focused element).
const e = ref ? byRef(ref) : document.activeElement;
if (!e) return [];
const form = e.form || (e.closest ? e.closest('form') : null);
if (!form) return [];
const left = ['hidden', 'submit', 'button', 'image', 'reset', 'fieldset'];
const rows = [];
for (const c of Array.from(form.elements)) {
  const type = (c.type || '').toLowerCase();
  if (left.includes(type) || (type === 'radio' && !c.checked)) continue;
  if (rows.length === 16) break;
  const candidates = [c.labels && c.labels[0] ? c.labels[0].innerText : '', c.getAttribute('aria-label'),
    c.placeholder, c.name, c.id, c.type];
  let name = '';
  for (const v of candidates) {
    if (typeof v === 'string' && v.trim() !== '') {
      name = v.trim().replace(/\s+/g, ' ').slice(0, 40);
      break;
    }
  }
  const secret = isSecret(c);
  let value;
  if (type === 'checkbox') value = c.checked ? 'Yes' : 'No';
  else if (c.tagName === 'SELECT') value = c.selectedOptions && c.selectedOptions[0] ? c.selectedOptions[0].text : '';
  else value = c.value || '';
  const shown = secret ? (value ? '\u2022'.repeat(8) : '(empty)') : (value.slice(0, 90) || '(empty)');
  rows.push([name, shown]);
}
return rows;
