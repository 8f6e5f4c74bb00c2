// The QR sheet's code of the current page, for handing the page to a phone. It is not saved.
#include "model/Browser.h"

namespace vimek {

void Browser::showQRCode()
{
    Tab* current = activeTab();
    if (!current || current->record().url.empty())
        return;
    auto code = QRCode::encode(current->record().url);
    if (!code) {
        showToast("This address is too long for a QR code.");
        return;
    }
    m_qr = std::move(code);
    m_changedSignal.emit();
}

void Browser::dismissQRCode()
{
    if (!m_qr)
        return;
    m_qr.reset();
    m_changedSignal.emit();
}

} // namespace vimek
