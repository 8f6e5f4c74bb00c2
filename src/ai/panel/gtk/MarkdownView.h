#pragma once

#include "ai/panel/gtk/ChunkedColumn.h"
#include "ai/panel/markdown/Markdown.h"

#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vimek::gtk {

// Follows a link activated inside the panel (citations, web links).
using LinkHandler = std::function<void(const std::string& url)>;

// A label for inline Markdown whose links go to `links`; GTK never opens them itself.
Gtk::Label* makeInlineLabel(const std::string& text, const LinkHandler& links, bool selectable);

// An answer shown as blocks. Blocks are kept by position: when the text grows, the first
// block that changed is updated in place while it keeps its kind (a paragraph grows, a list
// gains items), and only the blocks after it are built again.
class MarkdownView : public ChunkedColumn {
public:
    explicit MarkdownView(LinkHandler links);

    void setText(const std::string& text);
    const std::vector<Markdown::Block>& blocks() const { return m_blocks; }
    // How many block views were built since the view was made (for the tests of growth).
    int builtBlocks() const { return m_built; }

private:
    Gtk::Widget* makeBlock(const Markdown::Block& block);
    // Shows `block` in the view of the block at `index`, when that view can show it.
    bool updateBlock(std::size_t index, const Markdown::Block& block);

    LinkHandler m_links;
    std::vector<Markdown::Block> m_blocks;
    int m_built = 0;
};

} // namespace vimek::gtk
