// Puts `text` in place of the selection writing help last saw, as typing would, so that
// the page sees an input event and its undo takes it back.
const field = window.__vimekField;
if (!field)
    return false;
field.focus();
if (field.isContentEditable) {
    const sel = document.getSelection();
    sel.removeAllRanges();
    if (window.__vimekRange)
        sel.addRange(window.__vimekRange);
    document.execCommand('insertText', false, text);
    return true;
}
const [start, end] = window.__vimekSel || [field.selectionStart, field.selectionEnd];
field.setSelectionRange(start, end);
if (!document.execCommand('insertText', false, text)) {
    field.setRangeText(text, start, end, 'end');
    field.dispatchEvent(new Event('input', { bubbles: true }));
}
return true;
