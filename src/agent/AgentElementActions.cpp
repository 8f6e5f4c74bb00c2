// The tools that act on one element of the page, and the cards they ask first. Passwords,
// codes and card numbers are never typed.
#include "agent/AgentDecisions.h"
#include "agent/AgentRun.h"
#include "model/Browser.h"
#include "tab/Tab.h"
#include "platform/TextCut.h"

#include <glib.h>

namespace vimek {

namespace {

// A missing value, or one that is not a number, counts as 0.
double numberArgument(const json::Json& args, const char* key)
{
    auto it = args.find(key);
    return it != args.end() && it->is_number() ? it->get<double>() : 0;
}

// These go through blockStep into the tool's outcome, so they speak to the model about the user.
constexpr const char* clickRefused = "The user didn't allow that click. Use ask_user to ask how to continue.";
constexpr const char* leaveRefused = "The user didn't allow opening that site.";
constexpr const char* notAllowed = "The user didn't allow that.";

} // namespace

// Last stop of typing, choosing, key presses and clicks by ref, after their own cards. Clicks at a
// point run a script instead and don't come through here. A call without a ref skips the question
// about an earlier time-out.
void AgentRun::sendAction(const std::string& name, Call call)
{
    // The callbacks hold self, so the run stays alive while the page or the user takes time to
    // answer.
    auto self = shared_from_this();
    auto send = [self, name](Call c) {
        self->callTool(name, c.rest, [done = c.done](ToolOutcome o) {
            if (o.content.empty())
                o.content = "Done.";
            done(std::move(o));
        });
    };
    // An action on this element timed out before: it may have happened, so the user
    // decides whether it goes again.
    if (!call.ref.empty() && m_timedOutRefs.contains(call.ref)) {
        AgentApproval a;
        a.title = "Try that again?";
        a.site = call.site;
        a.detail = "The page didn't answer last time, so the step may already have happened.";
        approve(std::move(a), [self, send, call](bool allowed) {
            if (!allowed)
                return call.done(ToolOutcome::text(self->blockStep(notAllowed)));
            // Forgotten only after a yes: a refusal leaves the ref in the set, so the next action
            // on it asks again.
            self->m_timedOutRefs.erase(call.ref);
            send(call);
        });
        return;
    }
    send(std::move(call));
}

// Finds the element first, since the step's label and the decision both depend on it, then hands
// over to clickDecided. x and y stay 0 for a click by ref.
void AgentRun::clickTool(bool atPoint, Call call)
{
    double x = 0;
    double y = 0;
    std::string ref = call.ref;
    if (atPoint) {
        Tab* t = tab();
        Page* page = t ? t->page() : nullptr;
        auto* w = window();
        // The screenshot must show this tab at this address: after a change of tab or page
        // its points mean nothing.
        const bool usable = page && page->isOnScreen() && m_shot && m_shot->width > 0 && m_shot->tab == t->id()
            && m_shot->url == t->record().url && w && w->activeTab() == t;
        if (!usable)
            return call.done(ToolOutcome::text("click_at needs the tab on screen and a screenshot first. It's working in the "
                                  "background: use snapshot and click by ref."));
        // Turns screenshot pixels into page coordinates. With a view 1600 wide, a screenshot 800
        // wide and zoom 1.25 the factor is 2 / 1.25 = 1.6, so x 100 becomes 160. The check above
        // has ruled out a width of 0.
        const double factor = (page->viewWidth() / m_shot->width) / page->zoom();
        x = numberArgument(call.rest, "x") * factor;
        y = numberArgument(call.rest, "y") * factor;
        // A point has no ref, so "@" stands for it; clickDecided passes the same mark to
        // formFields.
        ref = "@";
    }
    auto self = shared_from_this();
    // A click by ref is boxed before it happens; a point is not.
    const auto mark = atPoint ? TargetMark::None : TargetMark::Element;
    target(ref, x, y, mark, [self, atPoint, ref, x, y, call](std::optional<AgentTarget> target) mutable {
        // A ref that finds nothing ends the call. A point goes on without a target, and
        // decideClick then asks the user.
        if (!atPoint && !target)
            return call.done(
                ToolOutcome::text("No element " + ref + ". Take a fresh snapshot; refs change when the page does."));
        const std::string label = target && !target->label.empty() ? target->label
            : atPoint                                               ? std::string("a point on the page")
                                                                    : ref;
        // Added before the decision, so a click the user goes on to refuse has its step too.
        self->addStep("cursorarrow.click", "Click \u201c" + label + "\u201d", call.why);
        if (atPoint)
            return self->clickDecided(true, label, target, x, y, std::move(call));
        self->highlightElement(target, [self, label, target, call] { self->clickDecided(false, label, target, 0, 0, call); });
    });
}

// Runs up to three stages, each started by the one before: the card about the click, the card
// about leaving the site, then the click itself. A "Pay" link from a.test to b.test can show both
// cards; a refusal at either ends the call with its own message.
void AgentRun::clickDecided(bool atPoint, std::string label, std::optional<AgentTarget> target, double x, double y, Call call)
{
    auto self = shared_from_this();
    const auto decision = decideClick(label, target, call.site, atPoint);
    auto act = [self, atPoint, x, y](Call c) {
        if (!atPoint)
            return self->sendAction("click", std::move(c));
        // The tab is looked up again because the cards and the form lookup take time, in which it
        // may close or the run may stop.
        Tab* t = self->tab();
        if (!t || !t->page() || !self->isActive())
            return c.done(ToolOutcome::text("The run was stopped."));
        self->runScript("clickAt", {{"px", x}, {"py", y}}, [self, done = c.done](std::optional<json::Json>) {
            // The outcome waits for the pause, so the model's next step doesn't follow straight on
            // the click.
            self->after(pointClickPause, [done] { done(ToolOutcome::text("Clicked at that point.")); });
        });
    };
    auto followLink = [self, act, target](Call c) {
        // Repeats the site test of decideClick, because a click that was just approved arrives
        // here without askLink being looked at.
        if (!target || target->linkHost.empty() || agentSiteKey(target->linkHost) == agentSiteKey(c.site))
            return act(std::move(c));
        self->approve(linkApproval(c.site, target->linkHost), [self, act, c](bool allowed) {
            if (!allowed)
                return c.done(ToolOutcome::text(self->blockStep(leaveRefused)));
            act(c);
        });
    };
    if (!decision.askClick) {
        if (decision.askLink)
            return followLink(std::move(call));
        return act(std::move(call));
    }
    auto askClick = [self, label, target, word = decision.word, followLink](Call c, FieldRows fields) {
        self->approve(clickApproval(label, target, c.site, fields, word), [self, followLink, c](bool allowed) {
            if (!allowed)
                return c.done(ToolOutcome::text(self->blockStep(clickRefused)));
            followLink(c);
        });
    };
    if (target && target->inForm) {
        const std::string ref = atPoint ? "@" : call.ref;
        // The form is read before the card is built, so the user sees the values the click would
        // send.
        formFields(ref, [askClick, call](FieldRows rows) { askClick(call, std::move(rows)); });
        return;
    }
    askClick(std::move(call), {});
}

void AgentRun::typeTool(Call call)
{
    auto self = shared_from_this();
    target(call.ref, 0, 0, TargetMark::Field, [self, call](std::optional<AgentTarget> target) {
        // Tested before the text is read from the call, so a refused secret appears in neither a
        // step nor a card.
        if (target && (target->secret || target->type == "password")) {
            self->addStep("lock", "Leave the password to you", call.why);
            return call.done(ToolOutcome::text(self->blockStep("Refused: passwords, codes and card numbers are never typed by AI. "
                                                  "Use ask_user so the person fills it in.")));
        }
        const std::string typed = textArgument(call.rest, "text");
        std::string shown = firstCharacters(typed, 40);
        // Both sizes are in bytes, so the cut text is smaller exactly when something was cut off.
        if (shown.size() < typed.size())
            shown += "\u2026";
        self->addStep("keyboard",
            "Type \u201c" + shown + "\u201d into "
                + (target && !target->label.empty() ? "\u201c" + target->label + "\u201d" : std::string("a field")),
            call.why);
        self->highlightElement(target, [self, call, target, typed] {
            auto submit = call.rest.find("submit");
            // Only a JSON true submits; the string "true" or the number 1 does not.
            const bool submits = submit != call.rest.end() && submit->is_boolean() && submit->get<bool>();
            if (!submits && !(target && target->sensitive))
                return self->sendAction("type", call);
            self->formFields(call.ref, [self, call, target, typed, submits](FieldRows rows) {
                AgentApproval a;
                a.title = submits ? "Type and submit?" : "Type into a sign-in or payment form?";
                a.site = call.site;
                a.detail = "This sends:";
                // Typing comes after the approval, so the form's own rows don't hold the new text
                // yet.
                a.fields = rowsWithTypedText(std::move(rows), target, typed);
                self->approve(std::move(a), [self, call](bool allowed) {
                    if (!allowed)
                        return call.done(ToolOutcome::text(self->blockStep("The user didn't allow submitting. Ask them how to continue.")));
                    self->sendAction("type", call);
                });
            });
        });
    });
}

void AgentRun::selectTool(Call call)
{
    auto self = shared_from_this();
    target(call.ref, 0, 0, TargetMark::Element, [self, call](std::optional<AgentTarget> target) {
        const std::string option = textArgument(call.rest, "option");
        self->addStep("filemenu.and.selection",
            "Choose \u201c" + option + "\u201d"
                + (target && !target->label.empty() ? " in \u201c" + target->label + "\u201d" : std::string()),
            call.why);
        self->highlightElement(target, [self, call, target, option] {
            // Outside sign-in and payment forms a choice is made without asking.
            if (!(target && target->sensitive))
                return self->sendAction("select_option", call);
            AgentApproval a;
            a.title = "Choose \u201c" + option + "\u201d?";
            a.site = call.site;
            a.detail = "It's in a sign-in or payment form.";
            self->approve(std::move(a), [self, call](bool allowed) {
                if (!allowed)
                    return call.done(ToolOutcome::text(self->blockStep(notAllowed)));
                self->sendAction("select_option", call);
            });
        });
    });
}

void AgentRun::pressKeyTool(Call call)
{
    const std::string key = textArgument(call.rest, "key");
    addStep("keyboard", "Press " + key, call.why);
    // Other keys, such as Tab or the arrows, go out without a lookup or a card.
    if (!isActivatingKey(key))
        return sendAction("press_key", std::move(call));
    auto self = shared_from_this();
    // A key press goes to whatever has the focus, so the lookup uses an empty ref.
    target("", 0, 0, TargetMark::None, [self, call, key](std::optional<AgentTarget> target) {
        auto ask = [self, call](AgentApproval a) {
            self->approve(std::move(a), [self, call](bool allowed) {
                if (!allowed)
                    return call.done(ToolOutcome::text(self->blockStep(notAllowed)));
                self->sendAction("press_key", call);
            });
        };
        if (!target)
            return self->sendAction("press_key", call);
        // The order matters: a field inside a form is editable too, and asking about the form
        // first lets the card list everything Enter may submit.
        if (isEnterKey(key) && target->inForm) {
            return self->formFields("", [call, key, ask](FieldRows rows) {
                AgentApproval a;
                a.title = "Press " + key + "? It can submit the form.";
                a.site = call.site;
                // rows is tested here because the next line moves it away.
                a.detail = rows.empty() ? "" : "This sends:";
                a.fields = std::move(rows);
                ask(std::move(a));
            });
        }
        if (isEnterKey(key) && target->editable) {
            AgentApproval a;
            a.title = "Press " + key + "? It can send what's in the field.";
            a.site = call.site;
            return ask(std::move(a));
        }
        // Enter or Space on a focused button or link works as a click on it: the same
        // decision applies.
        const std::string label = target->label.empty() ? std::string("the focused element") : target->label;
        // atPoint only counts when there is no target, and here there is one.
        const auto decision = decideClick(label, target, call.site, false);
        if (decision.askClick) {
            // Only the title changes; the grantKey stays that of a click on the same element.
            auto a = clickApproval(label, target, call.site, {}, decision.word);
            a.title = "Press " + key + " on \u201c" + label + "\u201d?";
            return ask(std::move(a));
        }
        if (decision.askLink)
            return ask(linkApproval(call.site, target->linkHost));
        self->sendAction("press_key", call);
    });
}

} // namespace vimek
