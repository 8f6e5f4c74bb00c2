#pragma once

namespace vimek {

// The choices a caller names when the window opens, restores or places a tab.

// Whether typed text opens in a new tab or in the current one.
enum class NewTab { No, Yes };
// Whether a restored tab becomes the current one.
enum class Select { No, Yes };
// The pane of the split that a tab goes into.
enum class Side { Left, Right };
// Whether a tab brought back keeps the pin its record had.
enum class KeepPin { No, Yes };

} // namespace vimek
