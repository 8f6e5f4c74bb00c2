/*
 * Shows the latest capture as a small card and lets the user drag it out, save it or close it. The
 * browser owns the result: its change signal leads to sync(), which copies the shared image into
 * m_image, refills the card and restarts the countdown. Closing, saving and the countdown all go
 * through dismissCapture(), and the card hides when sync() next finds no result. Saving carries on
 * after that with its own hold on the image.
 */
#include "sitetools/capture/gtk/CaptureCard.h"

#include "downloads/gtk/DownloadDesktop.h"
#include "model/Browser.h"
#include "platform/Files.h"
#include "sitetools/capture/CapturePlan.h"
#include "tab/gtk/TexturePageImage.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/NaturalSize.h"

#include <glibmm/main.h>
#include <gdkmm/contentprovider.h>
#include <gdkmm/texture.h>
#include <gtkmm/dragsource.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/image.h>
#include <gtkmm/window.h>

#include <glib.h>

#include <ctime>

namespace vimek::gtk {

namespace {

std::filesystem::path downloadsFolder()
{
    // GLib returns null when no download folder is configured, and a path must not be built from
    // null, so the home folder stands in.
    const char* dir = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
    return dir ? std::filesystem::path(dir) : std::filesystem::path(g_get_home_dir());
}

// "Vimek Capture 2026-01-05  3.04 PM.png": the date in UTC, the time as the locale writes
// hours and minutes.
std::string proposedName()
{
    std::time_t now = std::time(nullptr);
    std::tm utc{}, local{};
    gmtime_r(&now, &utc);
    localtime_r(&now, &local);
    char date[16], clock[32];
    std::strftime(date, sizeof date, "%Y-%m-%d", &utc);
    // The locale's AM/PM marker where it has one; a 24-hour clock elsewhere.
    char marker[8];
    std::strftime(marker, sizeof marker, "%p", &local);
    std::strftime(clock, sizeof clock, marker[0] ? "%l:%M %p" : "%H:%M", &local);
    std::string time = clock;
    // %l pads a one-digit hour with a space, so " 3:04 PM" becomes "3:04 PM" and the file name
    // keeps exactly two spaces before the time.
    while (!time.empty() && time.front() == ' ')
        time.erase(time.begin());
    return captureFileName(date, time);
}

GdkTexture* textureOf(const std::shared_ptr<PageImage>& image)
{
    // The result is borrowed from the image, so a caller that keeps it must take its own
    // reference. An empty image or one of another kind gives null.
    auto* t = dynamic_cast<TexturePageImage*>(image.get());
    return t ? t->texture() : nullptr;
}

} // namespace

CaptureCard::CaptureCard(Browser& browser)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 12)
    , m_browser(browser)
    , m_thumb(*Gtk::make_managed<Gtk::Picture>())
{
    add_css_class("vimek-capture-card");
    set_halign(Gtk::Align::END);
    set_valign(Gtk::Align::END);
    set_margin(16);

    m_thumb.set_size_request(96, 72);
    m_thumb.set_content_fit(Gtk::ContentFit::COVER);
    m_thumb.add_css_class("vimek-capture-thumb");
    m_thumb.set_tooltip_text("Drag it into another app");
    setAccessibleLabel(m_thumb, "Capture");
    // The thumbnail drags the picture itself out into other programs.
    auto drag = Gtk::DragSource::create();
    // m_image is read when a drag starts, so one handler serves each later capture. Returning no
    // provider stops the drag from starting.
    drag->signal_prepare().connect(
        [this](double, double) -> Glib::RefPtr<Gdk::ContentProvider> {
            GdkTexture* texture = textureOf(m_image);
            if (!texture)
                return {};
            Glib::Value<Glib::RefPtr<Gdk::Texture>> value;
            value.init(value.value_type());
            // Glib::wrap takes over the reference it is handed. Without the extra g_object_ref,
            // releasing the wrapper would drop the reference the image itself relies on.
            value.set(Glib::wrap(GDK_TEXTURE(g_object_ref(texture))));
            return Gdk::ContentProvider::create(value);
        },
        false);
    m_thumb.add_controller(drag);
    // A picture asks for its own size, for a whole page several times the window's.
    append(*Gtk::make_managed<NaturalSize>(m_thumb, NaturalBounds::atMost(96, 72)));

    auto* texts = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
    auto* lines = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 1);
    auto* copiedRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
    auto* check = Gtk::make_managed<Gtk::Image>();
    check->set_from_icon_name("object-select-symbolic");
    hideFromAccessibility(*check);
    copiedRow->append(*check);
    auto* copied = Gtk::make_managed<Gtk::Label>("Copied to the clipboard");
    copied->add_css_class("vimek-capture-copied");
    copiedRow->append(*copied);
    lines->append(*copiedRow);
    m_size.add_css_class("dim-label");
    m_size.add_css_class("vimek-capture-size");
    m_size.set_xalign(0);
    lines->append(m_size);
    texts->append(*lines);
    m_save.set_label("Save…");
    setAccessibleLabel(m_save, "Save…");
    m_save.set_halign(Gtk::Align::START);
    m_save.signal_clicked().connect([this] { save(); });
    texts->append(m_save);
    append(*texts);

    m_close.set_icon_name("window-close-symbolic");
    m_close.set_has_frame(false);
    m_close.set_valign(Gtk::Align::START);
    setAccessibleLabel(m_close, "Close Capture");
    m_close.signal_clicked().connect([this] { m_browser.dismissCapture(); });
    append(m_close);

    auto motion = Gtk::EventControllerMotion::create();
    motion->signal_enter().connect([this](double, double) { m_hover = true; });
    motion->signal_leave().connect([this] { m_hover = false; });
    add_controller(motion);

    // Hidden from the start because m_image is still empty: sync() returns early when the browser
    // has no result either, and so would not hide the card.
    set_visible(false);
    m_changed = m_browser.signalChanged().connect([this] { sync(); });
}

CaptureCard::~CaptureCard()
{
    // Both callbacks capture this, so neither may fire once the card is gone.
    m_timer.disconnect();
    m_changed.disconnect();
}

void CaptureCard::sync()
{
    const auto& image = m_browser.captureResult();
    // The signal also arrives when the capture is unchanged. Going on then would restart the
    // countdown each time and could keep the card up indefinitely.
    if (image == m_image)
        return;
    m_image = image;
    // The old countdown must not dismiss the new picture: one that replaces another after 5 s
    // still gets its full 9 s.
    m_timer.disconnect();
    set_visible(image != nullptr);
    if (!image)
        return;
    if (GdkTexture* texture = textureOf(image))
        m_thumb.set_paintable(Glib::wrap(GDK_TEXTURE(g_object_ref(texture))));
    m_size.set_text(std::to_string(image->width()) + " × " + std::to_string(image->height()) + " · PNG");
    // A card under the pointer when its time is up stays until it is closed or replaced.
    m_timer = Glib::signal_timeout().connect_seconds(
        [this] {
            // The check runs once, since returning false ends the timeout. Moving the pointer away
            // later does not start another countdown.
            if (!m_hover)
                m_browser.dismissCapture();
            return false;
        },
        dismissSeconds);
}

void CaptureCard::save()
{
    // This copy keeps the picture alive through the dialog, as dismissing the capture can make
    // sync() replace m_image.
    auto image = m_image;
    if (!image)
        return;
    auto* parent = dynamic_cast<Gtk::Window*>(get_root());
    m_browser.dismissCapture();
    // The dialog's answer can come after the browser is gone, so the callback holds it weakly and
    // does not capture the card.
    std::weak_ptr<Browser> weak = m_browser.weak_from_this();
    chooseSaveDestination(parent, proposedName(), downloadsFolder(), [image, weak](std::optional<std::filesystem::path> chosen) {
        if (!chosen)
            return;
        std::string png = image->pngData();
        if (png.empty())
            return;
        // Written before the browser is looked up: if it has gone, the file is still saved and
        // only the toast is skipped.
        auto written = files::writeAtomically(*chosen, png);
        auto front = weak.lock();
        if (!front)
            return;
        if (written)
            front->showToast("Saved " + chosen->filename().string());
        else
            front->showToast("Couldn't save: " + written.error().message);
    });
}

} // namespace vimek::gtk
