// The text writing help last saw selected.
const field = window.__vimekField;
if (!field)
    return String(document.getSelection() || '');
if (field.isContentEditable)
    return window.__vimekRange ? window.__vimekRange.toString() : String(document.getSelection() || '');
const [start, end] = window.__vimekSel || [field.selectionStart, field.selectionEnd];
return field.value.slice(start, end);
