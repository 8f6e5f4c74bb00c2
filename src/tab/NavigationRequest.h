#pragma once

// The plain facts of one navigation, as the engine adapter reports them to the tab's
// navigation policy. Nothing here refers to the engine, so the policy can be tested with
// recorded inputs.

#include <optional>
#include <string>

namespace vimek {

enum class NavigationType { LinkActivated, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// Which frame a navigation action is for. The engine does not say whether an action is for
// the main frame or a subframe; it is only known for navigations the browser started itself
// (the adapter marks those), for links that open a new window, and for link clicks that the
// main frame's page script reported (the policy matches those).
enum class FrameTarget { MainFrame, NewWindow, Unknown };

// Keyboard modifiers held during a click, in the desktop's terms.
struct KeyModifiers {
    static constexpr unsigned Shift = 1u << 0;
    static constexpr unsigned Control = 1u << 1;
    static constexpr unsigned Alt = 1u << 2;
    static constexpr unsigned Super = 1u << 3;
};

struct NavigationRequest {
    std::string url;
    std::string method = "GET";
    NavigationType type = NavigationType::Other;
    unsigned modifiers = 0;
    // 1 left, 2 middle, 3 right; 0 for a click made by page script.
    int mouseButton = 0;
    bool userGesture = false;
    bool redirect = false;
    FrameTarget frame = FrameTarget::Unknown;
};

// The response to a navigation, when the engine knows which frame it is for.
struct NavigationResponse {
    std::string url;
    std::string method = "GET";
    bool mainFrame = false;
    // Whether the engine can show the response's MIME type itself.
    bool canShowMimeType = true;
    // The raw Content-Disposition header, when the response has one.
    std::optional<std::string> contentDisposition;
};

// A download a page started, as the engine announces it: the address asked for, and the
// address the response came from when the engine already has it (after any redirect).
struct DownloadStart {
    std::string url;
    std::optional<std::string> responseURL;
};

// What the engine is told to do with a navigation or a response.
enum class PolicyVerdict { Allow, Cancel, Download };

} // namespace vimek
