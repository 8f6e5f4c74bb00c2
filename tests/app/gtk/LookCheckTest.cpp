// The program's check of its own look on the GTK and the icon themes of this machine:
// every style sheet it installs parses without a warning and every named colour it uses
// resolves; every symbol it can ask for draws an icon the themes really hold.
#include "agent/RunCardText.h"
#include "agent/gtk/AgentLogView.h"
#include "ai/panel/EmptyStateText.h"
#include "ai/panel/gtk/PanelStyle.h"
#include "library/gtk/LibraryWindow.h"
#include "model/Browser.h"
#include "settings/SettingsSections.h"
#include "palette/gtk/PaletteStyles.h"
#include "settings/welcome/gtk/WelcomeParts.h"
#include "sidebar/gtk/SidebarStyle.h"
#include "tabtools/gtk/WritingBar.h"
#include "ui/NamedColors.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/StyleSheets.h"
#include "ui/gtk/Theme.h"
#include "window/gtk/WindowStyles.h"

#include "GlyphPixels.h"

#include <gdkmm/display.h>
#include <gtk/gtk.h>
#include <gtkmm/icontheme.h>
#include <gtkmm/init.h>
#include <gtkmm/label.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

using namespace vimek;
using namespace vimek::gtk;
namespace fs = std::filesystem;

namespace {

void startGtk()
{
    static bool started = [] {
        gtk_init();
        Gtk::init_gtkmm_internals();
        return true;
    }();
    (void)started;
}

// Every style sheet the program puts on the display, as it does on its way up and as its
// views do when they first appear.
void installEverySheet()
{
    installTheme();
    installWindowStyles();
    installPaletteStyles();
    installSidebarStyle();
    installPanelStyle();
    installWelcomeStyles();
    installLibraryStyles();
    installAgentStyles();
    installWritingBarStyles();
}

bool resolves(Gtk::Widget& widget, const std::string& name)
{
    GdkRGBA color;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    const bool found = gtk_style_context_lookup_color(gtk_widget_get_style_context(widget.gobj()), name.c_str(), &color);
    G_GNUC_END_IGNORE_DEPRECATIONS
    return found;
}

std::string read(const fs::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program's sources, without whole-line comments.
std::vector<std::pair<fs::path, std::string>> sources()
{
    std::vector<std::pair<fs::path, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VIMEK_SOURCE_TREE) / "src")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h")
            continue;
        std::istringstream lines(read(entry.path()));
        std::string line, code;
        while (std::getline(lines, line)) {
            const auto first = line.find_first_not_of(" \t");
            if (first != std::string::npos && line.compare(first, 2, "//") != 0)
                code += line + "\n";
        }
        files.emplace_back(entry.path(), code);
    }
    return files;
}

std::set<std::string> matches(const std::string& text, const std::regex& pattern)
{
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        found.insert((*it)[1]);
    return found;
}

// The symbols the sources name: dotted names ("star.fill") wherever they stand, and any
// name handed straight to the calls that draw a symbol. Dotted names that are no symbols
// are left out: actions ("folder.delete", in groups the sources insert, and GTK's own
// "clipboard.copy"), the members of an extension's manifest ("background.page"), host
// names and file names.
std::map<std::string, fs::path> symbolsInSources()
{
    const auto files = sources();
    std::set<std::string> groups = {"clipboard", "selection", "misc", "menu", "win", "app", "vimek", "user", "org",
        "storage", "tabs", "runtime", "background"};
    const std::set<std::string> gtkActions = {"text.undo", "text.redo"};
    for (const auto& [path, code] : files)
        for (const auto& group : matches(code, std::regex(R"re(insert_action_group\(\s*"([a-z]+)")re")))
            groups.insert(group);
    const std::set<std::string> notSymbolEndings = {"com", "org", "net", "uk", "app", "ai", "me", "social", "tv", "us",
        "io", "de", "so", "json", "html", "htm", "js", "css", "txt", "png", "svg", "pdf", "xml", "md", "db", "ini", "desktop",
        "sqlite", "gz", "log", "enabled", "digest"};
    const std::regex dotted(R"re("([a-z0-9]+(?:\.[a-z0-9]+)+)")re");
    const std::regex handed(R"re((?:iconNameForSymbol|makeSymbolImage|sidebarIconName|setSymbol|addStep)\(\s*"([^"]+)")re");
    std::map<std::string, fs::path> symbols;
    for (const auto& [path, code] : files) {
        if (path.filename() == "SymbolIcons.cpp")
            continue;
        for (const auto& name : matches(code, dotted)) {
            const std::string group = name.substr(0, name.find('.'));
            const std::string ending = name.substr(name.rfind('.') + 1);
            if (groups.contains(group) || gtkActions.contains(name) || notSymbolEndings.contains(ending)
                || (std::isdigit(static_cast<unsigned char>(ending[0])) && std::isdigit(static_cast<unsigned char>(name[0]))))
                continue;
            symbols.emplace(name, path);
        }
        for (const auto& name : matches(code, handed))
            symbols.emplace(name, path);
    }
    return symbols;
}

// Two glyphs that differ in no more than this share of their pixels read as one picture. On
// Debian's themes the theme's two document pages differ in 23% of their pixels, and the
// closest glyphs that read apart (pause and stop) in 27%.
constexpr double sameGlyphBelow = 0.25;

class LookCheck : public testing::Test {
protected:
    void SetUp() override
    {
        startGtk();
        // The program's own icons join the theme as it starts.
        installTheme();
    }
};

// One table of symbols the program shows together: what each entry stands for, and its symbol.
struct SymbolTable {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
};

// The tables whose symbols a person sees side by side and tells apart by their pictures.
std::vector<SymbolTable> tablesShownTogether()
{
    std::vector<SymbolTable> tables;
    SymbolTable spaces{"the space icons", {}};
    for (const auto& icon : Browser::spaceIconList())
        spaces.entries.emplace_back(symbolTitle(icon), icon);
    tables.push_back(spaces);
    SymbolTable sections{"the settings sections", {}};
    for (const auto& section : settingsSections())
        sections.entries.emplace_back(section.title, section.symbol);
    tables.push_back(sections);
    SymbolTable run{"the agent's run card", {}};
    for (const auto& symbol : runSymbols())
        run.entries.emplace_back(symbol.what, symbol.symbol);
    tables.push_back(run);
    for (bool agent : {false, true})
        for (PageKind kind : {PageKind::None, PageKind::Video, PageKind::Pdf, PageKind::Code, PageKind::Shopping,
                 PageKind::Mail, PageKind::Web}) {
            SymbolTable shown{std::string("the assistant's suggestions") + (agent ? " for an agent" : ""), {}};
            for (const auto& suggestion : suggestions(agent, 2, kind))
                shown.entries.emplace_back(suggestion.title, suggestion.symbol);
            tables.push_back(shown);
        }
    return tables;
}

} // namespace

TEST_F(LookCheck, EveryStyleSheetParsesAndEveryNamedColourResolves)
{
    installEverySheet();
    Gtk::Label probe;
    const auto& sheets = installedStyleSheets();
    ASSERT_GE(sheets.size(), 9u);
    for (const auto& sheet : sheets) {
        SCOPED_TRACE(sheet.name + " style sheet");
        EXPECT_TRUE(sheet.problems.empty()) << testing::PrintToString(sheet.problems);
        for (const auto& name : namedColorReferences(sheet.css))
            EXPECT_TRUE(resolves(probe, name)) << "@" << name << " is no colour on GTK " << gtk_get_major_version()
                                               << "." << gtk_get_minor_version();
    }
}

TEST_F(LookCheck, EverySymbolDrawsAnIconTheThemesHold)
{
    auto theme = Gtk::IconTheme::get_for_display(Gdk::Display::get_default());
    for (const auto& symbol : knownSymbols())
        EXPECT_TRUE(theme->has_icon(iconNameForSymbol(symbol))) << symbol << " draws " << iconNameForSymbol(symbol)
                                                                 << ", which no installed theme holds";
    EXPECT_TRUE(theme->has_icon(unknownSymbolIcon));

    for (const auto& [symbol, file] : symbolsInSources())
        EXPECT_TRUE(hasIconForSymbol(symbol)) << file.string() << " names the symbol \"" << symbol
                                              << "\", which has no icon of its own";
}

// The program's own tables of symbols, as it draws from them: single words ("lightbulb",
// "cart") look like any other text in the sources, so they are read from the tables.
TEST_F(LookCheck, EverySymbolOfTheProgramsTablesHasAnIcon)
{
    std::map<std::string, std::string> symbols;
    for (bool agent : {false, true})
        for (std::size_t tabs : {0u, 1u, 2u})
            for (PageKind kind : {PageKind::None, PageKind::Video, PageKind::Pdf, PageKind::Code, PageKind::Shopping,
                     PageKind::Mail, PageKind::Web})
                for (const auto& suggestion : suggestions(agent, tabs, kind))
                    symbols.emplace(suggestion.symbol, "the assistant's suggestion \"" + suggestion.title + "\"");
    for (const auto& icon : Browser::spaceIconList())
        symbols.emplace(icon, "the space icons");
    for (const auto& section : settingsSections())
        symbols.emplace(section.symbol, "the settings section " + section.title);
    ASSERT_GT(symbols.size(), 20u);
    for (const auto& [symbol, where] : symbols)
        EXPECT_TRUE(hasIconForSymbol(symbol)) << where << " draws \"" << symbol << "\", which has no icon of its own";
}

TEST_F(LookCheck, EveryIconNamedInTheSourcesIsInTheThemes)
{
    auto theme = Gtk::IconTheme::get_for_display(Gdk::Display::get_default());
    const std::regex symbolic(R"re("([a-z0-9+-]+-symbolic)")re");
    const std::regex named(R"re((?:set_from_icon_name|set_icon_name)\(\s*"([a-z0-9+.-]+)")re");
    for (const auto& [path, code] : sources()) {
        std::set<std::string> icons = matches(code, symbolic);
        icons.merge(matches(code, named));
        for (const auto& icon : icons)
            EXPECT_TRUE(theme->has_icon(icon)) << path.string() << " asks for " << icon;
    }
}

// Two entries of one table that draw one picture cannot be told apart: the pictures are
// compared as drawn, since two icon names of a theme may hold the same glyph.
TEST_F(LookCheck, NoTwoEntriesOfOneTableDrawTheSameGlyph)
{
    for (const auto& table : tablesShownTogether()) {
        SCOPED_TRACE(table.name);
        ASSERT_GE(table.entries.size(), 2u);
        std::vector<vimek::test::GlyphPixels> glyphs;
        for (const auto& [what, symbol] : table.entries) {
            glyphs.push_back(vimek::test::drawGlyph(iconNameForSymbol(symbol)));
            EXPECT_GT(vimek::test::coveredPixels(glyphs.back()), 20) << what << " (" << symbol << ") draws nothing";
        }
        for (std::size_t i = 0; i < glyphs.size(); ++i)
            for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
                if (table.entries[i].first == table.entries[j].first)
                    continue;
                const double difference = vimek::test::glyphDifference(glyphs[i], glyphs[j]);
                EXPECT_GT(difference, sameGlyphBelow)
                    << table.entries[i].first << " (" << table.entries[i].second << " as "
                    << iconNameForSymbol(table.entries[i].second) << ") and " << table.entries[j].first << " ("
                    << table.entries[j].second << " as " << iconNameForSymbol(table.entries[j].second)
                    << ") draw the same glyph: they differ in " << difference * 100 << "% of their pixels";
            }
    }
}

// Symbolic icons are drawn in the colour of the text around them; a full-colour icon, or a
// symbolic one with parts in the theme's warning or error colours, stands out among them.
TEST_F(LookCheck, EveryIconIsDrawnInOneColour)
{
    std::map<std::string, std::string> icons;
    for (const auto& symbol : knownSymbols())
        icons.emplace(iconNameForSymbol(symbol), "the symbol \"" + symbol + "\"");
    const std::regex symbolic(R"re("([a-z0-9+-]+-symbolic)")re");
    for (const auto& [path, code] : sources())
        for (const auto& icon : matches(code, symbolic))
            icons.emplace(icon, path.string());
    ASSERT_GT(icons.size(), 100u);
    for (const auto& [icon, where] : icons)
        EXPECT_EQ(vimek::test::colouredPixels(vimek::test::drawGlyph(icon, 16)), 0)
            << where << " draws " << icon << ", which is not drawn in one colour";
}
