#include "ai/panel/gtk/MarkdownView.h"

#include "ai/panel/gtk/CodeBlock.h"
#include "ai/panel/gtk/SidewaysScroll.h"
#include "ai/panel/gtk/WrappingText.h"
#include "ai/panel/markdown/InlineMarkup.h"
#include "ui/gtk/SelectableText.h"

#include <gtkmm/grid.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/separator.h>

namespace vimek::gtk {

namespace {

using Kind = Markdown::Block::Kind;

// The widest a table's cell grows before its text wraps.
constexpr int cellWidth = 160;

void setUpInline(Gtk::Label& label, const std::string& text, const LinkHandler& links, bool selectable);

// A table cell wraps its text at `cellWidth` and asks for just the width it lays out at, so
// the table scrolls sideways only when its columns together are wider than the answer, and
// a row is as tall as its cells wrapped at that width.
class TableCell : public WrappingText {
public:
    TableCell()
        : Glib::ObjectBase("VimekTableCell")
    {
    }

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override
    {
        int least = 0, wide = 0, unused = -1;
        WrappingText::measure_vfunc(Gtk::Orientation::HORIZONTAL, -1, least, wide, unused, unused);
        const int width = std::max(least, std::min(wide, cellWidth));
        if (orientation == Gtk::Orientation::HORIZONTAL) {
            minimum = natural = width;
            minimumBaseline = naturalBaseline = -1;
            return;
        }
        WrappingText::measure_vfunc(orientation, forSize < 0 ? width : std::max(forSize, width), minimum, natural,
            minimumBaseline, naturalBaseline);
    }
};

// A list of items, one row each. A streamed list grows at its end: rows are added for new
// items and only the items whose text changed are set again, so a list of thousands of
// items costs each update what arrived, not the whole list.
class ListBlock : public ChunkedColumn {
public:
    ListBlock(const Markdown::Block& block, const LinkHandler& links)
        : ChunkedColumn(4)
        , m_ordered(block.ordered)
        , m_links(links)
    {
        add_css_class("vimek-md-list");
        update({}, block.items);
    }

    bool ordered() const { return m_ordered; }

    // `before` are the items shown now.
    void update(const std::vector<std::string>& before, const std::vector<std::string>& after)
    {
        std::size_t same = 0;
        while (same < before.size() && same < after.size() && before[same] == after[same])
            ++same;
        for (std::size_t i = same; i < std::min(before.size(), after.size()); ++i)
            m_texts[i]->set_markup(inlineMarkup(after[i]));
        if (size() > after.size()) {
            truncate(after.size());
            m_texts.resize(after.size());
        }
        for (std::size_t i = size(); i < after.size(); ++i)
            appendRow(i, after[i]);
    }

private:
    void appendRow(std::size_t index, const std::string& item)
    {
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 7);
        row->set_baseline_position(Gtk::BaselinePosition::TOP);
        auto* marker = Gtk::make_managed<Gtk::Label>(m_ordered ? std::to_string(index + 1) + "." : "\u2022");
        marker->add_css_class(m_ordered ? "vimek-md-number" : "vimek-md-bullet");
        marker->set_size_request(10, -1);
        marker->set_xalign(1);
        marker->set_valign(Gtk::Align::BASELINE);
        row->append(*marker);
        auto* text = makeInlineLabel(item, m_links, true);
        text->add_css_class("vimek-md-item");
        text->set_valign(Gtk::Align::BASELINE);
        row->append(*text);
        add(*row);
        m_texts.push_back(text);
    }

    bool m_ordered;
    LinkHandler m_links;
    std::vector<Gtk::Label*> m_texts;
};

Gtk::Widget* makeTable(const Markdown::Block& block, const LinkHandler& links)
{
    auto* grid = Gtk::make_managed<Gtk::Grid>();
    grid->set_column_spacing(14);
    grid->set_row_spacing(6);
    grid->add_css_class("vimek-md-table-grid");
    std::size_t columns = 0;
    for (const auto& row : block.rows)
        columns = std::max(columns, row.size());
    int gridRow = 0;
    for (std::size_t r = 0; r < block.rows.size(); ++r) {
        for (std::size_t c = 0; c < block.rows[r].size(); ++c) {
            auto* cell = Gtk::make_managed<TableCell>();
            setUpInline(*cell, block.rows[r][c], links, false);
            cell->add_css_class(r == 0 ? "vimek-md-table-head" : "vimek-md-table-cell");
            cell->set_hexpand(false);
            cell->set_halign(Gtk::Align::START);
            cell->set_valign(Gtk::Align::START);
            grid->attach(*cell, static_cast<int>(c), gridRow);
        }
        ++gridRow;
        if (r == 0) {
            auto* divider = Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL);
            grid->attach(*divider, 0, gridRow++, static_cast<int>(std::max<std::size_t>(columns, 1)), 1);
        }
    }
    grid->set_halign(Gtk::Align::START);
    auto* scroll = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroll->set_policy(Gtk::PolicyType::AUTOMATIC, Gtk::PolicyType::NEVER);
    scroll->set_propagate_natural_height(true);
    scroll->set_child(*grid);
    scroll->add_css_class("vimek-md-table");
    scrollOnlySideways(*scroll);
    return scroll;
}

void setUpInline(Gtk::Label& label, const std::string& text, const LinkHandler& links, bool selectable)
{
    label.set_markup(inlineMarkup(text));
    label.set_wrap(true);
    label.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    label.set_xalign(0);
    label.set_halign(Gtk::Align::FILL);
    label.set_hexpand(true);
    label.set_selectable(selectable);
    // An answer's text is selected with the pointer and copied, or copied whole with its
    // Copy button; its paragraphs are no Tab stops, so Shift+Tab from the composer reaches
    // the answer's controls, and its sources are buttons of their own.
    if (selectable)
        keepOffTabChain(label);
    // Every link goes to the panel, which decides; returning true keeps GTK from opening
    // mailto:, file: or anything else by itself.
    label.signal_activate_link().connect(
        [links](const Glib::ustring& uri) {
            if (links)
                links(uri);
            return true;
        },
        false);
}

} // namespace

Gtk::Label* makeInlineLabel(const std::string& text, const LinkHandler& links, bool selectable)
{
    auto* label = Gtk::make_managed<WrappingText>();
    setUpInline(*label, text, links, selectable);
    return label;
}

MarkdownView::MarkdownView(LinkHandler links)
    : ChunkedColumn(8)
    , m_links(std::move(links))
{
    add_css_class("vimek-markdown");
    set_hexpand(true);
}

void MarkdownView::setText(const std::string& text)
{
    auto blocks = Markdown::parse(text);
    std::size_t same = 0;
    while (same < blocks.size() && same < m_blocks.size() && blocks[same] == m_blocks[same])
        ++same;
    // While an answer streams, the first block that changed is the one growing: it is
    // updated where it stands when it is still of its kind.
    if (same < blocks.size() && same < m_blocks.size() && updateBlock(same, blocks[same]))
        ++same;
    truncate(same);
    for (std::size_t i = same; i < blocks.size(); ++i) {
        add(*makeBlock(blocks[i]));
        ++m_built;
    }
    m_blocks = std::move(blocks);
}

bool MarkdownView::updateBlock(std::size_t index, const Markdown::Block& block)
{
    const auto& shown = m_blocks[index];
    if (shown.kind != block.kind)
        return false;
    switch (block.kind) {
    case Kind::Heading:
        if (shown.level != block.level)
            return false;
        [[fallthrough]];
    case Kind::Para:
    case Kind::Quote:
        if (auto* label = dynamic_cast<Gtk::Label*>(&at(index))) {
            label->set_markup(inlineMarkup(block.text));
            return true;
        }
        return false;
    case Kind::List:
        if (auto* list = dynamic_cast<ListBlock*>(&at(index)); list && list->ordered() == block.ordered) {
            list->update(shown.items, block.items);
            return true;
        }
        return false;
    default:
        return false;
    }
}

Gtk::Widget* MarkdownView::makeBlock(const Markdown::Block& block)
{
    switch (block.kind) {
    case Kind::Heading: {
        auto* label = makeInlineLabel(block.text, m_links, false);
        label->add_css_class(block.level == 1 ? "vimek-md-h1" : block.level == 2 ? "vimek-md-h2" : "vimek-md-h3");
        return label;
    }
    case Kind::Para: {
        auto* label = makeInlineLabel(block.text, m_links, true);
        label->add_css_class("vimek-md-para");
        return label;
    }
    case Kind::List:
        return Gtk::make_managed<ListBlock>(block, m_links);
    case Kind::Code:
        return Gtk::make_managed<CodeBlock>(block.text, block.lang);
    case Kind::Quote: {
        auto* label = makeInlineLabel(block.text, m_links, false);
        label->add_css_class("vimek-md-quote");
        return label;
    }
    case Kind::Table:
        return makeTable(block, m_links);
    case Kind::Rule:
        break;
    }
    return Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL);
}

} // namespace vimek::gtk
