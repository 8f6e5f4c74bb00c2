#include "tab/gtk/WebKitPage.h"

#include "tab/PageScripts.h"

#include <nlohmann/json.hpp>
#include <webkit/webkit.h>

#include <utility>

namespace vimek {

namespace {

// No page the find bar searches needs more; the counter is the browser's own script.
constexpr guint maxFindMatches = 10000;

// Clears the page's selection when it is the match of `query` the engine selected, the two
// compared as the engine's find compares text (white space as shown, quotation marks
// straight).
std::string clearFoundSelectionScript(const std::string& query)
{
    // The query travels as a JSON array literal, never spliced into the script as text.
    std::string literal = nlohmann::json::array({query}).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return "(() => {\n  const fold = t => t.toLowerCase().replace(/[\\u2018\\u2019\\u05f3]/g, \"'\")"
           ".replace(/[\\u201c\\u201d\\u05f4]/g, '\"').replace(/\\s+/g, ' ');\n  const q = fold("
        + literal + "[0]);\n  const s = window.getSelection();\n"
          "  if (s && s.rangeCount && fold(s.toString()) === q) s.removeAllRanges();\n})()";
}

// The engine shows the current match as the page's selection, which it draws in the
// desktop's faint grey while the find bar, not the page, has the keyboard: a grey box
// among the bright highlights of the other matches. While a search runs the selection
// is drawn in a strong orange, as other browsers mark the current match.
constexpr const char* currentMatchStyle = "::selection { background-color: #ff9632 !important; color: #000 !important; }";

void answerFind(std::function<void(bool)>& done, bool found)
{
    if (auto answer = std::exchange(done, nullptr))
        answer(found);
}

} // namespace

void WebKitPage::find(const std::string& text, bool backwards, std::function<void(bool found)> done)
{
    WebKitFindController* controller = webkit_web_view_get_find_controller(m_view);
    if (!m_findConnected) {
        m_findConnected = true;
        g_signal_connect(controller, "found-text", G_CALLBACK(+[](WebKitFindController*, guint, gpointer p) {
            auto* page = static_cast<WebKitPage*>(p);
            answerFind(page->m_findDone, true);
        }), this);
        g_signal_connect(controller, "failed-to-find-text", G_CALLBACK(+[](WebKitFindController*, gpointer p) {
            auto* page = static_cast<WebKitPage*>(p);
            answerFind(page->m_findDone, false);
        }), this);
    }
    // Only the newest search is answered: the engine reports for the last one it was given.
    m_findDone = std::move(done);
    if (m_findText == text) {
        if (backwards)
            webkit_find_controller_search_previous(controller);
        else
            webkit_find_controller_search_next(controller);
        return;
    }
    // A changed query is a new search: the engine keeps the highlights of the search it
    // runs, so that one ends first and the highlights follow what the field says now. The
    // engine would also go on from the match of the query before, selected in the page,
    // so each key typed would move a match further down: that match goes first, and the
    // refined query is found from the top of the page again. The script reaches the page
    // before the search does, both going to it in turn.
    if (m_findText) {
        webkit_find_controller_search_finish(controller);
        evaluateScript(clearFoundSelectionScript(*m_findText), ScriptWorld::named(agentWorldName), {});
    }
    m_findText = text;
    if (!m_findMark) {
        m_findMark = webkit_user_style_sheet_new(currentMatchStyle, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
            WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
        webkit_user_content_manager_add_style_sheet(webkit_web_view_get_user_content_manager(m_view), m_findMark);
    }
    guint options = WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND;
    if (backwards)
        options |= WEBKIT_FIND_OPTIONS_BACKWARDS;
    webkit_find_controller_search(controller, text.c_str(), options, maxFindMatches);
}

void WebKitPage::endFind()
{
    auto text = std::exchange(m_findText, std::nullopt);
    m_findDone = nullptr;
    webkit_find_controller_search_finish(webkit_web_view_get_find_controller(m_view));
    if (auto* mark = std::exchange(m_findMark, nullptr)) {
        webkit_user_content_manager_remove_style_sheet(webkit_web_view_get_user_content_manager(m_view), mark);
        webkit_user_style_sheet_unref(mark);
    }
    // The engine leaves its last match selected: the search is over, so that goes too, and
    // the next search starts from the top of the page again.
    if (text)
        evaluateScript(clearFoundSelectionScript(*text), ScriptWorld::named(agentWorldName), {});
}

} // namespace vimek
