/*
 * Table-driven checks of the plain functions behind the AI panel's composer and links: token and
 * cost labels, the line under the question field, placeholders, link handling and the copied
 * conversation. No widget is built; a case hands values to a free function and compares the string
 * or action that comes back. The config helper fills in the provider, address and model that
 * decide pricing and wording.
 */
#include "ai/panel/ComposerText.h"
#include "ai/panel/PanelLinks.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

AIConfig config(const std::string& baseURL, const std::string& model, const std::string& provider = "openai")
{
    AIConfig c;
    c.provider = provider;
    c.baseURL = baseURL;
    c.model = model;
    return c;
}

TEST(ComposerText, TokenLabel)
{
    struct Case {
        AIConfig config;
        long input;
        long output;
        std::string label;
    };
    // claude-sonnet-5-5 costs 2 and 10 dollars per million tokens, claude-haiku-5-5 0.1 and 0.5.
    const std::string hosted = "https://api.example.test/v1";
    // The first case costs 3755 x 2 + 800 x 10 dollars per million, which is 0.01551 and shows as
    // $0.02. Thousands are cut, not rounded, so 1999 reads 1k, while 999 stays whole. A loopback
    // address is free whatever the model, and a hosted model without a known price gets no cost
    // part.
    const std::vector<Case> cases = {
        {config(hosted, "claude-sonnet-5-5"), 3755, 800, "\u2248 3k tokens \u00b7 about $0.02"},
        {config(hosted, "claude-sonnet-5-5"), 500, 800, "\u2248 500 tokens \u00b7 under 1\u00a2"}, // 0.009
        {config(hosted, "claude-sonnet-5-5"), 1000, 800, "\u2248 1k tokens \u00b7 about $0.01"}, // 0.01
        {config(hosted, "claude-haiku-5-5"), 1999, 800, "\u2248 1k tokens \u00b7 under 1\u00a2"},
        {config("http://127.0.0.1:11434/v1", "claude-sonnet-5-5"), 3755, 800, "\u2248 3k tokens \u00b7 free"},
        {config("http://localhost:1234/v1", "x"), 999, 800, "\u2248 999 tokens \u00b7 free"},
        {config("http://[::1]:8080/v1", "x"), 1000, 800, "\u2248 1k tokens \u00b7 free"},
        {config(hosted, "unknown-model"), 30000, 3000, "\u2248 30k tokens"},
        {config("not a url", "unknown-model"), 5, 0, "\u2248 5 tokens"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tokenLabel(c.config, c.input, c.output), c.label) << c.config.baseURL << " " << c.input;
}

TEST(ComposerText, FooterCountsPagesAndTokens)
{
    const auto local = config("http://127.0.0.1:11434/v1", "llama");
    struct Case {
        std::size_t pages;
        std::size_t input;
        std::string footer;
    };
    // The token count grows with the pages up to a ceiling: one page gives 3k, five give 15k, and
    // 100 still give 15k. At 60001 pages the label is back at 1, the same as for no page and no
    // input.
    const std::vector<Case> cases = {
        {0, 0, "Sends your question to the model on this computer \u00b7 \u2248 1 tokens \u00b7 free"},
        {1, 20, "Sends your question and this page to the model on this computer \u00b7 \u2248 3k tokens \u00b7 free"},
        {5, 0, "Sends your question and 5 pages to the model on this computer \u00b7 \u2248 15k tokens \u00b7 free"},
        {100, 0, "Sends your question and 100 pages to the model on this computer \u00b7 \u2248 15k tokens \u00b7 free"},
        {60001, 0, "Sends your question and 60001 pages to the model on this computer \u00b7 \u2248 1 tokens \u00b7 free"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(askFooter(local, c.pages, c.input, 0), c.footer) << c.pages;
    // An unknown provider id still gives a readable receiver.
    EXPECT_EQ(receiverName(config("https://api.example.test/v1", "m", "no-such-provider")), "your provider");
}

TEST(ComposerText, Placeholder)
{
    // Agent mode wins over a selection, and a selection wins over the number of pages.
    EXPECT_EQ(composerPlaceholder(true, true, 3), "Tell the agent what to do");
    EXPECT_EQ(composerPlaceholder(false, true, 3), "Ask about the selection");
    EXPECT_EQ(composerPlaceholder(false, false, 0), "Ask anything");
    EXPECT_EQ(composerPlaceholder(false, false, 1), "Ask about this page \u00b7 @ adds a tab");
    EXPECT_EQ(composerPlaceholder(false, false, 2), "Ask about these tabs \u00b7 @ adds a tab");
}

TEST(PanelLinks, WhatALinkDoes)
{
    struct Case {
        std::string url;
        PanelLinkAction action;
    };
    // The citation's number falls back to 1 when it is missing or not a number, and its quote is
    // percent-decoded. The scheme is compared with its case, so HTTPS in capitals is discarded.
    const std::vector<Case> cases = {
        {"vimek-cite://3?q=a%20b", CitationLink{3, "a b"}},
        {"vimek-cite://?x=1", CitationLink{1, ""}},
        {"vimek-cite://word", CitationLink{1, ""}},
        {"https://example.test/a?b=1", OpenInNewTab{"https://example.test/a?b=1"}},
        {"http://example.test/", OpenInNewTab{"http://example.test/"}},
        {"mailto:someone@example.test", DiscardLink{}},
        {"file:///etc/passwd", DiscardLink{}},
        {"javascript:alert(1)", DiscardLink{}},
        {"HTTPS://example.test/", DiscardLink{}},
        {"no scheme", DiscardLink{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(panelLinkAction(c.url), c.action) << c.url;
}

TEST(PanelLinks, ConversationText)
{
    // The empty note still takes its place between two blank-line separators, which is why four
    // line breaks stand before the last note. Notes carry no speaker's name.
    std::vector<AIItem> items = {AIItem::make(AIItem::Kind::User, "Why?"), AIItem::make(AIItem::Kind::Assistant, "Because."),
        AIItem::make(AIItem::Kind::Note, ""), AIItem::make(AIItem::Kind::Note, "Stopped.")};
    EXPECT_EQ(conversationText(items), "You: Why?\n\nVimek: Because.\n\n\n\nStopped.");
}

} // namespace
