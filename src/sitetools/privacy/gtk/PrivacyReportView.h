#pragma once

#include "sitetools/privacy/PrivacyReport.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>

namespace vimek::gtk {

// The privacy report of the last seven days: the total, a bar per day, the sites with the
// most trackers, the most common tracker domains, and Clear. Drawn again whenever the
// report changes.
class PrivacyReportView : public Gtk::ScrolledWindow {
public:
    explicit PrivacyReportView(PrivacyReport& report);
    ~PrivacyReportView() override;

private:
    void update();
    void fillList(Gtk::Box& list, const std::vector<std::pair<std::string, std::int64_t>>& entries);

    PrivacyReport& m_report;
    Gtk::Box m_stack{Gtk::Orientation::VERTICAL, 18};
    Gtk::Label m_total;
    Gtk::Label m_caption;
    Gtk::Box m_week{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Box m_sites{Gtk::Orientation::VERTICAL, 6};
    Gtk::Box m_trackers{Gtk::Orientation::VERTICAL, 6};
    Gtk::Button m_clear{"Clear"};
    sigc::connection m_changed;
};

} // namespace vimek::gtk
