#pragma once

namespace vimek {

// How the user ended the capture overlay: with a dragged-out area, with the whole page
// (Space), or without a capture (Escape).
enum class CaptureEnd { Area, WholePage, Cancel };

} // namespace vimek
