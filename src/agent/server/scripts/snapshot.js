// Lists the interactive elements a person could use, each under a fresh reference that the
// page actions look up. Arguments: q (a filter on labels), format ("outline" or JSON).
const map = refs();
map.clear();
let counter = 0;
const outline = typeof format !== 'undefined' && format === 'outline';
const query = (typeof q === 'string' ? q : '').toLowerCase();
let selector = 'a[href],button,input,select,textarea,[role=button],[role=link],[role=tab],[role=menuitem],' +
  '[role=checkbox],[role=radio],[role=switch],[role=combobox],[role=option],[contenteditable=true],summary';
if (outline) selector += ',h1,h2,h3';
const items = [];
const lines = [];
const textTypes = ['text', 'search', 'email', 'url', 'tel', 'number'];
for (const e of document.querySelectorAll(selector)) {
  if (!vis(e) || (e.getAttribute('type') || '').toLowerCase() === 'hidden') continue;
  if (e.closest('[aria-hidden=true]') || e.closest('[inert]')) continue;
  const tag = e.tagName;
  if (/^H[1-3]$/.test(tag)) {
    const text = (e.innerText || '').trim().replace(/\s+/g, ' ').slice(0, 100);
    if (text && !query) lines.push('#'.repeat(Number(tag[1])) + ' ' + text);
    continue;
  }
  const name = label(e);
  if (query && !name.toLowerCase().includes(query)) continue;
  counter += 1;
  const ref = 'e' + counter;
  map.set(ref, e);
  let role = e.getAttribute('role');
  if (!role) {
    if (tag === 'A') role = 'link';
    else if (tag === 'INPUT') {
      const type = (e.getAttribute('type') || 'text').toLowerCase();
      role = textTypes.includes(type) ? 'textbox' : type;
    } else if (tag === 'TEXTAREA') role = 'textbox';
    else role = tag.toLowerCase();
  }
  const item = { ref, role, label: name };
  if (tag === 'A' && e.href) item.href = e.href;
  const secret = isSecret(e);
  const isPassword = tag === 'INPUT' && (e.type || '').toLowerCase() === 'password';
  if (secret) item.secret = true;
  if (isPassword) item.value = e.value ? 'filled' : '';
  else if (!secret && typeof e.value === 'string' && e.value !== '')
    item.value = e.value.slice(0, 80);
  if ((e.type === 'checkbox' || e.type === 'radio') && e.checked) item.checked = true;
  if (tag === 'SELECT') item.options = [...e.options].slice(0, 25).map((o) => o.text.trim());
  if (e.disabled) item.disabled = true;
  const rect = e.getBoundingClientRect();
  if (rect.top > innerHeight) item.below = true;
  else if (rect.bottom < 0) item.above = true;
  items.push(item);
  if (outline) {
    let line = '[' + ref + '] ' + role + ' "' + name + '"';
    if (item.value) line += ' value="' + item.value + '"';
    if (secret) line += ' (password: leave to the user)';
    if (item.checked) line += ' (checked)';
    if (item.disabled) line += ' (disabled)';
    if (tag === 'SELECT') line += ' options: ' + item.options.join(' | ');
    if (item.href && role === 'link') {
      try {
        const target = new URL(item.href);
        const shown = target.host === location.host ? target.pathname : target.host + target.pathname;
        line += ' -> ' + shown.slice(0, 60);
      } catch (err) {}
    }
    if (item.below) line += ' (below the fold)';
    lines.push(line);
  }
  if (counter >= 300) break;
}
if (!outline) return JSON.stringify(items);
const doc = document.documentElement;
let head = 'Page: ' + document.title + '\nURL: ' + location.href + '\nScrolled ' + Math.round(scrollY) +
  ' of ' + Math.max(0, doc.scrollHeight - innerHeight) + ' px';
if (document.querySelector('iframe')) head += '\nNote: the page has frames; their contents are not listed.';
return head + '\n\n' + (lines.length ? lines.join('\n') : 'No interactive elements found. Try read_page or scroll.');
