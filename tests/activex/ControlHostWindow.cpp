/*
 * Implements the recording host. The constructor creates a visible 640 by 480 overlapping window.
 * Each control event becomes a RecordedEvent with its arguments turned into text. The optional
 * onEvent callback runs only after the event is stored.
 */
#include "tests/activex/ControlHostWindow.h"

namespace {

std::string VariantText(const VARIANT& v)
{
    VARIANT text;
    ::VariantInit(&text);
    // A value that cannot become text is recorded as its type number in angle brackets, so a
    // failed conversion still leaves one entry per argument.
    if (FAILED(::VariantChangeType(&text, const_cast<VARIANT*>(&v), VARIANT_ALPHABOOL, VT_BSTR)))
        return "<" + std::to_string(v.vt) + ">";
    char sz[1024] = {};
    ::WideCharToMultiByte(CP_ACP, 0, text.bstrVal, -1, sz, sizeof sz - 1, nullptr, nullptr);
    ::VariantClear(&text);
    return sz;
}

}  // namespace

CControlHostWindow::CControlHostWindow()
{
    CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW)), "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
             0, 0, 640, 480, nullptr, nullptr);
}

CControlHostWindow::~CControlHostWindow()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CControlHostWindow::OnControlEvent(UINT nControlID, DISPID dispid, DISPPARAMS* pParams)
{
    RecordedEvent event{nControlID, dispid, {}};
    // DISPPARAMS holds arguments last-first, so counting down from cArgs gives call order: with
    // two arguments, rgvarg[1] is pushed first.
    for (UINT i = pParams->cArgs; i > 0; --i)
        event.args.push_back(VariantText(pParams->rgvarg[i - 1]));
    events.push_back(event);
    if (onEvent)
        onEvent();
}

void PumpFor(DWORD nMs)
{
    PumpUntil([] { return false; }, nMs);
}
