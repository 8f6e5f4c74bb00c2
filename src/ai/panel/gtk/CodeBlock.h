#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include <sigc++/connection.h>

#include <string>

namespace vimek::gtk {

// Fenced code: its language (or "code"), a Copy button that puts exactly the code on the
// clipboard and says "Copied" for 1.5 s, and the code itself, scrolled sideways, never wrapped.
class CodeBlock : public Gtk::Box {
public:
    CodeBlock(const std::string& code, const std::string& lang);
    ~CodeBlock() override;

    static constexpr unsigned copiedMilliseconds = 1500;
    Gtk::Button& copyButton() { return m_copy; }

private:
    void copy();
    void showCopied(bool copied);

    std::string m_code;
    Gtk::Button m_copy;
    Gtk::Label m_copyLabel;
    std::vector<sigc::connection> m_resets;
};

} // namespace vimek::gtk
