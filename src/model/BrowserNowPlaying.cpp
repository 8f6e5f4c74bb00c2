// Which tab of the window plays sound, for the sidebar's now-playing card, and pausing or
// resuming it from there. The media timer asks every 2.5 s.
#include "model/Browser.h"
#include "tab/PageScripts.h"

namespace vimek {

namespace {

// Whether the page is audible (no media elements, or one that plays unmuted with some
// volume: the engine said it plays sound) and the media session's title and artist.
constexpr const char* audibleScript
    = "(()=>{const e=[...document.querySelectorAll('video,audio')];const loud=e.length==0||e.some(m=>!m.paused&&!m.muted&&m."
      "volume>0);const m=navigator.mediaSession&&navigator.mediaSession.metadata;return "
      "[loud,m?[m.title,m.artist].filter(Boolean).join(' · '):'']})()";

// The card's pause, the check of a stopped page and the resume run in a world of their own,
// which remembers the media the card paused: a player that went back to its start on pause,
// or sound paused before the engine's clock had moved, stays paused rather than gone, and
// Play resumes exactly what Pause stopped. The page never sees that list.
constexpr const char* mediaWorld = mediaWorldName;

// Pauses what plays and remembers it.
constexpr const char* pauseScript
    = "(()=>{const p=[...document.querySelectorAll('video,audio')].filter(m=>!m.paused);p.forEach(m=>m.pause());"
      "window.__vimekPaused=p;return p.length})()";

// The engine tells only whether a page plays sound now, and says so a moment late. A page it
// calls quiet tells media that play out loud (just resumed), paused media (stopped part-way,
// or by the card) and none.
constexpr const char* pausedScript
    = "(()=>{const k=window.__vimekPaused||[];const e=[...document.querySelectorAll('video,audio')];"
      "return e.some(m=>!m.paused&&!m.muted&&m.volume>0)?'playing':"
      "e.some(m=>m.paused&&(m.currentTime>0||k.includes(m)))?'paused':'none'})()";

// Resumes what the card paused, or else the media paused part-way; its answer is not needed.
constexpr const char* resumeScript
    = "(()=>{const k=(window.__vimekPaused||[]).filter(m=>m.paused&&m.isConnected);window.__vimekPaused=[];"
      "const m=k.length?k:[...document.querySelectorAll('video,audio')].filter(m=>m.paused&&m.currentTime>0).slice(0,1);"
      "m.forEach(e=>e.play().catch(()=>{}));return m.length})()";

// A script's answer for `tab`, handled only while the browser and the tab are still there.
template <typename Handle>
auto answerFor(Browser& browser, Tab& tab, Handle handle)
{
    return [weak = browser.weak_from_this(), id = tab.id(), handle](std::optional<json::Json> value) {
        if (auto self = weak.lock())
            if (Tab* found = self->tab(id))
                handle(*self, *found, value);
    };
}

// Asks the page of `tab` whether its media play out loud, stand paused or there are none,
// for handleMediaPlaybackState.
void askWhetherPaused(Browser& browser, Tab& tab)
{
    tab.page()->evaluateScript(pausedScript, ScriptWorld::named(mediaWorld),
        answerFor(browser, tab, [](Browser& b, Tab& found, const std::optional<json::Json>& value) {
            b.handleMediaPlaybackState(
                value && value->is_string() && (*value == "paused" || *value == "playing") ? value->get<std::string>()
                                                                                              : "none",
                found);
        }));
}

} // namespace

void Browser::updateNowPlaying()
{
    bool published = false;
    if (m_nowPlaying) {
        Tab* shown = tab(*m_nowPlaying);
        if (!shown || !shown->page()) {
            m_nowPlaying.reset();
            published = true;
        }
    }
    for (const auto& t : m_tabs) {
        Page* page = t->page();
        if (!page)
            continue;
        if (page->isPlayingAudio()) {
            t->evaluateScript(audibleScript,
                answerFor(*this, *t, [](Browser& b, Tab& tab, const std::optional<json::Json>& value) {
                    b.handleAudibleAnswer(value, tab);
                }));
        } else if (t->playing() || m_nowPlaying == t->id()) {
            askWhetherPaused(*this, *t);
        }
    }
    if (published)
        m_changedSignal.emit();
}

void Browser::handleMediaPlaybackState(const std::string& state, Tab& tab)
{
    if (state == "playing") {
        tab.evaluateScript(audibleScript, [weak = weak_from_this(), id = tab.id()](std::optional<json::Json> value) {
            if (auto self = weak.lock())
                if (Tab* found = self->tab(id))
                    self->handleAudibleAnswer(value, *found);
        });
        return;
    }
    if (tab.playing())
        tab.setPlaying(false);
    if (m_nowPlayingHidden == tab.id())
        m_nowPlayingHidden.reset();
    if (m_nowPlaying != tab.id())
        return;
    if (state == "paused" || state == "suspended") {
        if (m_nowPlayingPaused)
            return;
        m_nowPlayingPaused = true;
    } else {
        m_nowPlaying.reset();
    }
    m_changedSignal.emit();
}

void Browser::handleAudibleAnswer(const std::optional<json::Json>& answer, Tab& tab)
{
    // Anything but [Boolean, ...] counts as audible: the engine already said it plays.
    bool audible = true;
    if (answer && answer->is_array() && !answer->empty() && answer->front().is_boolean())
        audible = answer->front().get<bool>();
    if (tab.playing() != audible)
        tab.setPlaying(audible);
    bool publish = false;
    if (!audible && m_nowPlayingHidden == tab.id())
        m_nowPlayingHidden.reset();
    if (audible && m_nowPlayingHidden == tab.id()) {
        // Its card was hidden: it plays on without one.
    } else if (audible) {
        std::optional<std::string> title;
        if (answer && answer->is_array() && !answer->empty() && answer->back().is_string()
            && !answer->back().get<std::string>().empty())
            title = answer->back().get<std::string>();
        if (m_nowPlaying != tab.id()) {
            m_nowPlaying = tab.id();
            m_nowPlayingHidden.reset();
            publish = true;
        }
        if (m_nowPlayingPaused) {
            m_nowPlayingPaused = false;
            publish = true;
        }
        if (m_nowPlayingTitle != title) {
            m_nowPlayingTitle = title;
            publish = true;
        }
    } else if (m_nowPlaying == tab.id() && tab.page()) {
        // The engine goes on saying a page plays for a moment after its media paused: the
        // page is asked whether they stand paused (the card's Pause, say), which keeps the
        // card, or play muted or silent, which takes it away.
        askWhetherPaused(*this, tab);
    } else if (m_nowPlaying == tab.id()) {
        m_nowPlaying.reset();
        publish = true;
    }
    if (publish)
        m_changedSignal.emit();
}

void Browser::toggleNowPlayingPlayback()
{
    Tab* playing = m_nowPlaying ? tab(*m_nowPlaying) : nullptr;
    if (!playing || !playing->page())
        return;
    if (m_nowPlayingPaused) {
        playing->page()->evaluateScript(resumeScript, ScriptWorld::named(mediaWorld), {});
        m_nowPlayingPaused = false;
    } else {
        playing->page()->evaluateScript(pauseScript, ScriptWorld::named(mediaWorld),
            [weak = weak_from_this(), id = playing->id()](std::optional<json::Json>) {
                if (auto self = weak.lock())
                    if (Tab* found = self->tab(id))
                        found->setPlaying(false);
            });
        m_nowPlayingPaused = true;
    }
    m_changedSignal.emit();
}

void Browser::hideNowPlaying()
{
    if (!m_nowPlaying)
        return;
    m_nowPlayingHidden = m_nowPlaying;
    m_nowPlaying.reset();
    m_changedSignal.emit();
}

} // namespace vimek
