#include "ui/NamedColors.h"

#include "ui/Theme.h"

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

namespace vimek {

namespace {

constexpr WindowKind allKinds[] = {WindowKind::Light, WindowKind::Dark, WindowKind::Private};

const char* kindName(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Light:
        return "light";
    case WindowKind::Dark:
        return "dark";
    case WindowKind::Private:
        return "private";
    }
    return "light";
}

// The class of the window (or themed root) that a kind's rules are scoped to.
const char* kindScope(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Light:
        return ".vimek-light";
    case WindowKind::Dark:
        return ".vimek-dark";
    case WindowKind::Private:
        return ".vimek-private";
    }
    return ".vimek-light";
}

Color rgb(int r, int g, int b)
{
    return Color{r / 255.0, g / 255.0, b / 255.0, 1};
}

// Every selector in `inner`, each prefixed with `scope` and followed by `suffix`, as one list.
std::string scoped(const std::string& scope, const std::string& suffix)
{
    std::string list;
    for (const auto& plate : plateSelectors()) {
        if (!list.empty())
            list += ",\n";
        list += (scope.empty() ? "" : scope + " ") + plate + suffix;
    }
    return list;
}

void plateRules(std::ostringstream& css, const std::string& scope, WindowKind kind)
{
    css << scoped(scope, "") << " {\n  background-color: @" << namedColorName(kind, "plate") << ";\n  color: @"
        << namedColorName(kind, "text") << ";\n}\n";
    // GTK's own theme gives flat buttons, lists and their rows the desktop's text colour,
    // which is dark on a light desktop even inside a dark plate: they take the plate's.
    css << scoped(scope, " button.flat") << ",\n"
        << scoped(scope, " button.image-button") << ",\n"
        << scoped(scope, " list") << ",\n"
        << scoped(scope, " row") << " { color: inherit; }\n";
    css << scoped(scope, " .dim-label") << " { color: @" << namedColorName(kind, "secondary_text")
        << "; opacity: 1; }\n";
}

} // namespace

NamedColors namedColors(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Light:
        return {rgb(0xf7, 0xf7, 0xf8), rgb(0x1c, 0x1c, 0x1e), rgb(0x5f, 0x5f, 0x66), Color::grey(0, 0.1)};
    case WindowKind::Dark:
        return {rgb(0x2a, 0x2a, 0x2d), rgb(0xf2, 0xf2, 0xf4), rgb(0xa6, 0xa6, 0xad), Color::grey(1, 0.12)};
    case WindowKind::Private:
        // The private window's violet grey, one step lighter than its background.
        return {rgb(0x33, 0x31, 0x3d), rgb(0xf1, 0xf0, 0xf6), rgb(0xab, 0xa9, 0xb8), Color::grey(1, 0.12)};
    }
    return namedColors(WindowKind::Light);
}

std::string namedColorName(WindowKind kind, const char* part)
{
    return std::string("vimek_") + kindName(kind) + "_" + part;
}

const std::vector<std::string>& plateSelectors()
{
    static const std::vector<std::string> selectors = {
        ".vimek-palette",
        ".vimek-find-bar",
        ".vimek-peek-card",
        ".vimek-crash-card",
        ".vimek-qr-card",
        ".vimek-drop-zone .vimek-drop-label",
        ".vimek-pane-close",
        ".vimek-link-status",
        ".vimek-space-sheet",
        ".vimek-agent-pill",
        ".vimek-capture-card",
        ".vimek-writing-frame",
        ".vimek-compat-bar",
        ".vimek-password-bar",
        // The site panel draws as the window it opens from: dark in a private window of a
        // light desktop too, so the window's dark rules for its buttons and switches fit it.
        "popover.vimek-site-panel > contents",
        "popover.vimek-site-panel > arrow",
    };
    return selectors;
}

std::string namedColorsStylesheet()
{
    std::ostringstream css;
    css << "@define-color vimek_accent " << themeAccent.css() << ";\n";
    for (WindowKind kind : allKinds) {
        const NamedColors colors = namedColors(kind);
        css << "@define-color " << namedColorName(kind, "plate") << " " << colors.plate.css() << ";\n";
        css << "@define-color " << namedColorName(kind, "text") << " " << colors.text.css() << ";\n";
        css << "@define-color " << namedColorName(kind, "secondary_text") << " " << colors.secondaryText.css()
            << ";\n";
        css << "@define-color " << namedColorName(kind, "line") << " " << colors.line.css() << ";\n";
    }
    // An overlay outside any themed root draws as in a light window; a private window
    // carries both ".vimek-dark" and ".vimek-private", and its rules come last to win.
    plateRules(css, "", WindowKind::Light);
    for (WindowKind kind : allKinds)
        plateRules(css, kindScope(kind), kind);
    return css.str();
}

std::vector<std::string> namedColorReferences(const std::string& css)
{
    static const std::set<std::string> atRules = {
        "define-color", "import", "keyframes", "media", "font-face", "charset", "namespace"};
    static const std::regex defined(R"(@define-color\s+([A-Za-z_][A-Za-z0-9_-]*))");
    static const std::regex reference(R"(@([A-Za-z_][A-Za-z0-9_-]*))");
    std::set<std::string> own;
    for (std::sregex_iterator it(css.begin(), css.end(), defined), end; it != end; ++it)
        own.insert((*it)[1]);
    std::vector<std::string> names;
    for (std::sregex_iterator it(css.begin(), css.end(), reference), end; it != end; ++it) {
        const std::string name = (*it)[1];
        if (atRules.contains(name) || own.contains(name))
            continue;
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

} // namespace vimek
