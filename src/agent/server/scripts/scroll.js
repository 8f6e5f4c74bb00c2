// Scrolls to a referenced element, else by a number of screens. Arguments: screens, ref.
if (ref) {
  const e = byRef(ref);
  if (e) {
    e.scrollIntoView({ block: 'center' });
    return 'Scrolled to ' + ref;
  }
}
window.scrollBy(0, screens * innerHeight);
return 'At ' + Math.round(scrollY) + ' of ' + document.documentElement.scrollHeight;
