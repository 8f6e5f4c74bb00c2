// The tour's first two steps: what the browser is, and bringing things over from others.
#include "settings/welcome/gtk/WelcomePages.h"

#include "library/Bookmarks.h"
#include "platform/Settings.h"
#include "settings/welcome/gtk/WelcomeParts.h"
#include "ui/AppIconStyle.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/AppIconArt.h"
#include "ui/gtk/BetaPill.h"
#include "ui/gtk/VimekButton.h"

#include <gtkmm/filechoosernative.h>
#include <gtkmm/dialog.h>
#include <gtkmm/filefilter.h>
#include <gtkmm/image.h>
#include <gtkmm/window.h>

#include <cmath>
#include <cstdio>

namespace vimek::gtk {

namespace {

// The paragraph and the first fact show the same whole number.
std::string megabytes(const std::optional<double>& mb)
{
    // An empty value means the size has not arrived yet, so an ellipsis stands in for the number
    // and the first fact reads "… MB" until then.
    if (!mb)
        return "…";
    char text[32];
    // %.0f rounds to the nearest whole number, so 41.7 gives "42"; snprintf cuts the text short
    // rather than write past the 32 bytes.
    std::snprintf(text, sizeof text, "%.0f", *mb);
    return text;
}

std::string introLead(const std::optional<double>& mb, bool measured)
{
    // `measured` says that a size can be measured, not that it has been: with the hook set and no
    // value yet, the text below already names a size, as "about … MB".
    if (!measured)
        return "Vimek runs on the WebKit already on this computer and stays light on memory. No account, no analytics.";
    return "Vimek runs on the WebKit already on this computer, so the whole app is about " + megabytes(mb)
        + " MB and stays light on memory. No account, no analytics.";
}

// Hands the value's label back through `value` so that the caller can change its text later. The
// returned box owns both labels, so that pointer is good only while the box lives.
Gtk::Box* fact(Gtk::Label*& value, const std::string& text, const std::string& label)
{
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
    value = Gtk::make_managed<Gtk::Label>(text);
    value->add_css_class("vimek-welcome-fact-value");
    value->set_xalign(0);
    auto* caption = Gtk::make_managed<Gtk::Label>(label);
    caption->add_css_class("vimek-welcome-fact-label");
    caption->set_xalign(0);
    box->append(*value);
    box->append(*caption);
    return box;
}

// Fills in the size twice: at construction with whatever the context holds, and again when
// sizeMeasured fires. The page is therefore right whether the measuring ends before or after it is
// built.
class IntroPage : public Gtk::Box {
public:
    explicit IntroPage(WelcomePageContext& context)
        : Gtk::Box(Gtk::Orientation::VERTICAL, 18)
        , m_context(context)
    {
        auto* brand = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
        auto* icon = Gtk::make_managed<AppIconArt>(context.settings.stringValue("appIcon", defaultAppIconStyle));
        icon->set_size_request(64, 64);
        icon->set_valign(Gtk::Align::CENTER);
        brand->append(*icon);
        auto* beta = Gtk::make_managed<BetaPill>();
        beta->set_valign(Gtk::Align::CENTER);
        brand->append(*beta);
        append(*brand);
        append(*welcomeTitle("A browser that gets out of the way."));
        // Where the size can't be measured the page says nothing of it.
        const bool measured = static_cast<bool>(context.hooks.measureSize);
        m_lead = welcomeLead(introLead(context.sizeOnDisk, measured));
        append(*m_lead);

        auto* facts = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 22);
        facts->set_margin_top(6);
        // The two zeros never change, so the pointers to their labels are dropped here; only the
        // size's label is kept, in m_size.
        Gtk::Label* ignored = nullptr;
        if (measured)
            facts->append(*fact(m_size, megabytes(context.sizeOnDisk) + " MB", "on disk"));
        facts->append(*fact(ignored, "0", "accounts"));
        facts->append(*fact(ignored, "0", "analytics"));
        append(*facts);
        m_measured = context.sizeMeasured.connect([this] {
            // The context refers to the size rather than copying it, so this reads the value as it
            // stands when the signal fires. m_size is still null on a page built without the
            // measuring hook, hence the check on it.
            m_lead->set_text(introLead(m_context.sizeOnDisk, true));
            if (m_size)
                m_size->set_text(megabytes(m_context.sizeOnDisk) + " MB");
        });
    }

private:
    WelcomePageContext& m_context;
    Gtk::Label* m_lead = nullptr;
    Gtk::Label* m_size = nullptr;
    OwnedConnection m_measured;
};

// The page keeps no result of its own: an import stores its status in the tour, and showStatus
// reads it back from there. A page built anew thus shows the last result again.
class ImportPage : public Gtk::Box {
public:
    explicit ImportPage(WelcomePageContext& context)
        : Gtk::Box(Gtk::Orientation::VERTICAL, 14)
        , m_context(context)
    {
        append(*welcomeTitle("Bring your browser with you."));
        append(*welcomeLead("Your tabs, pins and bookmarks come with you. Nothing loads until you open it."));
        auto* card = welcomeCard();
        // Puts a divider before each row but the first, so three sources get two dividers and none
        // is left hanging at an end of the card.
        bool first = true;
        for (const auto& source : welcomeSources(context.hooks.importRoot)) {
            if (!first)
                card->append(*welcomeDivider());
            first = false;
            card->append(*sourceRow(source));
        }
        append(*card);

        m_status.set_visible(false);
        auto* mark = Gtk::make_managed<Gtk::Image>();
        mark->set_from_icon_name(iconNameForSymbol("checkmark.circle.fill"));
        m_mark = mark;
        m_status.append(*mark);
        m_statusText.set_wrap(true);
        m_statusText.set_max_width_chars(1);
        m_statusText.set_xalign(0);
        m_status.append(m_statusText);
        append(m_status);
        // The connection below reports only later changes, so a result the tour already holds has
        // to be shown by hand.
        showStatus();
        m_changed = context.tour.changed().connect([this] { showStatus(); });

        auto* note = Gtk::make_managed<ColumnText>("Passwords come over from a CSV export in Settings › Passwords.");
        note->add_css_class("vimek-welcome-note");
        append(*note);
    }

private:
    Gtk::Widget* sourceRow(const WelcomeSource& source)
    {
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
        row->set_size_request(-1, 56);
        auto* label = welcomeRowLabel(source.title, source.subtitle, true);
        label->set_hexpand(true);
        row->append(*label);
        auto* button = Gtk::make_managed<VimekButton>("Bring Over");
        button->set_valign(Gtk::Align::CENTER);
        // A source that is not enabled keeps its row and its texts; only the button goes
        // insensitive.
        button->set_sensitive(source.enabled);
        button->set_tooltip_text("Bring over from " + source.title);
        // Every row's button reads "Bring Over"; a screen reader tells them apart by the row.
        setAccessibleLabel(*button, "Bring Over from " + source.title);
        // Captures the source by value: `source` refers to the constructor's loop variable, which
        // is gone by the time of a click.
        button->signal_clicked().connect([this, source] { bringOver(source); });
        row->append(*button);
        return row;
    }

    // A bookmarks file is answered later, from the dialog's response; the other kinds are answered
    // within this call. Both ways end in setImported with a text made by importStatus.
    void bringOver(const WelcomeSource& source)
    {
        if (source.kind == WelcomeSource::Kind::BookmarksFile)
            return chooseBookmarksFile(source);
        // An unset hook and a hook that finds no open window both leave this empty, and so end in
        // the same failed status.
        auto outcome = m_context.hooks.bringOver ? m_context.hooks.bringOver(source) : std::nullopt;
        if (!outcome)
            outcome = ImportOutcome{false, "Open a window first, then bring things over."};
        m_context.tour.setImported(importStatus(source, *outcome));
    }

    void chooseBookmarksFile(const WelcomeSource& source)
    {
        // The page must already stand in a window, which becomes the dialog's parent.
        auto* window = dynamic_cast<Gtk::Window*>(get_root());
        // A native dialog is not owned by its parent window, so the member holds the reference
        // that keeps it alive after this function returns.
        m_chooser = Gtk::FileChooserNative::create("Bring Over Bookmarks", *window, Gtk::FileChooser::Action::OPEN,
            "Bring Over", "Cancel");
        auto filter = Gtk::FileFilter::create();
        filter->set_name("Bookmarks files (HTML)");
        // One matching rule is enough for a file to be listed, so the suffixes also admit files
        // whose reported type is not text/html.
        filter->add_mime_type("text/html");
        filter->add_suffix("html");
        filter->add_suffix("htm");
        m_chooser->add_filter(filter);
        m_chooser->set_modal(true);
        m_chooser->signal_response().connect([this, source](int response) {
            // The file is taken first, since the next line gives up the chooser. A file without a
            // local path ends like a cancelled dialog: the status stays as it was.
            auto file = m_chooser->get_file();
            m_chooser.reset();
            // Cancelling brought nothing over, and the line says nothing new.
            if (response != static_cast<int>(Gtk::ResponseType::ACCEPT) || !file || file->get_path().empty())
                return;
            auto outcome = importBookmarksFile(m_context.hooks.bookmarks(), file->get_path());
            m_context.tour.setImported(importStatus(source, outcome));
        });
        m_chooser->show();
    }

    void showStatus()
    {
        const auto& status = m_context.tour.imported();
        m_status.set_visible(status.has_value());
        if (!status)
            return;
        m_statusText.set_text(status->text);
        m_mark->set_visible(status->ok);
        // The row outlives each result, so the opposite class has to go first. A success after a
        // failure drops "vimek-welcome-failed" and then takes "vimek-welcome-done"; with both
        // classes set, the two colours would compete.
        m_status.remove_css_class(status->ok ? "vimek-welcome-failed" : "vimek-welcome-done");
        m_status.add_css_class(status->ok ? "vimek-welcome-done" : "vimek-welcome-failed");
    }

    WelcomePageContext& m_context;
    Gtk::Box m_status{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::Label m_statusText;
    Gtk::Image* m_mark = nullptr;
    Glib::RefPtr<Gtk::FileChooserNative> m_chooser;
    // Declared last and so destroyed first: the tour's signal is cut off before the status widgets
    // that showStatus touches go away.
    OwnedConnection m_changed;
};

} // namespace

Gtk::Box* makeIntroPage(WelcomePageContext& context) { return Gtk::make_managed<IntroPage>(context); }

Gtk::Box* makeImportPage(WelcomePageContext& context) { return Gtk::make_managed<ImportPage>(context); }

} // namespace vimek::gtk
