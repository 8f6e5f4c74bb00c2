#pragma once

#include <gtkmm/button.h>
#include <gtkmm/widget.h>

#include <functional>
#include <memory>
#include <vector>

namespace vimek::gtk {

// The row of the bookmarks bar's buttons. It asks for no more width than its overflow
// button: the buttons that fit are laid out in order, the rest are hidden, and the
// overflow button at the end says how many are shown. A bar of any length therefore
// never widens the window.
class BookmarkStrip : public Gtk::Widget {
public:
    // `overflow` runs when the overflow button is pressed, with the count of items shown.
    explicit BookmarkStrip(std::function<void(Gtk::Widget& button, std::size_t shown)> overflow);
    ~BookmarkStrip() override;

    // The strip takes over `items` in order; those it held before and does not get again
    // are dropped.
    void setItems(std::vector<std::shared_ptr<Gtk::Widget>> items, std::size_t total);
    // How many items the last layout had room for.
    std::size_t shown() const { return m_shown; }

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    void releaseChildren();

    static constexpr int spacing = 2;
    std::vector<std::shared_ptr<Gtk::Widget>> m_items;
    // All the items the bar has, made into buttons or not.
    std::size_t m_total = 0;
    std::size_t m_shown = 0;
    Gtk::Button m_overflow;
    std::function<void(Gtk::Widget&, std::size_t)> m_onOverflow;
};

} // namespace vimek::gtk
