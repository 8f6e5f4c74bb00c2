#pragma once

#include <sigc++/connection.h>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/filechoosernative.h>
#include <gtkmm/label.h>
#include <gtkmm/picture.h>

#include <memory>

namespace vimek {
class Browser;
class PageImage;
}

namespace vimek::gtk {

// The result of a capture in the window's bottom-right corner: a thumbnail that drags out
// into other programs, "Copied to the clipboard" with the image's size, "Save…" and close.
// It leaves by itself after 9 s unless the pointer is over it then.
class CaptureCard final : public Gtk::Box {
public:
    explicit CaptureCard(Browser& browser);
    ~CaptureCard() override;
    // Shows, hides and fills the view as the window's state says. Its owner calls it
    // once the view is in the window; later changes call it by themselves.
    void sync();

    static constexpr unsigned dismissSeconds = 9;
    Gtk::Button& saveButton() { return m_save; }

private:
    void save();

    Browser& m_browser;
    std::shared_ptr<PageImage> m_image;
    // Held at thumbnail size by its holder, which it goes with.
    Gtk::Picture& m_thumb;
    Gtk::Label m_size;
    Gtk::Button m_save;
    Gtk::Button m_close;
    Glib::RefPtr<Gtk::FileChooserNative> m_chooser;
    bool m_hover = false;
    sigc::connection m_timer;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
