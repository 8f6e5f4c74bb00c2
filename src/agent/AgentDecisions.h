#pragma once

#include "agent/AgentTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimek {

// The decisions behind the agent's element actions, as plain functions of the page's facts.

// A host's site key: lower case, one leading "www." removed.
std::string agentSiteKey(std::string_view host);

// What a click needs before it happens: a card about the click, then one about following a
// link to another site; neither means act at once.
struct ClickDecision {
    bool askClick = false;
    bool askLink = false;
    std::optional<std::string> word; // the consequential word the label holds
};
// `atPoint`: a click at a screenshot point, which asks when the facts are missing.
ClickDecision decideClick(const std::string& label, const std::optional<AgentTarget>& target, const std::string& site,
    bool atPoint);
AgentApproval clickApproval(const std::string& label, const std::optional<AgentTarget>& target, const std::string& site,
    const FieldRows& fields, const std::optional<std::string>& word);
AgentApproval linkApproval(const std::string& site, const std::string& linkHost);

// The form's rows with the field about to be typed into showing the new text.
FieldRows rowsWithTypedText(FieldRows rows, const std::optional<AgentTarget>& target, const std::string& text);

// The keys that may submit, send or press what has the focus.
bool isActivatingKey(std::string_view key);
bool isEnterKey(std::string_view key);

// "1. first", "2. second", ...
std::vector<std::string> numberedSteps(const std::vector<std::string>& steps);
// Each trimmed of spaces and tabs at both ends; empty ones dropped.
std::vector<std::string> planSteps(const json::Json& value);

// A page-supplied text put into the model's first message as quoted data: on one line,
// without quotation marks or brackets that could pass for our own, at most `limit`
// characters.
std::string neutralisedTitle(std::string_view title, std::size_t limit = 120);

// The first message's line about the run's tab.
std::string agentTabNote(const std::string& title, const std::string& url);

// The text of a loosely typed argument: the value when it is a string, else empty.
std::string textArgument(const json::Json& arguments, const std::string& key);

} // namespace vimek
