// The window's one-line transient message. A new toast replaces the current one at once;
// a pending hide is never cancelled, it only checks when it runs whether its own toast is
// still showing (plain toasts by text, toasts with a button by id).
#include "model/Browser.h"

#include <algorithm>

namespace vimek {

void Browser::showToast(const std::string& text)
{
    m_toast = text;
    m_toastAction.reset();
    m_toastChanged.emit();
    std::weak_ptr<Browser> weak = weak_from_this();
    std::erase_if(m_toastHides, [](const Timer& t) { return !t.pending(); });
    m_toastHides.push_back(time().after(toastDuration, [weak, text] {
        auto self = weak.lock();
        if (!self || !self->m_toast || *self->m_toast != text || self->m_toastAction)
            return;
        self->m_toast.reset();
        self->m_toastChanged.emit();
    }));
}

void Browser::showToastWithAction(const std::string& text, const std::string& title, std::function<void()> run)
{
    m_toast = text;
    ToastAction action;
    action.title = title;
    action.run = std::move(run);
    Uuid id = action.id;
    m_toastAction = std::move(action);
    m_toastChanged.emit();
    std::weak_ptr<Browser> weak = weak_from_this();
    std::erase_if(m_toastHides, [](const Timer& t) { return !t.pending(); });
    m_toastHides.push_back(time().after(toastWithActionDuration, [weak, id] {
        auto self = weak.lock();
        if (!self || !self->m_toastAction || self->m_toastAction->id != id)
            return;
        self->m_toast.reset();
        self->m_toastAction.reset();
        self->m_toastChanged.emit();
    }));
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
}

void Browser::dismissToast()
{
    if (!m_toast && !m_toastAction)
        return;
    m_toast.reset();
    m_toastAction.reset();
    m_toastChanged.emit();
}

} // namespace vimek
