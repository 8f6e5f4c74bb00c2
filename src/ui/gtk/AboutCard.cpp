#include "ui/gtk/AboutCard.h"

#include "ui/AppIconStyle.h"
#include "ui/gtk/AppIconArt.h"
#include "ui/gtk/BetaPill.h"
#include "ui/gtk/VimekButton.h"

namespace vimek::gtk {

namespace {

constexpr const char* appIconKey = "appIcon";
// Lines wrap inside the card rather than widen it: a wrapping label asks for no more
// than this many characters' width.
constexpr int lineChars = 40;

void wrapInside(Gtk::Label& label)
{
    label.set_wrap(true);
    label.set_max_width_chars(lineChars);
    label.set_justify(Gtk::Justification::CENTER);
}

Gtk::Label* line(const char* text, const char* cssClass, int marginTop)
{
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    label->add_css_class(cssClass);
    wrapInside(*label);
    label->set_margin_top(marginTop);
    return label;
}

} // namespace

AboutCard::AboutCard(AboutVersion version, UpdateService& updater, Settings& settings, ContentBlockingStatus* blocking)
    : Glib::ObjectBase("VimekAboutCard")
    , Gtk::Box(Gtk::Orientation::VERTICAL, 0)
    , m_updater(updater)
    , m_blockingStatus(blocking)
{
    add_css_class("vimek-about");
    set_size_request(width, height);

    // The icon the desktop shows for the browser is drawn from the chosen style, so the
    // card draws the same.
    m_icon = Gtk::make_managed<AppIconArt>(settings.stringValue(appIconKey, defaultAppIconStyle));
    m_icon->set_size_request(104, 104);
    m_icon->set_halign(Gtk::Align::CENTER);
    m_icon->set_margin_top(40);
    m_icon->setOuterShadow(Shadow{themeAccent.opacity(0.35), 22, 0, 10});
    append(*m_icon);
    m_iconChanged = settings.changed(appIconKey).connect(
        [this, &settings] { m_icon->setStyle(settings.stringValue(appIconKey, defaultAppIconStyle)); });

    auto* name = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    name->set_halign(Gtk::Align::CENTER);
    name->set_margin_top(14);
    auto* title = Gtk::make_managed<Gtk::Label>("Vimek");
    title->add_css_class("vimek-about-name");
    name->append(*title);
    name->append(*Gtk::make_managed<BetaPill>());
    append(*name);

    m_version.set_text(aboutVersionLine(version.version, version.build));
    m_version.add_css_class("vimek-about-version");
    m_version.add_css_class("vimek-secondary");
    m_version.set_selectable(true);
    // Selectable, but not where keyboard focus lands first: the whole line would show
    // selected the moment the window opens.
    m_version.set_focusable(false);
    m_version.set_margin_top(4);
    append(m_version);

    append(*line(aboutTagline, "vimek-about-tagline", 16));
    auto* note = line(aboutNote, "vimek-about-note", 4);
    note->add_css_class("vimek-secondary");
    append(*note);

    // The flexible space keeps the beta note at the same distance from the bottom edge
    // whether or not a status line is shown.
    auto* spacer = Gtk::make_managed<Gtk::Box>();
    spacer->set_vexpand(true);
    spacer->set_size_request(-1, 16);
    append(*spacer);

    m_check = Gtk::make_managed<VimekButton>("Check for Updates", ButtonEmphasis::Plain, ButtonTone::Normal,
        ControlSize::Small);
    m_check->set_halign(Gtk::Align::CENTER);
    m_check->signal_clicked().connect([this] { m_updater.check(UpdateCheckMode::UserAsked); });
    append(*m_check);

    m_status.add_css_class("vimek-about-status");
    m_status.add_css_class("vimek-secondary");
    m_status.set_margin_top(6);
    wrapInside(m_status);
    append(m_status);
    m_statusChanged = m_updater.statusChanged().connect([this] { showStatus(); });
    showStatus();

    // Pages that are not protected are never so silently: the card says why, as long as
    // it is so, in a line right under the update status.
    m_blocking.add_css_class("vimek-about-status");
    m_blocking.add_css_class("vimek-secondary");
    m_blocking.set_margin_top(2);
    wrapInside(m_blocking);
    append(m_blocking);
    if (m_blockingStatus)
        m_blockingChanged = m_blockingStatus->blockingStatusChanged().connect([this] { showBlockingStatus(); });
    showBlockingStatus();

    m_betaNote.set_text(aboutBetaNote);
    m_betaNote.add_css_class("vimek-about-beta");
    m_betaNote.add_css_class("vimek-tertiary");
    wrapInside(m_betaNote);
    m_betaNote.set_margin_top(12);
    m_betaNote.set_margin_bottom(22);
    append(m_betaNote);
}

AboutCard::~AboutCard()
{
    m_statusChanged.disconnect();
    m_blockingChanged.disconnect();
    m_iconChanged.disconnect();
}

void AboutCard::showStatus()
{
    const std::string status = m_updater.status();
    m_status.set_text(status);
    m_status.set_visible(!status.empty());
}

void AboutCard::showBlockingStatus()
{
    const std::string status = m_blockingStatus ? m_blockingStatus->blockingStatus() : std::string();
    m_blocking.set_text(status);
    m_blocking.set_visible(!status.empty());
}

} // namespace vimek::gtk
