#include "tabtools/WritingBarKeys.h"

namespace vimek {

int writingBarFirstControl(WritingStage::Kind stage, int count)
{
    if (count <= 0)
        return 0;
    return stage == WritingStage::Kind::Preview ? count - 1 : 0;
}

BarKeyAction writingBarKey(BarKey key, WritingStage::Kind stage, BarFocus focus)
{
    using Kind = BarKeyAction::Kind;
    switch (focus.where) {
    case BarFocus::Where::Page:
        if (key == BarKey::Switch)
            return { Kind::Enter, writingBarFirstControl(stage, focus.count) };
        // Escape puts away the bar floating over the field first, as it closes any popup;
        // the next Escape is the page's.
        if (key == BarKey::Escape)
            return { Kind::Close };
        // Everything else belongs to the page: the field keeps its typing, Return and Tab.
        return {};
    case BarFocus::Where::Menu:
        // The open menu walks its own items and closes on Escape.
        return key == BarKey::Switch ? BarKeyAction { Kind::Leave } : BarKeyAction {};
    case BarFocus::Where::Control:
        break;
    }
    int count = focus.count;
    if (count <= 0)
        return key == BarKey::Switch ? BarKeyAction { Kind::Leave } : BarKeyAction {};
    int index = focus.index < 0 || focus.index >= count ? 0 : focus.index;
    switch (key) {
    case BarKey::Switch:
        return { Kind::Leave };
    // Escape is the way out of every face: Cancel, OK and Discard all close the bar.
    case BarKey::Escape:
        return { Kind::Close };
    // As in any GTK window, Return and Space press the button that has the keyboard; the
    // suggestion's default, Replace, is the one it lands on.
    case BarKey::Return:
    case BarKey::Space:
        return { Kind::Press, index };
    // The bar floats over the page: moving past its last control comes round to the first.
    case BarKey::Tab:
    case BarKey::Right:
    case BarKey::Down:
        return { Kind::Focus, (index + 1) % count };
    case BarKey::BackTab:
    case BarKey::Left:
    case BarKey::Up:
        return { Kind::Focus, (index + count - 1) % count };
    case BarKey::Home:
        return { Kind::Focus, 0 };
    case BarKey::End:
        return { Kind::Focus, count - 1 };
    case BarKey::Other:
        break;
    }
    return {};
}

} // namespace vimek
