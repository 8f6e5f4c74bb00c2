/*
 * Picks the panel's opening heading, intro and suggestions from agent mode, the number of included
 * tabs and the kind of page. The kind comes from the address alone, through an ordered list of
 * host and path tests; the page's content is not looked at. The heading and the suggestions test
 * agent mode first, then the tab count, then the kind.
 */
#include "ai/panel/EmptyStateText.h"

#include "platform/HostNames.h"
#include "platform/TextCase.h"

#include <glib.h>

namespace vimek {

namespace {

bool endsWithAny(const std::string& host, std::initializer_list<std::string_view> domains)
{
    for (auto domain : domains) {
        if (hostInDomain(host, domain))
            return true;
    }
    return false;
}

} // namespace

PageKind pageKind(const std::string& url)
{
    // Lowered once so that the tests on it can use lowercase patterns: "/Paper.PDF" ends in ".pdf"
    // here.
    const auto u = asciiLowered(url);
    const auto h = displayHost(u);
    // On YouTube only an address with "watch" in it counts, so a channel page goes on to the later
    // rules; a Vimeo address needs no such word.
    if ((hostInDomain(h, "youtube.com") && u.find("watch") != std::string::npos) || hostInDomain(h, "vimeo.com"))
        return PageKind::Video;
    // Tested before the hosts below, so a PDF on github.com is Pdf, not Code. The second test
    // finds a name followed by a query, as in "a.pdf?dl=1".
    if (u.ends_with(".pdf") || u.find(".pdf?") != std::string::npos)
        return PageKind::Pdf;
    if (endsWithAny(h, {"github.com", "gitlab.com", "stackoverflow.com"}))
        return PageKind::Code;
    // The bare "amazon." covers national domains such as amazon.co.uk without listing them.
    // "/product" counts on other hosts too, and also finds "/products".
    if (h.find("amazon.") != std::string::npos || endsWithAny(h, {"ebay.com", "etsy.com"})
        || u.find("/product") != std::string::npos)
        return PageKind::Shopping;
    if (h.starts_with("mail.") || hostInDomain(h, "outlook.live.com"))
        return PageKind::Mail;
    // The prefix covers https as well; an address such as about:blank ends as None.
    if (url.starts_with("http"))
        return PageKind::Web;
    return PageKind::None;
}

std::string emptyHeading(bool agentMode, std::size_t includedTabs, PageKind kind)
{
    if (agentMode)
        return "What should I do?";
    if (includedTabs == 0)
        return "Ask anything.";
    // Only videos and PDFs have a heading of their own; the other kinds, None included, share the
    // last one.
    if (includedTabs == 1) {
        if (kind == PageKind::Video)
            return "Ask about this video.";
        if (kind == PageKind::Pdf)
            return "Ask about this PDF.";
        return "Ask about this page.";
    }
    return "Ask about these " + std::to_string(includedTabs) + " tabs.";
}

std::string emptyIntro(bool agentMode)
{
    if (agentMode)
        return "It works in its own tab while you keep browsing. You see every step, can pause or take over, and it asks "
               "before anything that submits, spends, sends or leaves the site. It never types passwords.";
    return "Answers cite the page; click a citation to jump to it. Type @ to add tabs, / for skills.";
}

const std::vector<Suggestion>& suggestions(bool agentMode, std::size_t includedTabs, PageKind kind)
{
    // These lists are function statics, built on the first call and kept until the program ends,
    // so the returned reference stays valid after the call.
    static const std::vector<Suggestion> agentCode = {
        {"Find the open issues about crashes", "Go through the open issues and list the ones about crashes with links", "ladybug"},
        {"Find how to install it", "Find the installation steps and summarise them", "shippingbox"},
    };
    static const std::vector<Suggestion> agentShops = {
        {"Find the best-rated option under $50", "Find the best-rated option like this one under $50 and list three with links",
            "star"},
        {"Check the return policy", "Find this store's return policy and summarise it", "arrow.uturn.left"},
    };
    static const std::vector<Suggestion> agentElsewhere = {
        {"Find the pricing and the cheapest plan", "Find the pricing page and tell me the cheapest plan", "tag"},
        {"Fill in this form from what's on the page",
            "Fill in this form from what's on the page, but let me check before sending", "pencil.and.list.clipboard"},
        {"Collect the top five results", "Go through these results and list the top five with links", "list.number"},
    };
    static const std::vector<Suggestion> severalTabs = {
        {"Compare these tabs", "/compare", "square.split.2x1"},
        {"Summarise each", "Summarise each page in two lines", "text.append"},
        {"What do they agree on?", "Where do these pages agree and where do they differ?", "arrow.triangle.merge"},
    };
    static const std::vector<Suggestion> video = {
        {"Summarise this video", "Summarise this video with the key moments and their timestamps", "play.rectangle"},
        {"What are the main points?", "/facts", "list.bullet"},
    };
    static const std::vector<Suggestion> pdf = {
        {"Summarise this PDF", "/summarize", "doc.text"},
        {"List the key findings", "List the key findings and the numbers behind them", "chart.bar"},
    };
    static const std::vector<Suggestion> code = {
        {"Explain what this does", "Explain what this project or page does and who it's for",
            "chevron.left.forwardslash.chevron.right"},
        {"How do I get started?", "How do I get started with this? Give me the steps.", "play"},
    };
    static const std::vector<Suggestion> shopping = {
        {"Is this a good buy?", "Is this a good buy? Weigh the pros, cons and price.", "cart"},
        {"Summarise the reviews", "Summarise what reviewers on this page like and dislike", "quote.bubble"},
    };
    static const std::vector<Suggestion> mail = {
        {"Draft a reply", "/reply", "arrowshape.turn.up.left"},
        {"What needs my attention?", "What on this page needs my attention or a reply?", "exclamationmark.bubble"},
    };
    static const std::vector<Suggestion> web = {
        {"Summarise", "/summarize", "text.append"},
        {"Explain it simply", "/explain", "lightbulb"},
        {"Key facts", "/facts", "list.bullet"},
    };
    static const std::vector<Suggestion> none = {
        {"What can you do?", "What can you help me with in this browser?", "sparkles"},
    };
    // In agent mode the tab count is not read, and kinds other than Code and Shopping share one
    // list.
    if (agentMode) {
        if (kind == PageKind::Code)
            return agentCode;
        if (kind == PageKind::Shopping)
            return agentShops;
        return agentElsewhere;
    }
    // From two tabs on the kind no longer matters: three tabs with a video in front get the
    // comparing suggestions.
    if (includedTabs >= 2)
        return severalTabs;
    // Zero tabs and one tab both arrive here and are treated alike. There is no default case, so a
    // compiler's switch warning can point out a kind added to the enum but not handled.
    switch (kind) {
    case PageKind::Video:
        return video;
    case PageKind::Pdf:
        return pdf;
    case PageKind::Code:
        return code;
    case PageKind::Shopping:
        return shopping;
    case PageKind::Mail:
        return mail;
    case PageKind::Web:
        return web;
    case PageKind::None:
        break;
    }
    return none;
}

} // namespace vimek
