#pragma once

#include "tabtools/WritingHelp.h"

namespace vimek {

// The key that moves the keyboard from the page's field into the writing bar and back, as
// GTK writes accelerators and as screen readers announce it. Alt+Shift+A is the key other
// browsers give for reaching a popup that opened without taking the keyboard.
inline constexpr const char* writingBarSwitchAccelerator = "<Alt><Shift>a";
inline constexpr const char* writingBarSwitchKeys = "Alt+Shift+A";

// The keys the writing bar answers, already read from the toolkit's key and modifiers.
// `Switch` is the key that moves the keyboard between the page's field and the bar.
enum class BarKey { Switch, Escape, Return, Space, Tab, BackTab, Left, Right, Up, Down, Home, End, Other };

// Where the keyboard is when a key arrives: in the page the bar serves, in the bar's own
// menu ("More"), or on one of the face's controls (its position in reading order).
struct BarFocus {
    enum class Where { Page, Menu, Control };
    Where where = Where::Page;
    int index = 0;
    int count = 0; // the controls of the face the bar shows

    static BarFocus page() { return {}; }
    static BarFocus menu(int count) { return { Where::Menu, 0, count }; }
    static BarFocus control(int index, int count) { return { Where::Control, index, count }; }
};

// What the bar does with a key: let it through, take the keyboard from the page (to the
// face's first control), give it back to the page leaving the bar open, close the bar
// (which gives it back too), press a control, or move to one.
struct BarKeyAction {
    enum class Kind { Pass, Enter, Leave, Close, Press, Focus };
    Kind kind = Kind::Pass;
    int index = 0; // the control pressed or moved to

    friend bool operator==(const BarKeyAction&, const BarKeyAction&) = default;
};

BarKeyAction writingBarKey(BarKey key, WritingStage::Kind stage, BarFocus focus);

// The control that gets the keyboard when the bar takes it or changes face while it has
// it: the suggestion's Replace, otherwise the first.
int writingBarFirstControl(WritingStage::Kind stage, int count);

} // namespace vimek
