#include "window/gtk/SitePermissionsView.h"

#include "model/Browser.h"
#include "platform/Settings.h"
#include "tab/SitePermissions.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/ChoiceWidget.h"
#include "window/SitePanelModel.h"

#include <gtkmm/label.h>
#include <gtkmm/sizegroup.h>

namespace vimek::gtk {

SitePermissionsView::SitePermissionsView(Settings& settings, std::string host)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 6)
{
    set_margin_top(6);
    Settings* s = &settings;
    // Every name takes the width of the longest and every chooser that of the widest, so the
    // choosers start on one line whatever each row says or shows.
    m_names = Gtk::SizeGroup::create(Gtk::SizeGroup::Mode::HORIZONTAL);
    m_choosers = Gtk::SizeGroup::create(Gtk::SizeGroup::Mode::HORIZONTAL);
    for (const auto& kind : permissionKinds()) {
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        auto* label = Gtk::make_managed<Gtk::Label>(kind.label);
        label->set_xalign(0);
        label->set_hexpand(true);
        m_names->add_widget(*label);
        row->append(*label);
        ChoiceOptions<int> options;
        if (kind.asksUser)
            options.options.emplace_back(0, kind.undecided);
        options.options.emplace_back(1, "Allow");
        options.options.emplace_back(2, "Block");
        // The answer goes to every window: a blocked autoplay stops in all the site's pages.
        Binding<int> binding{[s, host, kind] { return permissionChoice(kind, sitepermissions::lookup(*s, host, kind.raw)); },
            [s, host, kind](const int& choice) { Browser::setSitePermission(*s, host, kind.raw, permissionDecision(choice)); },
            &settings.changed(sitepermissions::settingsKey)};
        auto* choice = Gtk::make_managed<Choice<int>>(binding, options);
        choice->set_size_request(104, -1);
        m_choosers->add_widget(*choice);
        setAccessibleLabel(*choice, kind.label);
        row->append(*choice);
        append(*row);
    }
}

} // namespace vimek::gtk
