/*
 * Builds the page of appearance settings from shared row makers plus two kinds of control made
 * here: sliders and a two-way choice. Each control is bound to a stored setting in both
 * directions, so a change made elsewhere moves the control too. The material setting also decides
 * which of its neighbouring rows show, through updateMaterial(). Connections to the settings'
 * signals capture the page, so they are kept and cut when it is destroyed.
 */
#include "settings/gtk/LookSettingsPage.h"

#include "model/Browser.h"
#include "settings/LookSettings.h"
#include "settings/gtk/SettingControls.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/AppIconPicker.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/Section.h"
#include "ui/gtk/SegmentedWidget.h"

#include <gtkmm/scale.h>

namespace vimek::gtk {

namespace {

// A row and the divider above it, shown or hidden together.
void showWithDivider(Gtk::Widget& row, bool shown)
{
    row.set_visible(shown);
    // Relies on the divider being the widget directly before the row; a row that comes first has
    // no previous sibling and is toggled alone.
    if (auto* divider = row.get_prev_sibling())
        divider->set_visible(shown);
}

class LookPage : public Gtk::Box {
public:
    LookPage(Settings& settings, const std::function<void()>& applyAppIcon)
        : Gtk::Box(Gtk::Orientation::VERTICAL, 22)
        , m_settings(settings)
    {
        // An empty function means nobody can apply the choice, so the whole section is left out.
        if (applyAppIcon) {
            auto* icon = Gtk::make_managed<Section>("App icon", appIconNote);
            auto* picker = Gtk::make_managed<AppIconPicker>(settings, applyAppIcon);
            picker->set_margin_top(14);
            picker->set_margin_bottom(14);
            picker->set_halign(Gtk::Align::CENTER);
            icon->add(*picker);
            append(*icon);
        }

        auto* material = Gtk::make_managed<Section>("Material", materialNote);
        // updateMaterial() needs setHint(), which a plain widget lacks, hence the cast. The next
        // line dereferences the result, so materialRow() must keep yielding a Row.
        m_window = dynamic_cast<Row*>(makeSettingRow(settings, materialRow()));
        material->addDivided(*m_window);
        m_colour = slider(glassColourSlider(), "From your space's colour to clear glass.");
        material->addDivided(*m_colour);
        m_grain = makeSettingRow(settings, grainRow());
        material->addDivided(*m_grain);
        material->addDivided(*slider(pageCornersSlider(), std::nullopt));
        material->addDivided(*makeSettingRow(settings, compactRow()));
        append(*material);

        auto* look = Gtk::make_managed<Section>("Look", lookNote);
        look->addDivided(*makeSettingRow(settings, themeRow()));
        look->addDivided(*makeSettingRow(settings, layoutRow()));
        look->addDivided(*columnRow());
        look->addDivided(*slider(columnWidthSlider(), std::nullopt));
        for (const auto& row : lookSwitchRows())
            look->addDivided(*makeSettingRow(settings, row));
        append(*look);

        m_materialChanged = settings.changed("material").connect([this] { updateMaterial(); });
        // The signal tells only of later changes, so the first state of the hint and the glass
        // rows is set here, once all three rows exist.
        updateMaterial();
    }
    ~LookPage() override
    {
        m_materialChanged.disconnect();
        for (auto& c : m_sliderChanged)
            c.disconnect();
    }

private:
    void updateMaterial()
    {
        const std::string material = m_settings.stringValue("material", "solid");
        m_window->setHint(materialHint(material));
        showWithDivider(*m_colour, showsGlassRows(material));
        showWithDivider(*m_grain, showsGlassRows(material));
    }

    // A continuous slider that stores every movement; `hint` empty: the value in points.
    Row* slider(const LookSlider& setting, const std::optional<std::string>& hint)
    {
        // The range goes in before the value because GTK clamps a value to the range: with 0 to
        // 10, a stored 12 shows as 10. The value is set before the handler is connected, so
        // opening the page stores nothing.
        auto* scale = Gtk::make_managed<Gtk::Scale>(Gtk::Orientation::HORIZONTAL);
        scale->set_range(setting.minimum, setting.maximum);
        scale->set_draw_value(false);
        scale->set_size_request(220, -1);
        scale->set_value(m_settings.doubleValue(setting.key, setting.fallback));
        setAccessibleLabel(*scale, setting.title);
        auto* row = Gtk::make_managed<Row>(setting.title, hint ? hint : pointsHint(scale->get_value()), *scale);
        const bool inPoints = !hint;
        // The setting is captured by copy, as the handlers outlive this call and its reference
        // parameters.
        scale->signal_value_changed().connect([this, scale, row, setting, inPoints] {
            m_settings.set(setting.key, scale->get_value());
            if (inPoints)
                row->setHint(pointsHint(scale->get_value()));
        });
        // Storing a movement can bring the change straight back here; the comparison ends that
        // loop, since the stored value then equals the scale's.
        m_sliderChanged.push_back(m_settings.changed(setting.key).connect([this, scale, setting] {
            const double stored = m_settings.doubleValue(setting.key, setting.fallback);
            if (stored != scale->get_value())
                scale->set_value(stored);
        }));
        return row;
    }

    Row* columnRow()
    {
        auto* column = Gtk::make_managed<Segmented<bool>>(
            Binding<bool>{[this] { return m_settings.boolValue("folded", false); },
                [this](const bool& folded) { m_settings.set("folded", folded); }, &m_settings.changed("folded")},
            ChoiceOptions<bool>{{{false, "Titles"}, {true, "Icons Only"}}});
        // The same width as the sliders, so the controls in the section match.
        column->set_size_request(220, -1);
        setAccessibleLabel(*column, "Column");
        return Gtk::make_managed<Row>("Column", columnHint, *column);
    }

    Settings& m_settings;
    Row* m_window = nullptr;
    Row* m_colour = nullptr;
    Gtk::Widget* m_grain = nullptr;
    sigc::connection m_materialChanged;
    std::vector<sigc::connection> m_sliderChanged;
};

} // namespace

Gtk::Widget* makeLookSettingsPage(Browser& browser, const std::function<void()>& applyAppIcon)
{
    return Gtk::make_managed<LookPage>(browser.settings(), applyAppIcon);
}

} // namespace vimek::gtk
