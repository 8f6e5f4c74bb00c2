// The tour's last two steps: the privacy preset with two switches, and the finish page
// with the default-browser card and the keys worth knowing.
#include "settings/welcome/gtk/WelcomePages.h"

#include "platform/Settings.h"
#include "settings/welcome/WelcomeKeys.h"
#include "settings/welcome/WelcomeSwitches.h"
#include "settings/welcome/WelcomeTour.h"
#include "settings/welcome/gtk/WelcomeParts.h"
#include "settings/welcome/gtk/WelcomeStepHost.h"
#include "sitetools/privacy/PrivacyModes.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/VimekButton.h"
#include "ui/gtk/VimekSwitch.h"
#include "ui/gtk/WidthFirst.h"

#include <gtkmm/button.h>
#include <gtkmm/image.h>

#include <algorithm>
#include <optional>

namespace vimek::gtk {

namespace {

// Builds one row of a mark and wrapped text. The class name styles the row and also picks the
// mark: exactly "vimek-welcome-done" gets the filled circle, any other class the plain tick.
Gtk::Box* checkLine(const std::string& text, const char* cssClass)
{
    auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    line->add_css_class(cssClass);
    auto* mark = Gtk::make_managed<Gtk::Image>();
    // One side is made a std::string so that the characters are compared; two plain char pointers
    // would compare addresses.
    mark->set_from_icon_name(iconNameForSymbol(cssClass == std::string("vimek-welcome-done") ? "checkmark.circle.fill"
                                                                                             : "checkmark"));
    line->append(*mark);
    auto* label = Gtk::make_managed<ColumnText>(text);
    auto* holder = Gtk::make_managed<WidthFirst>(*label);
    holder->set_hexpand(true);
    line->append(*holder);
    return line;
}

// The title and subtitle stand in a label of their own at the left, so the switch is built with an
// empty label, which is hidden to take no room.
Gtk::Widget* switchRow(const std::string& title, const std::string& subtitle, Binding<bool> value)
{
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    // 58 is a least height and -1 leaves the width alone, so a row whose text needs more can still
    // grow.
    row->set_size_request(-1, 58);
    auto* label = welcomeRowLabel(title, subtitle, false);
    label->set_hexpand(true);
    row->append(*label);
    auto* toggle = Gtk::make_managed<VimekSwitch>("", std::move(value));
    toggle->label().set_visible(false);
    // The visible title is a separate widget, so the track is given the same words as its
    // accessible name.
    setAccessibleLabel(toggle->track(), title);
    toggle->set_valign(Gtk::Align::CENTER);
    row->append(*toggle);
    return row;
}

// A click only tells the tour and the hook; the buttons and the card are brought up to date by
// showMode(), which follows the tour's changed signal. The page keeps a reference to the context,
// which must outlive it.
class PrivacyPage : public Gtk::Box {
public:
    explicit PrivacyPage(WelcomePageContext& context)
        : Gtk::Box(Gtk::Orientation::VERTICAL, 14)
        , m_context(context)
    {
        append(*welcomeTitle("How private?"));
        append(*welcomeLead("Each mode is a set of real switches. You can change any of them later in Settings › Privacy."));
        auto* presets = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        presets->set_homogeneous(true);
        for (const auto& mode : privacyModes()) {
            auto* button = Gtk::make_managed<Gtk::Button>(mode.name);
            button->add_css_class("vimek-welcome-preset");
            button->add_css_class("vimek-chromeless");
            button->set_hexpand(true);
            // The id is copied into the handler, which runs long after the loop's `mode` is gone.
            // The tour records the pick first, and does so even when no hook is set.
            button->signal_clicked().connect([this, id = mode.id] {
                m_context.tour.pickMode(id);
                if (m_context.hooks.applyPrivacyMode)
                    m_context.hooks.applyPrivacyMode(id);
            });
            presets->append(*button);
            m_presets.emplace_back(mode.id, button);
        }
        append(*presets);
        m_details = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
        m_details->add_css_class("vimek-welcome-card");
        m_details->set_margin_top(0);
        // The host is a member, not a managed widget, so it lives as long as the page and
        // showMode() can keep handing it new lines.
        m_details->append(m_detailLines);
        append(*m_details);
        // Needs the buttons and the card built above. This first call fills the card without a
        // fade, since m_shownMode is still empty.
        showMode();
        m_changed = context.tour.changed().connect([this] { showMode(); });

        auto* card = welcomeCard();
        // The handlers below capture this reference, which names the context's own object, so they
        // stay valid after the constructor returns.
        WelcomeSwitches& switches = context.switches;
        card->append(*switchRow("Sleep tabs you aren't using", "After 30 minutes they give their memory back.",
            {[&switches] { return switches.sleepOn(); }, [&switches](const bool& on) { switches.setSleep(on); },
                &context.settings.changed("sleepMinutes")}));
        card->append(*welcomeDivider());
        card->append(*switchRow("Let other AI apps control Vimek",
            "For Claude Code, Cursor and other MCP clients. Off until you want it.",
            {[&switches] { return switches.agentsOn(); }, [&switches](const bool& on) { switches.setAgents(on); },
                &context.settings.changed("agentsEnabled")}));
        append(*card);
    }

private:
    // Refreshes the selected button on every call, but rebuilds the card's lines only when the
    // mode differs from the one last shown.
    void showMode()
    {
        // The mode is optional: when empty it equals no id, so every button loses its selection.
        const auto& picked = m_context.tour.mode();
        for (auto& [id, button] : m_presets) {
            if (picked == id)
                button->add_css_class("vimek-selected");
            else
                button->remove_css_class("vimek-selected");
        }
        // The outer optional says whether anything was shown yet, the inner one which preset. A
        // first call with no preset therefore still goes on to hide the card, while a repeated
        // signal for the same mode does not restart the fade.
        if (m_shownMode && *m_shownMode == picked)
            return;
        const PrivacyMode* shown = nullptr;
        for (const auto& mode : privacyModes())
            if (picked == mode.id)
                shown = &mode;
        // The user's own mix picks no preset, so no preset's card claims to describe it.
        const bool wasShown = m_details->get_visible() && m_shownMode;
        // Set only after `wasShown` has read the old value. Going from one preset to another
        // fades; going from the user's own mix to a preset does not, because the card was hidden.
        m_shownMode = picked;
        m_details->set_visible(shown != nullptr);
        if (!shown)
            return;
        auto* lines = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
        auto* summary = Gtk::make_managed<ColumnText>(shown->summary);
        summary->add_css_class("vimek-welcome-summary");
        summary->set_margin_top(14);
        lines->append(*summary);
        for (size_t i = 0; i < shown->lines.size(); ++i) {
            auto* line = checkLine(shown->lines[i], "vimek-welcome-line");
            // The bottom margin goes on the last line alone: with three lines, the one at i = 2.
            if (i + 1 == shown->lines.size())
                line->set_margin_bottom(14);
            lines->append(*line);
        }
        // One preset's lines fade into the next's; a card that was not there appears as is.
        m_detailLines.show(*lines, wasShown ? presetCurve : Curve::instant());
    }

    WelcomePageContext& m_context;
    // The buttons belong to their parent box; these pointers only find them again by mode id.
    std::vector<std::pair<std::string, Gtk::Button*>> m_presets;
    Gtk::Box* m_details = nullptr;
    WelcomeStepHost m_detailLines{0};
    // The preset whose lines the card holds; none before the first showing.
    std::optional<std::optional<std::string>> m_shownMode;
    OwnedConnection m_changed;
};

// The "Done" mark and the button share one row, and showDefault() keeps exactly one of them
// visible, from what the tour reports.
class FinishPage : public Gtk::Box {
public:
    explicit FinishPage(WelcomePageContext& context)
        : Gtk::Box(Gtk::Orientation::VERTICAL, 16)
        , m_context(context)
    {
        append(*welcomeTitle("You're set."));
        auto* card = welcomeCard();
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
        row->set_margin_top(14);
        row->set_margin_bottom(14);
        auto* label = welcomeRowLabel("Make Vimek your default browser", "Links from other apps open here.", false);
        label->set_hexpand(true);
        row->append(*label);
        m_done = checkLine("Done", "vimek-welcome-done");
        m_done->set_valign(Gtk::Align::CENTER);
        row->append(*m_done);
        m_makeDefault = Gtk::make_managed<VimekButton>("Make Default");
        m_makeDefault->set_valign(Gtk::Align::CENTER);
        m_makeDefault->signal_clicked().connect([this] { makeDefault(); });
        row->append(*m_makeDefault);
        card->append(*row);
        append(*card);
        // Runs after both widgets exist, since it uses both pointers, and settles which one shows
        // at first.
        showDefault();
        m_changed = context.tour.changed().connect([this] { showDefault(); });

        auto* keys = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 9);
        auto* heading = Gtk::make_managed<Gtk::Label>("Keys worth knowing");
        heading->add_css_class("vimek-welcome-heading");
        heading->set_xalign(0);
        keys->append(*heading);
        const auto rows = welcomeKeyRows(context.settings, context.hooks.keysFor);
        // The keys stand in one column as wide as the longest of them ("Ctrl+Alt+N").
        int keyChars = 0;
        // Measured in a pass of its own, because the first row already needs the final width.
        // Glib::ustring counts characters where std::string counts bytes: an arrow sign is one
        // character but three bytes of UTF-8.
        for (const auto& key : rows)
            keyChars = std::max(keyChars, static_cast<int>(Glib::ustring(key.keys).length()));
        for (const auto& key : rows) {
            auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
            auto* shortcut = Gtk::make_managed<Gtk::Label>(key.keys);
            shortcut->add_css_class("vimek-welcome-keys");
            shortcut->set_xalign(0);
            shortcut->set_size_request(64, -1);
            // One character to spare: "Ctrl+Alt+N" has 10, so each label asks for 11. The 64
            // pixels above remain the least width when all the keys are short.
            shortcut->set_width_chars(keyChars + 1);
            auto* text = Gtk::make_managed<ColumnText>(key.description);
            text->add_css_class("vimek-welcome-key-text");
            line->append(*shortcut);
            auto* holder = Gtk::make_managed<WidthFirst>(*text);
            holder->set_hexpand(true);
            line->append(*holder);
            keys->append(*line);
        }
        append(*keys);
    }

private:
    void showDefault()
    {
        bool isDefault = m_context.tour.isDefault();
        m_done->set_visible(isDefault);
        m_makeDefault->set_visible(!isDefault);
    }

    // Changes no widget itself: the button stays until the tour's changed signal leads to
    // showDefault(). Either hook may be unset and is then skipped.
    void makeDefault()
    {
        if (m_context.hooks.makeDefaultBrowser)
            m_context.hooks.makeDefaultBrowser();
        // The desktop answers on its own time; the tour looks again once, a little later.
        if (m_context.recheckDefaultLater)
            m_context.recheckDefaultLater();
    }

    WelcomePageContext& m_context;
    Gtk::Box* m_done = nullptr;
    Gtk::Button* m_makeDefault = nullptr;
    OwnedConnection m_changed;
};

} // namespace

Gtk::Box* makePrivacyPage(WelcomePageContext& context) { return Gtk::make_managed<PrivacyPage>(context); }

Gtk::Box* makeFinishPage(WelcomePageContext& context) { return Gtk::make_managed<FinishPage>(context); }

// Builds a new page on each call. Steps 0 to 3 have their own pages and any higher number, 4 or 9
// alike, gives the finish page, so there is no step without a page. The page is managed, so the
// caller has to put it in a parent.
Gtk::Box* makeWelcomePage(std::size_t step, WelcomePageContext& context)
{
    switch (step) {
    case 0:
        return makeIntroPage(context);
    case 1:
        return makeImportPage(context);
    case 2:
        return makeLookPage(context);
    case 3:
        return makePrivacyPage(context);
    default:
        return makeFinishPage(context);
    }
}

} // namespace vimek::gtk
