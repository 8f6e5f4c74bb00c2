#pragma once

#include <optional>
#include <string>

namespace Gtk {
class Window;
}

namespace vimek::gtk {

// The Edit menu's standard commands. They act where the user edits: the focused text field
// (through the toolkit's own clipboard, selection and undo actions) or the focused page
// (through the engine's editing commands).
enum class EditCommand { Undo, Redo, Cut, Copy, Paste, PasteAsPlainText, SelectAll };

std::optional<EditCommand> editCommandNamed(const std::string& action);

// Remembers, for one window, the last focused widget outside a popover: choosing an item
// from the window's menu moves the focus into the menu, and the command is meant for the
// field or page that had it before.
void followEditingFocus(Gtk::Window& window);

// Carries out the command on the window's editing target. Says whether something took it.
bool runEditCommand(Gtk::Window& window, EditCommand command);

} // namespace vimek::gtk
