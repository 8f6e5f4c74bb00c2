// One check of wait_for: a selector that matches, else a text on the page (case matters).
// Arguments: text, sel.
if (sel) {
  try {
    if (document.querySelector(sel)) return true;
  } catch (err) {
    return badSelector();
  }
}
if (text && document.body && document.body.innerText.includes(text)) return true;
return false;
