#pragma once

#include "platform/Uuid.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

// The page a window offers to the user's other devices.
struct HandoffActivity {
    std::string url;
    std::string title;
    friend bool operator==(const HandoffActivity&, const HandoffActivity&) = default;
};

// One window as the publisher sees it. `id` is the window's own for its whole life, never
// the address of its model, which a later window may reuse.
struct HandoffWindow {
    Uuid id;
    bool isPrivate = false;
    // The current tab's address and title; none without a current tab or on a built-in page.
    std::optional<std::string> url;
    std::string title;
};

// What to do for one window: offer the activity, or withdraw what was offered (none).
struct HandoffChange {
    Uuid window;
    std::optional<HandoffActivity> activity;
    friend bool operator==(const HandoffChange&, const HandoffChange&) = default;
};

// The address each window last published ("" for nothing), by window id.
using HandoffPublished = std::map<Uuid, std::string>;

// Decides, for the windows in order, which activities change: a private window never
// offers one; a window whose address is unchanged since the last call is left alone; a web
// page (http or https) is offered while `enabled`, anything else (a file, a built-in page,
// no tab, the setting off) withdraws once. Records what it decided in `published`.
std::vector<HandoffChange> handoffActivities(
    const std::vector<HandoffWindow>& windows, bool enabled, HandoffPublished& published);

// Where activities go. Linux desktops have no counterpart of Handoff, so the one publisher
// the browser has does nothing; nothing runs it on a timer either.
class ActivityPublisher {
public:
    virtual ~ActivityPublisher() = default;
    virtual void publish(const HandoffChange& change) = 0;
};

class NoActivityPublisher final : public ActivityPublisher {
public:
    void publish(const HandoffChange&) override {}
};

} // namespace vimek
