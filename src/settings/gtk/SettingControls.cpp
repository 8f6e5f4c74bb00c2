/*
 * Turns setting descriptions into widgets: makeControl builds the control a row asks for,
 * makeSettingRow sets it beside its title and hint, and makeSettingSection stacks such rows under
 * a heading. Controls that hold a value read and write the settings directly and listen to their
 * key's change signal, so the page keeps no copy of the value.
 */
#include "settings/gtk/SettingControls.h"

#include "platform/Settings.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/ChoiceWidget.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/Section.h"
#include "ui/gtk/SegmentedWidget.h"
#include "ui/gtk/VimekButton.h"
#include "ui/gtk/VimekSwitch.h"

namespace vimek::gtk {

namespace {

// The handlers copy what they need of the row, so the caller's description may be a temporary. The
// settings are captured by reference and must outlive the control.
Gtk::Widget* makeControl(Settings& settings, const SettingRow& row, const SettingAction& run)
{
    const std::string key = row.key;
    // A row without a key, such as a plain button, has no signal to follow.
    sigc::signal<void()>* changed = key.empty() ? nullptr : &settings.changed(key);
    switch (row.control) {
    case SettingRow::Control::Switch: {
        // A switch with a side effect writes its key first, then runs the page's action.
        auto* toggle = Gtk::make_managed<VimekSwitch>("",
            Binding<bool>{[&settings, row] { return settingSwitchValue(settings, row); },
                [&settings, key, run, action = row.action](const bool& on) {
                    // With the value stored before the action runs, an action that reads the key,
                    // such as a rebuild of the blocking list, finds the new state.
                    settings.set(key, on);
                    if (!action.empty() && run)
                        run(action);
                },
                changed});
        toggle->label().set_visible(false);
        setAccessibleLabel(toggle->track(), row.title);
        return toggle;
    }
    case SettingRow::Control::NumberChoice: {
        auto* choice = Gtk::make_managed<Choice<std::int64_t>>(
            Binding<std::int64_t>{[&settings, row] { return settingNumberValue(settings, row); },
                [&settings, key](const std::int64_t& value) { settings.set(key, value); }, changed},
            row.numbers);
        setAccessibleLabel(*choice, row.title);
        return choice;
    }
    case SettingRow::Control::TextChoice: {
        auto* choice = Gtk::make_managed<Choice<std::string>>(
            Binding<std::string>{[&settings, row] { return settingTextValue(settings, row); },
                [&settings, key](const std::string& value) { settings.set(key, value); }, changed},
            row.texts);
        setAccessibleLabel(*choice, row.title);
        return choice;
    }
    // Bound like TextChoice; the difference is that the options are laid out as segments.
    case SettingRow::Control::TextSegments: {
        auto* segments = Gtk::make_managed<Segmented<std::string>>(
            Binding<std::string>{[&settings, row] { return settingTextValue(settings, row); },
                [&settings, key](const std::string& value) { settings.set(key, value); }, changed},
            row.texts);
        setAccessibleLabel(*segments, row.title);
        return segments;
    }
    // A button stores nothing: it passes its action name to run, and without a run callback a
    // press has no effect.
    case SettingRow::Control::Button: {
        auto* button = Gtk::make_managed<VimekButton>(row.buttonTitle);
        button->signal_clicked().connect([run, action = row.action] {
            if (run)
                run(action);
        });
        return button;
    }
    }
    // makeSettingRow dereferences the result, so a new control kind needs its own case above.
    return nullptr;
}

} // namespace

Gtk::Widget* makeSettingRow(Settings& settings, const SettingRow& row, const SettingAction& run)
{
    Gtk::Widget* control = makeControl(settings, row, run);
    // A width of 0 leaves the control its natural size. A width of 200 asks for at least 200
    // pixels and leaves the height free.
    if (row.width > 0)
        control->set_size_request(row.width, -1);
    return Gtk::make_managed<Row>(row.title, row.hint, *control);
}

Section* makeSettingSection(Settings& settings, const std::string& title, const std::optional<std::string>& note,
    const std::vector<SettingRow>& rows, const SettingAction& run)
{
    auto* section = Gtk::make_managed<Section>(title, note);
    for (const auto& row : rows)
        section->addDivided(*makeSettingRow(settings, row, run));
    return section;
}

} // namespace vimek::gtk
