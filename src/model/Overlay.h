#pragma once

namespace vimek {

// What the command palette was opened for.
enum class PaletteMode { Search, NewTab, Address };

// The overlay shown over a window's page: the command palette in one of its modes. Tab and
// address operations close it.
struct Overlay {
    PaletteMode mode = PaletteMode::Search;

    friend bool operator==(const Overlay&, const Overlay&) = default;
};

} // namespace vimek
