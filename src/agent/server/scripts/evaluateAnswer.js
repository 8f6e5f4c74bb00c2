// Turns the value of an agent's script into what the evaluate tool answers: {json: value}
// when JSON holds the value as it is, {text: description} for anything else (a DOM node,
// a function, NaN, a value that contains itself), and the text "undefined" when there is no
// value, so that no answer at all means the script never ran. Reads `value`.
const plain = (v, parents) => {
  if (v === null || typeof v === 'string' || typeof v === 'boolean') return true;
  if (typeof v === 'number') return Number.isFinite(v);
  if (typeof v !== 'object' || parents.has(v)) return false;
  const proto = Object.getPrototypeOf(v);
  if (!Array.isArray(v) && proto !== Object.prototype && proto !== null) return false;
  parents.add(v);
  const ok = Object.values(v).every((item) => plain(item, parents));
  parents.delete(v);
  return ok;
};
const describe = (v) => {
  if (typeof v === 'function') return 'function ' + (v.name || '(anonymous)');
  const kind = Object.prototype.toString.call(v).slice(8, -1);
  if (typeof Element === 'function' && v instanceof Element)
    return kind + ' <' + v.tagName.toLowerCase() + (v.id ? ' id="' + v.id + '"' : '') + '>';
  if (typeof Node === 'function' && v instanceof Node) return kind + ' ' + v.nodeName;
  let text;
  try {
    text = String(v);
  } catch (err) {
    text = '[object ' + kind + ']';
  }
  return text.length > 200 ? text.slice(0, 200) + '…' : text;
};
if (value === undefined) return { text: 'undefined' };
return plain(value, new Set()) ? { json: value } : { text: describe(value) };
