// The window's one-line transient message. A new toast replaces the current one at once;
// a pending hide is never cancelled, it only checks when it runs whether its own toast is
// still showing (plain toasts by text, toasts with a button by id). Queued messages wait
// for a free moment instead and show one after another.
#include "model/Browser.h"

#include <algorithm>

namespace vimek {

void Browser::putUpToast(std::string text, std::optional<ToastAction> action, double seconds,
    std::function<void(Browser&)> hide)
{
    m_toast = std::move(text);
    m_toastAction = std::move(action);
    m_toastChanged.emit();
    std::weak_ptr<Browser> weak = weak_from_this();
    std::erase_if(m_toastHides, [](const Timer& t) { return !t.pending(); });
    m_toastHides.push_back(time().after(seconds, [weak, hide = std::move(hide)] {
        if (auto self = weak.lock())
            hide(*self);
    }));
}

void Browser::showToast(const std::string& text)
{
    // A queued message this replaces stays first in line and shows again afterwards.
    m_queuedShowing = 0;
    putUpToast(text, std::nullopt, toastDuration, [text](Browser& self) {
        if (self.m_queuedShowing || !self.m_toast || *self.m_toast != text || self.m_toastAction)
            return;
        self.m_toast.reset();
        self.m_toastChanged.emit();
        self.showNextQueuedToast();
    });
}

void Browser::showToastWithAction(const std::string& text, const std::string& title, std::function<void()> run)
{
    m_queuedShowing = 0;
    ToastAction action;
    action.title = title;
    action.run = std::move(run);
    Uuid id = action.id;
    putUpToast(text, std::move(action), toastWithActionDuration, [id](Browser& self) {
        if (!self.m_toastAction || self.m_toastAction->id != id)
            return;
        self.m_toast.reset();
        self.m_toastAction.reset();
        self.m_toastChanged.emit();
        self.showNextQueuedToast();
    });
}

void Browser::queueToast(const std::string& text)
{
    m_toastQueue.push_back(text);
    showNextQueuedToast();
}

void Browser::showNextQueuedToast()
{
    if (m_toast || m_toastQueue.empty())
        return;
    m_queuedShowing = ++m_queuedShowings;
    putUpToast(m_toastQueue.front(), std::nullopt, toastDuration, [showing = m_queuedShowing](Browser& self) {
        if (self.m_queuedShowing != showing)
            return;
        self.m_queuedShowing = 0;
        self.m_toastQueue.pop_front();
        self.m_toast.reset();
        self.m_toastChanged.emit();
        self.showNextQueuedToast();
    });
}

void Browser::pressToastButton()
{
    if (!m_toastAction)
        return;
    auto run = std::move(m_toastAction->run);
    m_toastAction.reset();
    m_toast.reset();
    m_toastChanged.emit();
    if (run)
        run();
    showNextQueuedToast();
}

void Browser::dismissToast()
{
    if (!m_toast && !m_toastAction)
        return;
    // A queued message the user put away has been seen.
    if (m_queuedShowing) {
        m_queuedShowing = 0;
        m_toastQueue.pop_front();
    }
    m_toast.reset();
    m_toastAction.reset();
    m_toastChanged.emit();
    showNextQueuedToast();
}

} // namespace vimek
