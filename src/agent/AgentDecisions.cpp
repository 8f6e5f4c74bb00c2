/*
 * Decides when an agent's click needs the user's approval, and builds the cards, form rows and
 * cleaned strings that go with it. decideClick sorts a click from the page's facts; clickApproval
 * and linkApproval turn that answer into a card whose grantKey names what a yes covers. The
 * functions keep no state, so a caller passes the same label, target and site to the decision and
 * to the card.
 */
#include "agent/AgentDecisions.h"

#include "agent/server/ConsequentialWords.h"
#include "platform/HostNames.h"
#include "platform/TextCut.h"

#include <glib.h>

#include <algorithm>

namespace vimek {

std::string agentSiteKey(std::string_view host)
{
    return siteKeyOfHost(host);
}

ClickDecision decideClick(const std::string& label, const std::optional<AgentTarget>& target, const std::string& site,
    bool atPoint)
{
    ClickDecision decision;
    // The word is tested before the target, so a label that holds one asks even when nothing is
    // known of the element.
    decision.word = consequentialWord(label);
    const bool otherSite
        = target && !target->linkHost.empty() && agentSiteKey(target->linkHost) != agentSiteKey(site);
    if (decision.word)
        decision.askClick = true;
    else if (!target)
        // Nothing is known of what is under the point: the user decides.
        decision.askClick = atPoint;
    else if (target->submit || target->sensitive || target->foreign)
        decision.askClick = true;
    decision.askLink = otherSite;
    return decision;
}

AgentApproval clickApproval(const std::string& label, const std::optional<AgentTarget>& target, const std::string& site,
    const FieldRows& fields, const std::optional<std::string>& word)
{
    AgentApproval a;
    a.title = "Click \u201c" + label + "\u201d?";
    a.site = site;
    if (target && target->foreign)
        a.detail = "This form sends to another site.";
    else if (!fields.empty())
        a.detail = "This sends:";
    else
        a.detail = "This can't always be undone.";
    a.fields = fields;
    // A grant covers clicks of the same kind only: allowing "Remove" on a site must not let
    // "Pay" through.
    if (!(target && (target->submit || target->sensitive)))
        a.grantKey = "click:" + agentSiteKey(site) + (word ? ":" + *word : std::string());
    return a;
}

AgentApproval linkApproval(const std::string& site, const std::string& linkHost)
{
    AgentApproval a;
    a.title = "Go to " + linkHost + "?";
    a.site = linkHost;
    a.detail = "The agent wants to follow a link from " + site + " to " + linkHost + ".";
    // The key names the destination, not the page the link is on.
    a.grantKey = "leave:" + agentSiteKey(linkHost);
    return a;
}

FieldRows rowsWithTypedText(FieldRows rows, const std::optional<AgentTarget>& target, const std::string& text)
{
    if (target) {
        for (auto& row : rows) {
            // The page still holds the old value, so the first row with the target's label is
            // rewritten with the new text.
            if (!row.empty() && row[0] == target->label) {
                row = {row[0], text};
                return rows;
            }
        }
    }
    // With no matching row the typed text goes first, under "Field" if the element has no label.
    rows.insert(rows.begin(), {target && !target->label.empty() ? target->label : "Field", text});
    return rows;
}

namespace {

std::string lower(std::string_view text)
{
    std::string out(text);
    // The unsigned char matters: tolower is undefined for the negative values that bytes above 127
    // can have as plain char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string trimmedSpacesAndTabs(const std::string& text)
{
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

bool isEnterKey(std::string_view key)
{
    const auto k = lower(key);
    return k == "enter" || k == "return";
}

bool isActivatingKey(std::string_view key)
{
    const auto k = lower(key);
    return isEnterKey(key) || k == "space" || k == " " || k == "spacebar";
}

std::vector<std::string> numberedSteps(const std::vector<std::string>& steps)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < steps.size(); ++i)
        out.push_back(std::to_string(i + 1) + ". " + steps[i]);
    return out;
}

std::vector<std::string> planSteps(const json::Json& value)
{
    std::vector<std::string> steps;
    if (!value.is_array())
        return steps;
    for (const auto& item : value) {
        // Items of another type are dropped without failing the whole plan.
        if (!item.is_string())
            continue;
        auto step = trimmedSpacesAndTabs(item.get<std::string>());
        if (!step.empty())
            steps.push_back(std::move(step));
    }
    return steps;
}

std::string neutralisedTitle(std::string_view title, std::size_t limit)
{
    std::string out;
    for (char c : title) {
        if (c == '\n' || c == '\r' || c == '\t')
            out += ' ';
        else if (c == '"' || c == '[' || c == ']' || c == '<' || c == '>')
            out += '\'';
        else
            out += c;
    }
    // Typographic quotation marks could close our quote just as well.
    for (const char* mark : {"\u201c", "\u201d"}) {
        // Each mark is three bytes in UTF-8 and becomes one. The search goes on from the same
        // place, as the new quote can't match again.
        for (auto at = out.find(mark); at != std::string::npos; at = out.find(mark, at))
            out.replace(at, 3, "'");
    }
    // Made valid before the length check, because g_utf8_strlen counts characters and needs valid
    // UTF-8.
    gchar* valid = g_utf8_make_valid(out.c_str(), static_cast<gssize>(out.size()));
    std::string clean(valid);
    g_free(valid);
    if (g_utf8_strlen(clean.c_str(), -1) > static_cast<glong>(limit))
        clean = firstCharacters(clean, limit) + "\u2026";
    return clean;
}

std::string textArgument(const json::Json& arguments, const std::string& key)
{
    if (!arguments.is_object())
        return {};
    auto it = arguments.find(key);
    return it != arguments.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace vimek
