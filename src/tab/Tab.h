#pragma once

#include "tab/TabRecord.h"
#include "platform/Date.h"
#include "tab/FaviconCache.h"
#include "tab/Page.h"
#include "tab/TabHost.h"
#include "tab/TabNavigation.h"

#include <sigc++/connection.h>
#include <sigc++/signal.h>
#include <sigc++/trackable.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vimek {

// Whether a reload may answer from the caches, or goes to the network for everything.
enum class ReloadCache { Use, Bypass };

// The live object of one tab: its saved record, its page once it has one, and the state
// the window's views show. A tab has no page until it is first shown, and loses it again
// when it sleeps or closes.
class Tab : public sigc::trackable {
public:
    Tab(TabRecord record, std::weak_ptr<TabHost> host);
    ~Tab();
    Tab(const Tab&) = delete;
    Tab& operator=(const Tab&) = delete;

    const Uuid& id() const { return m_record.id; }
    const TabRecord& record() const { return m_record; }
    // Edits the record in place and publishes the change.
    template <typename Edit>
    void updateRecord(Edit&& edit)
    {
        edit(m_record);
        m_changed.emit();
    }

    Page* page() const { return m_page.get(); }
    // The window, while it exists.
    std::shared_ptr<TabHost> host() const { return m_host.lock(); }
    // The tab's answers to its page's navigations, events and script messages.
    TabNavigation& navigation() { return *m_navigation; }
    bool hasPage() const { return m_page != nullptr; }

    // The title shown in tab rows, menus, the palette and dialogs.
    std::string displayTitle() const;
    // A pinned tab whose address differs from its home page (fragment and trailing "/"
    // aside).
    bool isAwayFromPinnedHome() const;

    // Gives the tab a page if it has none and loads its record (or restores the state kept
    // when it went to sleep). Nothing when it already has a page or its window is gone.
    void load();
    // Points the tab at a new address.
    void navigate(const std::string& url);
    // Makes `page` this tab's page and follows its changes; a page it had is let go.
    void attachPage(std::unique_ptr<Page> page);
    // Takes the page out of service, keeping its back/forward state for the next load.
    void releasePage();
    // Hands the live page over to another tab (its view, history and scroll intact); this
    // tab is left without one.
    std::unique_ptr<Page> takePage();
    // Reloads the page (Reload from the button, the menu or a key), which also ends a crash.
    void reload(ReloadCache cache = ReloadCache::Use);
    // Reloads a page whose web content process ended.
    void reloadIfCrashed();
    // Runs a script in the page's own world; nothing (and no callback) without a page.
    void evaluateScript(const std::string& script, Page::ScriptCallback done = {});
    // The tab's side of going to sleep, given the state script's answer from `askedPage`.
    void finishSleep(const std::optional<nlohmann::json>& answer, const Page* askedPage);

    // Published state.
    bool loading() const { return m_loading; }
    double progress() const { return m_progress; }
    bool canBack() const { return m_canBack; }
    bool canForward() const { return m_canForward; }
    bool isReading() const { return m_isReading; }
    bool agentOwned() const { return m_agentOwned; }
    // The tab shows a page the browser wrote into its view (a Browse for Me answer).
    // Nothing else keeps that page, so the tab never sleeps, and it goes only where the
    // user sends it: until then its own page can navigate nowhere.
    bool holdsAnswer() const { return m_holdsAnswer; }
    bool playing() const { return m_playing; }
    bool capturing() const { return m_capturing; }
    bool muted() const { return m_muted; }
    bool crashed() const { return m_crashed; }
    const std::shared_ptr<PageImage>& preview() const { return m_preview; }
    // The site icon the tab shows; none until one is known.
    const FaviconImagePtr& favicon() const { return m_favicon; }
    void setFavicon(FaviconImagePtr icon)
    {
        if (m_favicon == icon)
            return;
        m_favicon = std::move(icon);
        m_changed.emit();
    }
    // The address of the link under the pointer, as the page script reported it.
    const std::optional<std::string>& hoverLink() const { return m_hoverLink; }
    void setHoverLink(std::optional<std::string> link)
    {
        if (m_hoverLink == link)
            return;
        m_hoverLink = std::move(link);
        m_changed.emit();
    }
    void setAgentOwned(bool on) { set(m_agentOwned, on); }
    void setHoldsAnswer(bool on) { set(m_holdsAnswer, on); }
    void setPlaying(bool on) { set(m_playing, on); }
    void setCapturing(bool on) { set(m_capturing, on); }
    void setLoading(bool on) { set(m_loading, on); }
    void setMuted(bool on) { set(m_muted, on); }
    void setCrashed(bool on) { set(m_crashed, on); }
    void setReading(bool on) { set(m_isReading, on); }
    void setPreview(std::shared_ptr<PageImage> image)
    {
        m_preview = std::move(image);
        m_changed.emit();
    }

    // Plain state.
    std::optional<Uuid> opener;
    std::optional<double> savedScroll;
    std::optional<std::pair<std::string, PageSessionState>> savedState;
    std::optional<Date> loadStart;
    std::optional<Date> lastCrash;

    // Emitted after any published field changed.
    sigc::signal<void()>& changed() { return m_changed; }

    // The host's clock, or the main loop's when the window is gone.
    Date now() const;

private:
    void set(bool& field, bool value)
    {
        if (field == value)
            return;
        field = value;
        m_changed.emit();
    }
    void observe(Page& page);
    void loadAddress(const std::string& url);

    TabRecord m_record;
    std::weak_ptr<TabHost> m_host;
    std::unique_ptr<Page> m_page;
    std::vector<sigc::connection> m_observers;
    bool m_loading = false;
    double m_progress = 0;
    bool m_canBack = false;
    bool m_canForward = false;
    bool m_isReading = false;
    bool m_agentOwned = false;
    bool m_holdsAnswer = false;
    bool m_playing = false;
    bool m_capturing = false;
    bool m_muted = false;
    bool m_crashed = false;
    std::shared_ptr<PageImage> m_preview;
    FaviconImagePtr m_favicon;
    std::optional<std::string> m_hoverLink;
    sigc::signal<void()> m_changed;
    // Last, so that it goes first: it lets go of the page's hooks before the page goes.
    std::unique_ptr<TabNavigation> m_navigation;
};

} // namespace vimek
