#pragma once

#include "ui/Binding.h"
#include "ui/ChoiceOptions.h"
#include "ui/gtk/FrameAnimator.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>

#include <optional>
#include <vector>

namespace vimek::gtk {

// A row of equal segments on a soft rounded background; one indicator slides behind the
// selected segment. It works on indices; Segmented<T> below binds it to a value.
class SegmentedWidget : public Gtk::Box {
public:
    SegmentedWidget();
    ~SegmentedWidget() override;

    void setTitles(const std::vector<std::string>& titles);
    // The selected segment, or none when the value matches no option.
    void setSelected(std::optional<size_t> index);
    std::optional<size_t> selected() const { return m_selected; }
    size_t count() const { return m_segments.size(); }
    Gtk::Button& segment(size_t index) { return *m_segments.at(index); }

    // A click on a segment, also on the selected one.
    sigc::signal<void(size_t)>& picked() { return m_picked; }
    // Where the indicator is drawn now: left edge and width.
    std::pair<double, double> indicatorFrame() const;

protected:
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
    void redrawUnlessDrawing();
    // Puts the indicator on the picked segment of a control `width` wide.
    void moveIndicator(bool animate, int width);

    Gtk::Box m_row;
    std::vector<Gtk::Button*> m_segments;
    std::optional<size_t> m_selected;
    FrameAnimator m_indicatorX;
    FrameAnimator m_indicatorWidth;
    bool m_placed = false;
    // The width the indicator was last placed for.
    int m_placedWidth = -1;
    bool m_drawing = false;
    sigc::signal<void(size_t)> m_picked;
};

template <typename T>
class Segmented : public SegmentedWidget {
public:
    Segmented(Binding<T> selection, ChoiceOptions<T> options)
        : m_selection(std::move(selection))
        , m_options(std::move(options))
    {
        std::vector<std::string> titles;
        for (const auto& option : m_options.options)
            titles.push_back(option.second);
        setTitles(titles);
        refresh();
        picked().connect([this](size_t index) {
            // Clicking the selected segment writes the same value again.
            if (index < m_options.options.size() && m_selection.set)
                m_selection.set(m_options.options[index].first);
            refresh();
        });
        if (m_selection.changed)
            m_changed = m_selection.changed->connect([this] { refresh(); });
    }
    ~Segmented() override { m_changed.disconnect(); }

    void refresh() { setSelected(m_options.firstMatch(m_selection.get ? m_selection.get() : T{})); }

private:
    Binding<T> m_selection;
    ChoiceOptions<T> m_options;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
