/*
 * Builds the composer's hint, footers and receiver name from the configuration and a few counts.
 * The ask footer turns character counts into a token estimate and hands it to the token label,
 * which the agent estimate also calls, with fixed figures, and then rewords. Whether the base URL
 * points to this computer decides both the receiver's name and whether a price is looked up.
 */
#include "ai/panel/ComposerText.h"

#include "ai/AIProvider.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>

namespace vimek {

namespace {

bool isLocal(const AIConfig& config)
{
    // An address that does not parse counts as remote, so the label goes by the model's price.
    GUri* uri = g_uri_parse(config.baseURL.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri)
        return false;
    // The host string belongs to the GUri, so it is copied before the unref.
    std::string host = g_uri_get_host(uri) ? g_uri_get_host(uri) : "";
    g_uri_unref(uri);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    return isLocalHost(host);
}

} // namespace

std::string composerPlaceholder(bool agentMode, bool hasQuote, std::size_t includedTabs)
{
    if (agentMode)
        return "Tell the agent what to do";
    if (hasQuote)
        return "Ask about the selection";
    if (includedTabs == 0)
        return "Ask anything";
    return std::string("Ask about ") + (includedTabs == 1 ? "this page" : "these tabs") + " \u00b7 @ adds a tab";
}

std::string tokenLabel(const AIConfig& config, long inputTokens, long outputTokens)
{
    const std::string count = inputTokens < 1000 ? std::to_string(inputTokens) : std::to_string(inputTokens / 1000) + "k";
    if (isLocal(config))
        return "\u2248 " + count + " tokens \u00b7 free";
    const auto prices = modelPrices().find(config.model);
    if (prices == modelPrices().end())
        return "\u2248 " + count + " tokens";
    // Prices are per million tokens: 30000 in at 3 and 3000 out at 15 would make 90000 + 45000, or
    // 0.135 dollars.
    const double cost
        = (static_cast<double>(inputTokens) * prices->second.input + static_cast<double>(outputTokens) * prices->second.output)
        / 1000000.0;
    if (cost < 0.01)
        return "\u2248 " + count + " tokens \u00b7 under 1\u00a2";
    char money[64];
    std::snprintf(money, sizeof money, "about $%.2f", cost);
    return "\u2248 " + count + " tokens \u00b7 " + money;
}

std::string agentRunEstimate(const AIConfig& config)
{
    auto label = tokenLabel(config, 30000, 3000);
    if (label.starts_with("\u2248 "))
        label = "~" + label.substr(std::string_view("\u2248 ").size());
    if (const auto at = label.find("tokens"); at != std::string::npos)
        label.replace(at, 6, "tokens a run");
    return label;
}

std::string receiverName(const AIConfig& config)
{
    if (isLocal(config))
        return "the model on this computer";
    if (const auto* provider = AIProvider::find(config.provider))
        return provider->name;
    return "your provider";
}

std::string askFooter(const AIConfig& config, std::size_t includedTabs, std::size_t inputCharacters,
    std::size_t quoteCharacters)
{
    const std::size_t n = includedTabs;
    // Pages share 60000 characters, with at most 15000 for one: four pages count 15000 each, six
    // count 10000. The max keeps zero tabs from dividing by zero.
    const std::size_t perPage = n > 60000 ? 0 : std::min<std::size_t>(15000, 60000 / std::max<std::size_t>(n, 1));
    const std::size_t characters = inputCharacters + quoteCharacters + n * perPage;
    // Four characters count as one token: one page and 100 typed characters give 15100 / 4 = 3775,
    // shown as 3k.
    const long inputTokens = std::max<long>(1, static_cast<long>(characters / 4));
    std::string pages;
    if (n == 1)
        pages = " and this page";
    else if (n > 1)
        pages = " and " + std::to_string(n) + " pages";
    return "Sends your question" + pages + " to " + receiverName(config) + " \u00b7 " + tokenLabel(config, inputTokens, 800);
}

} // namespace vimek
