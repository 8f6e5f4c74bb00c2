/*
 * Builds a header row with the language and a copy button over a selectable label that scrolls
 * sideways. A click runs copy(), which fills the clipboard, switches the button through
 * showCopied(true) and starts a timer that calls showCopied(false). The timer connections are kept
 * in m_resets for the destructor to cut.
 */
#include "ai/panel/gtk/CodeBlock.h"

#include "ai/panel/gtk/SidewaysScroll.h"

#include "ui/gtk/Accessibility.h"

#include <gdkmm/clipboard.h>
#include <glibmm/main.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>

namespace vimek::gtk {

CodeBlock::CodeBlock(const std::string& code, const std::string& lang)
    : Gtk::Box(Gtk::Orientation::VERTICAL)
    , m_code(code)
{
    add_css_class("vimek-md-code");
    set_overflow(Gtk::Overflow::HIDDEN);

    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL);
    header->add_css_class("vimek-md-code-header");
    auto* language = Gtk::make_managed<Gtk::Label>(lang.empty() ? "code" : lang);
    language->add_css_class("vimek-md-code-lang");
    language->set_hexpand(true);
    language->set_xalign(0);
    header->append(*language);
    m_copy.set_has_frame(false);
    m_copy.add_css_class("vimek-md-code-copy");
    m_copy.set_child(m_copyLabel);
    m_copy.signal_clicked().connect([this] { copy(); });
    header->append(m_copy);
    append(*header);

    auto* text = Gtk::make_managed<Gtk::Label>(code);
    text->add_css_class("vimek-md-code-text");
    text->set_selectable(true);
    text->set_xalign(0);
    text->set_wrap(false);
    auto* scroll = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroll->set_policy(Gtk::PolicyType::AUTOMATIC, Gtk::PolicyType::NEVER);
    scroll->set_propagate_natural_height(true);
    scroll->set_child(*text);
    scrollOnlySideways(*scroll);
    append(*scroll);
    // Gives the button its first text and accessible name; nothing above sets them.
    showCopied(false);
}

CodeBlock::~CodeBlock()
{
    // The timers capture this, so one still pending would run on a destroyed block. Disconnecting
    // one that has already fired does nothing.
    for (auto& c : m_resets)
        c.disconnect();
}

void CodeBlock::copy()
{
    get_clipboard()->set_text(m_code);
    showCopied(true);
    // Each copy schedules its own reset, and an earlier one still runs at its own time.
    m_resets.push_back(Glib::signal_timeout().connect(
        [this] {
            showCopied(false);
            // Returning false ends the timeout after one run; true would repeat it every 1.5 s.
            return false;
        },
        copiedMilliseconds));
}

void CodeBlock::showCopied(bool copied)
{
    m_copyLabel.set_text(copied ? "Copied" : "Copy");
    setAccessibleLabel(m_copy, copied ? "Copied" : "Copy Code");
    if (copied)
        m_copy.add_css_class("vimek-copied");
    else
        m_copy.remove_css_class("vimek-copied");
}

} // namespace vimek::gtk
