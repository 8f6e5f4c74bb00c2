/*
 * Turns an accelerator string into the text shown for a shortcut. The leading modifiers in angle
 * brackets are collected as flags, and what remains is looked up as a key name, so
 * "<Shift><Control>t" becomes "Ctrl+Shift+T".
 */
#include "ui/KeyText.h"

#include <array>
#include <cctype>
#include <utility>

namespace vimek {

namespace {

// Each value is a separate bit, so naming a modifier twice, or by two aliases, still shows it
// once.
enum Modifier : unsigned { Ctrl = 1, Alt = 2, Shift = 4, Super = 8 };

unsigned modifierNamed(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, unsigned>, 9> names {{
        {"control", Ctrl},
        {"ctrl", Ctrl},
        {"ctl", Ctrl},
        {"primary", Ctrl},
        {"alt", Alt},
        {"mod1", Alt},
        {"shift", Shift},
        {"super", Super},
        {"meta", Super},
    }};
    // The table is in lower case, so the name is lowered before comparing.
    std::string lower;
    for (char c : name)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    for (auto& [text, flag] : names)
        if (lower == text)
            return flag;
    // An unknown modifier adds no flag and so vanishes from the text.
    return 0;
}

std::string keyNamed(std::string_view key)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 36> names {{
        {"period", "."},
        {"comma", ","},
        {"slash", "/"},
        {"backslash", "\\"},
        {"bracketleft", "["},
        {"bracketright", "]"},
        {"semicolon", ";"},
        {"apostrophe", "'"},
        {"grave", "`"},
        {"plus", "+"},
        {"minus", "−"},
        {"equal", "="},
        {"dollar", "$"},
        {"numbersign", "#"},
        {"question", "?"},
        {"KP_Add", "+"},
        {"KP_Subtract", "−"},
        {"KP_0", "0"},
        {"space", "Space"},
        {"Tab", "Tab"},
        {"ISO_Left_Tab", "Tab"},
        {"Return", "Enter"},
        {"KP_Enter", "Enter"},
        {"Escape", "Esc"},
        {"BackSpace", "Backspace"},
        {"Delete", "Delete"},
        {"Insert", "Insert"},
        {"Home", "Home"},
        {"End", "End"},
        {"Left", "←"},
        {"Right", "→"},
        {"Up", "↑"},
        {"Down", "↓"},
        {"Page_Up", "Page Up"},
        {"Page_Down", "Page Down"},
        {"Prior", "Page Up"},
    }};
    // Unlike modifiers, key names must match in case: "Tab" is found, "tab" is not.
    for (auto& [name, text] : names)
        if (key == name)
            return std::string(text);
    // Only single-byte keys are raised to upper case; longer names missing from the table, such as
    // "F5", pass through unchanged.
    if (key.size() == 1)
        return std::string(1, char(std::toupper(static_cast<unsigned char>(key[0]))));
    return std::string(key);
}

} // namespace

std::string keyText(std::string_view accelerator)
{
    unsigned modifiers = 0;
    std::string_view rest = accelerator;
    while (rest.starts_with('<')) {
        auto close = rest.find('>');
        // An unclosed "<" ends the loop, and the rest is treated as the key.
        if (close == std::string_view::npos)
            break;
        modifiers |= modifierNamed(rest.substr(1, close - 1));
        rest.remove_prefix(close + 1);
    }
    // Modifiers without a key still give text: "<Control>" becomes "Ctrl+".
    if (rest.empty() && modifiers == 0)
        return {};
    std::string out;
    // This list fixes the display order, whatever order the accelerator used.
    for (auto [flag, name] : {std::pair {Ctrl, "Ctrl+"}, {Alt, "Alt+"}, {Shift, "Shift+"}, {Super, "Super+"}})
        if (modifiers & flag)
            out += name;
    return out + keyNamed(rest);
}

} // namespace vimek
