/*
 * Accelerator strings in GTK's notation become the shortcut text a user reads, checked as a table
 * of input and exact output.
 */
#include "ui/KeyText.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(KeyText, ModifiersInFixedOrderThenTheKey)
{
    // Modifiers come out as Ctrl, Alt, Shift, Super whatever their input order. Primary reads as
    // Ctrl, letters become capitals, and an empty accelerator gives empty text.
    struct Case {
        const char* accelerator;
        const char* text;
    } cases[] = {
        {"<Control>t", "Ctrl+T"},
        {"<Shift><Control>t", "Ctrl+Shift+T"},
        {"<Control><Alt><Shift>4", "Ctrl+Alt+Shift+4"},
        {"<Super><Shift><Alt><Control>b", "Ctrl+Alt+Shift+Super+B"},
        {"<Primary>comma", "Ctrl+,"},
        {"<Control>slash", "Ctrl+/"},
        {"<Control>backslash", "Ctrl+\\"},
        {"<Control>period", "Ctrl+."},
        {"<Control>minus", "Ctrl+−"},
        {"<Control>bracketleft", "Ctrl+["},
        {"<Alt>Left", "Alt+←"},
        {"<Shift><Alt>space", "Alt+Shift+Space"},
        {"<Control>Page_Down", "Ctrl+Page Down"},
        {"<Control>Tab", "Ctrl+Tab"},
        {"<Alt>1", "Alt+1"},
        {"F11", "F11"},
        {"Escape", "Esc"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyText(c.accelerator), c.text) << c.accelerator;
}
