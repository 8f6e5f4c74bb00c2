#include "settings/welcome/gtk/WelcomePreview.h"

#include "settings/welcome/WelcomeLook.h"
#include "settings/welcome/WelcomeMotion.h"
#include "settings/welcome/WelcomeTour.h"
#include "settings/welcome/gtk/WelcomePreviewShadow.h"
#include "ui/gtk/CairoShapes.h"
#include "ui/gtk/SnapshotShapes.h"

#include <gtkmm/snapshot.h>
#include <pangomm/layout.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace vimek::gtk {

namespace {

// Draws `s` from `layout`, whose font and alignment the caller set, left at `x` and centred
// on `y`, cut short with an ellipsis past `maxWidth`.
void text(const Cairo::RefPtr<Cairo::Context>& cr, const Glib::RefPtr<Pango::Layout>& layout, const std::string& s,
    double x, double y, double maxWidth, double r, double g, double b, double a)
{
    layout->set_text(s);
    layout->set_width(static_cast<int>(maxWidth * PANGO_SCALE));
    int w = 0;
    int h = 0;
    layout->get_pixel_size(w, h);
    cr->move_to(x, y - h / 2.0);
    cr->set_source_rgba(r, g, b, a);
    layout->show_in_cairo_context(cr);
}

// A layout for the preview's small texts in `font`, made once for all the tabs of a frame.
Glib::RefPtr<Pango::Layout> smallText(Gtk::Widget& widget, const char* font, bool centred)
{
    auto layout = widget.create_pango_layout("");
    layout->set_font_description(Pango::FontDescription(font));
    layout->set_ellipsize(Pango::EllipsizeMode::END);
    if (centred)
        layout->set_alignment(Pango::Alignment::CENTER);
    return layout;
}

// Fills a rounded rectangle with `colour`, its radius kept within half its width and height.
void appendRoundedFill(const Glib::RefPtr<Gtk::Snapshot>& snapshot, double x, double y, double w, double h, double r,
    const std::pair<RGB, float>& colour)
{
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    const auto fw = static_cast<float>(w);
    const auto fh = static_cast<float>(h);
    const auto fr = static_cast<float>(std::max(0.0, std::min({r, w / 2, h / 2})));
    GskRoundedRect shape;
    graphene_rect_t bounds = GRAPHENE_RECT_INIT(fx, fy, fw, fh);
    gsk_rounded_rect_init_from_rect(&shape, &bounds, fr);
    appendRoundedColor(snapshot->gobj(), shape,
        {static_cast<float>(colour.first.r), static_cast<float>(colour.first.g), static_cast<float>(colour.first.b),
            colour.second});
}

} // namespace

WelcomePreview::WelcomePreview(std::vector<PreviewSite> sites)
    : Glib::ObjectBase("VimekWelcomePreview")
    , m_sites(std::move(sites))
    , m_color(welcomeStartColor)
    , m_tintFrom(welcomeTint(welcomeStartColor))
    , m_tintTo(m_tintFrom)
    , m_tintProgress(*this, 1, [this] { queue_draw(); })
    , m_layoutProgress(*this, 0, [this] { queue_draw(); })
{
    set_can_target(false);
    set_hexpand(true);
    set_vexpand(true);
}

std::vector<PreviewSite> WelcomePreview::tourSites()
{
    return {{"GitHub", {0.15, 0.15, 0.15}}, {"Linear", {0.37, 0.42, 0.82}}, {"Figma", {0.95, 0.31, 0.12}},
        {"Hacker News", {1, 0.4, 0}}, {"Wikipedia", {0.45, 0.45, 0.45}}};
}

void WelcomePreview::setColor(const std::string& color)
{
    if (color == m_color)
        return;
    m_color = color;
    m_tintFrom = tintNow();
    m_tintTo = welcomeTint(color);
    m_tintProgress.jumpTo(0);
    m_tintProgress.animateTo(1, previewCurve);
    queue_draw();
}

RGB WelcomePreview::tintNow() const
{
    return mixColors(m_tintFrom, m_tintTo, std::clamp(m_tintProgress.value(), 0.0, 1.0));
}

void WelcomePreview::setLayout(const std::string& layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    m_layoutProgress.animateTo(layout == "top" ? 1 : 0, m_drawn ? previewCurve : Curve::instant());
}

void WelcomePreview::setLetters(bool letters)
{
    if (letters != m_letters) {
        m_letters = letters;
        queue_draw();
    }
}

void WelcomePreview::setMaterial(const std::string& material)
{
    if (material != m_material) {
        m_material = material;
        queue_draw();
    }
}

Gdk::Rectangle WelcomePreview::coveredArea() const
{
    const int height = get_height() - 2 * cornerRadius;
    if (m_material != "solid" || get_width() <= 0 || height <= 0)
        return {0, 0, 0, 0};
    return {0, cornerRadius, get_width(), height};
}

void WelcomePreview::measure_vfunc(Gtk::Orientation, int, int& minimum, int& natural, int& minimumBaseline,
    int& naturalBaseline) const
{
    minimum = 200;
    natural = 600;
    minimumBaseline = naturalBaseline = -1;
}

void WelcomePreview::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot)
{
    const double width = get_width();
    const double height = get_height();
    if (width <= 0 || height <= 0)
        return;
    m_drawn = true;
    const bool solid = m_material == "solid";
    // The solid body hides the shadow beneath it; glass lets it show through.
    appendPreviewShadow(snapshot, 0, 0, width, height, cornerRadius, 0.18, 30, 16, solid);
    // The body's large fills are the toolkit's own colour in a rounded clip: a drawing of
    // them would be a picture the size of the body, cleared, filled and then laid on the
    // window, where the colour goes straight onto it.
    RGB tint = tintNow();
    appendRoundedFill(snapshot, 0, 0, width, height, cornerRadius, {tint, solid ? 1.0f : 0.55f});
    if (!solid) {
        // The glass layer: a thin veil of white over the see-through body.
        appendRoundedFill(snapshot, 0, 0, width, height, cornerRadius, {{1, 1, 1}, 0.35f * 0.5f});
    }
    // The content area, 8 points in from every side. The tabs and the page card are placed
    // for the side layout and for the top one, and drawn between the two as the layout
    // changes: the tabs slide from the column into the strip and the card makes room.
    const double cx = 8;
    const double cy = 8;
    const double cw = width - 16;
    const double ch = height - 16;
    const double tabHeight = 26;
    const double toTop = std::clamp(m_layoutProgress.value(), 0.0, 1.0);
    auto mix = [toTop](double side, double top) { return side + (top - side) * toTop; };
    const double columnWidth = std::min(170.0, cw / 2);
    const double topCardY = cy + 8 + tabHeight + 8;
    const double cardX = mix(cx + columnWidth + 8, cx);
    const double cardY = mix(cy, topCardY);
    const double cardW = mix(cw - columnWidth - 8, cw);
    const double cardH = mix(ch, ch - (topCardY - cy));

    // Each tab where it stands now, with how much of it shows.
    struct Tab {
        std::size_t index;
        double x, y, w, alpha;
    };
    std::vector<Tab> tabs;
    // The window lights and the tabs are drawn in one picture just large enough for them.
    double right = 14 + 2 * 17 + 11;
    double bottom = 14 + 11;
    for (size_t i = 0; i < m_sites.size(); ++i) {
        const double sideY = cy + 38 + static_cast<double>(i) * (tabHeight + 4);
        const double topX = cx + 74 + static_cast<double>(i) * (110 + 5);
        // A tab that has no room in one layout fades as the window moves to it.
        const double alpha = mix(sideY + tabHeight <= cy + ch ? 1 : 0, topX + 110 <= cx + cw ? 1 : 0);
        if (alpha <= 0)
            continue;
        tabs.push_back({i, mix(cx, topX), mix(sideY, cy + 8), mix(columnWidth, 110), alpha});
        right = std::max(right, tabs.back().x + tabs.back().w);
        bottom = std::max(bottom, tabs.back().y + tabHeight);
    }
    auto cr = snapshot->append_cairo(Gdk::Rectangle(0, 0, static_cast<int>(std::ceil(std::min(right, width))),
        static_cast<int>(std::ceil(std::min(bottom, height)))));
    const double lights[3][3] = {{1, 0.37, 0.34}, {1, 0.74, 0.18}, {0.16, 0.79, 0.26}};
    for (int i = 0; i < 3; ++i) {
        cr->arc(14 + 5.5 + i * 17, 14 + 5.5, 5.5, 0, 2 * M_PI);
        cr->set_source_rgba(lights[i][0], lights[i][1], lights[i][2], 0.85);
        cr->fill();
    }
    Glib::RefPtr<Pango::Layout> nameText;
    Glib::RefPtr<Pango::Layout> letterText;
    for (const Tab& tab : tabs) {
        const double x = tab.x;
        const double y = tab.y;
        const double alpha = tab.alpha;
        roundedRectangle(cr, x, y, tab.w, tabHeight, 7);
        cr->set_source_rgba(1, 1, 1, (tab.index == 2 ? 1.0 : 0.45) * alpha);
        cr->fill();
        const auto& site = m_sites[tab.index];
        double tileX = x + 8;
        double tileY = y + (tabHeight - 12) / 2;
        roundedRectangle(cr, tileX, tileY, 12, 12, 3);
        if (m_letters) {
            cr->set_source_rgba(0, 0, 0, 0.1 * alpha);
            cr->fill();
            std::string first = site.name.empty() ? std::string() : Glib::ustring(site.name).substr(0, 1).raw();
            if (!letterText)
                letterText = smallText(*this, "Sans Bold 5", true);
            text(cr, letterText, first, tileX, tileY + 6, 12, 0, 0, 0, 0.6 * alpha);
        } else {
            cr->set_source_rgba(site.color.r, site.color.g, site.color.b, alpha);
            cr->fill();
        }
        if (!nameText)
            nameText = smallText(*this, "Sans 8.25", false);
        text(cr, nameText, site.name, tileX + 12 + 7, y + tabHeight / 2, std::max(0.0, tab.w - 8 - 12 - 7 - 8), 0.1,
            0.1, 0.1, alpha);
    }
    cr.reset();
    if (cardW <= 0 || cardH <= 0)
        return;
    // The card and its shadow lie over what is drawn so far; the card is a plain white
    // fill like the body, and only its lines of text are drawn, in a picture of their own.
    appendPreviewShadow(snapshot, cardX, cardY, cardW, cardH, 10, 0.06, 2, 1, true);
    appendRoundedFill(snapshot, cardX, cardY, cardW, cardH, 10, {{1, 1, 1}, 1});
    const double inner = cardW - 56;
    double y = cardY + 28;
    if (inner <= 0 || y + 16 > cardY + cardH - 28)
        return;
    std::vector<std::pair<double, double>> lines;
    for (double lineWidth : {320.0, 280.0, 300.0, 240.0, 310.0, 200.0}) {
        const double lineY = y + 16 + 10 + static_cast<double>(lines.size()) * (9 + 10);
        if (lineY + 9 > cardY + cardH - 28)
            break;
        lines.emplace_back(lineY, std::min(lineWidth, inner));
    }
    const double linesBottom = lines.empty() ? y + 16 : lines.back().first + 9;
    const double left = cardX + 28;
    cr = snapshot->append_cairo(Gdk::Rectangle(static_cast<int>(std::floor(left)), static_cast<int>(std::floor(y)),
        static_cast<int>(std::ceil(left + std::min(320.0, inner)) - std::floor(left)),
        static_cast<int>(std::ceil(linesBottom) - std::floor(y))));
    roundedRectangle(cr, left, y, std::min(180.0, inner), 16, 4);
    cr->set_source_rgba(0, 0, 0, 0.12);
    cr->fill();
    for (const auto& [lineY, lineWidth] : lines) {
        roundedRectangle(cr, left, lineY, lineWidth, 9, 4);
        cr->set_source_rgba(0, 0, 0, 0.06);
        cr->fill();
    }
}

} // namespace vimek::gtk
