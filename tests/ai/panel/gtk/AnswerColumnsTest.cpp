#include "PanelTestSupport.h"

#include "ai/panel/gtk/ChunkedColumn.h"
#include "ai/panel/gtk/PanelStyle.h"
#include "ai/panel/gtk/WrappingText.h"

#include <gtkmm/box.h>
#include <gtkmm/window.h>

#include <string>
#include <vector>

using namespace vimek;
using namespace vimek::gtk;
using namespace vimek::test;

namespace {

struct TextWidths {
    int minimum = 0;
    int natural = 0;
};

TextWidths textWidths(Gtk::Widget& widget)
{
    TextWidths w;
    int unused = 0;
    widget.measure(Gtk::Orientation::HORIZONTAL, -1, w.minimum, w.natural, unused, unused);
    return w;
}

int naturalHeightAt(Gtk::Widget& widget, int width)
{
    int minimum = 0, natural = 0, unused = 0;
    widget.measure(Gtk::Orientation::VERTICAL, width, minimum, natural, unused, unused);
    return natural;
}

// An answer's text is measured without GTK's slow search for its least width, and comes
// out as GTK's own label would: as wide when laid out on one line, as tall at every width,
// and at least as wide at its narrowest, by no more than the hyphen a break in a word adds.
TEST(WrappingText, MeasuresAsGtksOwnLabel)
{
    ensureGtk();
    // In the answer's own type, as the panel shows it.
    installPanelStyle();
    Gtk::Window window;
    Gtk::Box column(Gtk::Orientation::VERTICAL);
    window.set_child(column);
    Gtk::Label dash("-");
    dash.add_css_class("vimek-md-para");
    column.append(dash);
    const int hyphen = textWidths(dash).natural;
    const std::vector<std::string> texts = {
        "WWWWWWWWWWWWWWWW",
        "Paragraph 121 says <b>something</b> about the page, with <tt>code</tt> and a "
        "citation.<a href=\"vimek-cite://1\">1</a> It goes on for a second sentence so that it wraps.",
        "a,b,c,d,e,f",
        "Supercalifragilisticexpialidocious words and <i>short</i> ones",
        "\u4f01\u9e45\u5728\u51b0\u4e0a\u884c\u8d70\u5f88\u8fdc",
        "\u05e4\u05d9\u05e0\u05d2\u05d5\u05d5\u05d9\u05e0\u05d9\u05dd \u05d4\u05d5\u05dc\u05db\u05d9\u05dd "
        "far, <b>\u0645\u0634\u064a\u0020\u0637\u0648\u064a\u0644</b> mixed",
        "x",
        "",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        Gtk::Label gtkOwn;
        gtkOwn.set_wrap(true);
        gtkOwn.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
        gtkOwn.set_markup(text);
        WrappingText ours;
        ours.set_markup(text);
        for (Gtk::Label* label : {&gtkOwn, static_cast<Gtk::Label*>(&ours)}) {
            label->add_css_class("vimek-md-para");
            column.append(*label);
        }
        const auto expected = textWidths(gtkOwn);
        const auto got = textWidths(ours);
        EXPECT_EQ(got.natural, expected.natural);
        EXPECT_GE(got.minimum, expected.minimum);
        EXPECT_LE(got.minimum, expected.minimum + hyphen);
        for (int width : {std::max(got.minimum, expected.minimum), 60, 140, 328})
            EXPECT_EQ(naturalHeightAt(ours, width), naturalHeightAt(gtkOwn, width)) << "at " << width;
        column.remove(gtkOwn);
        column.remove(ours);
    }
}

// Operations on a column, each followed by the count of widgets it should then hold.
struct ColumnStep {
    enum { Add, Truncate } what;
    std::size_t count;
};

// A column grows and is cut back at its end across the borders of its groups: it holds
// its widgets in order, in as few groups as they fill, with no empty group left behind, and
// stands as tall as one box of them all.
TEST(ChunkedColumn, HoldsItsWidgetsInOrderAcrossGroups)
{
    ensureGtk();
    constexpr int spacing = 8;
    constexpr int rowHeight = 10;
    constexpr std::size_t group = ChunkedColumn::groupSize;
    const std::vector<ColumnStep> steps = {
        {ColumnStep::Add, 1},
        {ColumnStep::Add, group},
        {ColumnStep::Add, group + 1},
        {ColumnStep::Add, 3 * group + 5},
        {ColumnStep::Truncate, 2 * group + 3},
        {ColumnStep::Truncate, 2 * group},
        {ColumnStep::Truncate, group - 1},
        {ColumnStep::Add, 2 * group + 2},
        {ColumnStep::Truncate, 0},
        {ColumnStep::Add, 3},
    };
    ChunkedColumn column(spacing);
    std::vector<Gtk::Widget*> expected;
    int made = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.what == ColumnStep::Add ? "add to " : "truncate to ") + std::to_string(step.count));
        if (step.what == ColumnStep::Add) {
            while (expected.size() < step.count) {
                auto* row = Gtk::make_managed<Gtk::Box>();
                row->set_name("row " + std::to_string(++made));
                row->set_size_request(-1, rowHeight);
                column.add(*row);
                expected.push_back(row);
            }
        } else {
            column.truncate(step.count);
            expected.resize(step.count);
        }
        ASSERT_EQ(column.size(), expected.size());
        std::vector<Gtk::Widget*> shown;
        std::size_t groups = 0;
        for (auto* g = column.get_first_child(); g; g = g->get_next_sibling()) {
            ++groups;
            EXPECT_TRUE(g->has_css_class(ChunkedColumn::groupClass));
            EXPECT_NE(g->get_first_child(), nullptr) << "an empty group in place " << groups;
            for (auto* w = g->get_first_child(); w; w = w->get_next_sibling())
                shown.push_back(w);
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(groups, (expected.size() + group - 1) / group);
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(&column.at(i), expected[i]);
        const int rows = static_cast<int>(expected.size());
        EXPECT_EQ(naturalHeightAt(column, 200), rows ? rows * rowHeight + (rows - 1) * spacing : 0);
    }
}

} // namespace
