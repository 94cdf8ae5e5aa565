/*
 * Holds a PDF object's settings and passes them to its hosted viewer control as dispatch calls.
 * Each setter first stores a changed value and then, when asked, applies it through WithControl.
 * WithControl returns 0 on success, kStatusPDFNoControl without a live control, and
 * kStatusControlCallFailed when the call fails. ApplyAllToControl sends every stored setting to a
 * control, loading the file first and setting the view last. SetView and SetViewOffset only store
 * their value; ApplyView sends it.
 */
#include "objects/PDFObject.h"

#include <chrono>
#include <iterator>
#include <thread>

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraPDFObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

// The PDF object has no default events.
CKivoraPDFObject::CKivoraPDFObject()
    : CKivoraBaseObject(kKindPDF, nullptr, 0)
{
    // The default size is 400x300, and the layout rectangle starts equal to it.
    m_rect = CRect(0, 0, 400, 300);
    m_LayoutRect = m_rect;
}

#ifndef _WIN32
CKivoraPDFObject::~CKivoraPDFObject() = default;
#endif

// Base fields come first, then the version mark, then the PDF fields; the order of these calls is
// the order of the record's fields.
void CKivoraPDFObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Text("File", m_strFile);
    visitor.Bool("ShowScrollbars", m_bShowScrollbars);
    visitor.Bool("ShowToolbar", m_bShowToolbar);
    visitor.Bool("ShowBorder", m_bShowBorder);
    visitor.Text("Layout", m_strLayout);
    visitor.Text("Page", m_strPage);
    visitor.Text("View", m_strView);
    visitor.Int("ViewOffset", m_nViewOffset);
}

CHostedControl* CKivoraPDFObject::GetLiveControl() const
{
    // A control that exists but is not live counts as none, so the callers report
    // kStatusPDFNoControl.
    return m_pControl != nullptr && m_pControl->IsLive() ? m_pControl : nullptr;
}

template <class Call>
int CKivoraPDFObject::WithControl(Call call)
{
    CHostedControl* pControl = GetLiveControl();
    if (pControl == nullptr)
        return kStatusPDFNoControl;
    return call(*pControl) ? 0 : kStatusControlCallFailed;
}

// A failed load call returns false. When the call succeeds but reports false, the method waits 10
// ms and sets the source property instead, and returns the result of that put.
bool CKivoraPDFObject::LoadIntoControl(CHostedControl& control, const CString& strPath)
{
    CDispatchValue loaded;
    if (!control.Invoke(kPdfLoadFile, DispatchKind::Method, {CDispatchValue::Text(strPath)}, &loaded))
        return false;
    if (loaded.AsBool())
        return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return control.Invoke(kPdfSrc, DispatchKind::Put, {CDispatchValue::Text(strPath)});
}

int CKivoraPDFObject::SetFile(const CString& strPath, bool bApply)
{
    // The same path returns 0 without reloading. A new path is stored before it is applied, so it
    // stays stored even when the load fails, and a later ApplyAllToControl uses it.
    if (strPath == m_strFile)
        return 0;
    m_strFile = strPath;
    if (!bApply)
        return 0;
    return WithControl([&](CHostedControl& control) { return LoadIntoControl(control, strPath); });
}

namespace {

// Stores a changed value and, when asked, hands it to the control as one argument.
template <class T, class Apply>
int StoreAndApply(T& field, const T& value, bool bApply, Apply apply)
{
    // An unchanged value returns 0 and makes no call; with bApply false the value is only stored.
    if (field == value)
        return 0;
    field = value;
    return bApply ? apply() : 0;
}

}  // namespace

int CKivoraPDFObject::SetShowScrollbars(bool bShow, bool bApply)
{
    return StoreAndApply(m_bShowScrollbars, bShow, bApply, [&] {
        return WithControl([&](CHostedControl& c) {
            return c.Invoke(kPdfSetShowScrollbars, DispatchKind::Method, {CDispatchValue::Bool(bShow)});
        });
    });
}

int CKivoraPDFObject::SetShowToolbar(bool bShow, bool bApply)
{
    return StoreAndApply(m_bShowToolbar, bShow, bApply, [&] {
        return WithControl([&](CHostedControl& c) {
            return c.Invoke(kPdfSetShowToolbar, DispatchKind::Method, {CDispatchValue::Bool(bShow)});
        });
    });
}

int CKivoraPDFObject::SetShowBorder(bool bShow, bool bApply)
{
    return StoreAndApply(m_bShowBorder, bShow, bApply, [&] {
        // The border cannot be changed on a live control, so the control is dropped instead.
        // Without a live control the new value still stays stored, but kStatusPDFNoControl is
        // returned.
        if (GetLiveControl() == nullptr)
            return kStatusPDFNoControl;
#ifdef _WIN32
        ReleaseWindow();  // the next paint makes the control with the new frame
#else
        m_pControl = nullptr;
#endif
        return 0;
    });
}

int CKivoraPDFObject::SetLayout(const CString& strLayout, bool bApply)
{
    return StoreAndApply(m_strLayout, strLayout, bApply, [&] {
        return WithControl([&](CHostedControl& c) {
            return c.Invoke(kPdfSetLayoutMode, DispatchKind::Method, {CDispatchValue::Text(strLayout)});
        });
    });
}

int CKivoraPDFObject::SetPageMode(const CString& strMode, bool bApply)
{
    return StoreAndApply(m_strPage, strMode, bApply, [&] {
        return WithControl([&](CHostedControl& c) {
            return c.Invoke(kPdfSetPageMode, DispatchKind::Method, {CDispatchValue::Text(strMode)});
        });
    });
}

bool CKivoraPDFObject::SetView(const CString& strView)
{
    // True only when the view changed, which tells the caller that ApplyView is needed.
    if (strView == m_strView)
        return false;
    m_strView = strView;
    return true;
}

bool CKivoraPDFObject::SetViewOffset(int nOffset)
{
    if (nOffset == m_nViewOffset)
        return false;
    m_nViewOffset = nOffset;
    return true;
}

bool CKivoraPDFObject::ApplyViewTo(CHostedControl& control)
{
    // Only this exact word zooms; every other text, other letter cases included, is a view.
    if (m_strView == "ActualSize")
        return control.Invoke(kPdfSetZoom, DispatchKind::Method, {CDispatchValue::Float(100)});
    // Any other text goes with m_nViewOffset as the scroll position.
    return control.Invoke(kPdfSetViewScroll, DispatchKind::Method,
                          {CDispatchValue::Text(m_strView), CDispatchValue::Float(m_nViewOffset)});
}

int CKivoraPDFObject::ApplyView()
{
    return WithControl([&](CHostedControl& c) { return ApplyViewTo(c); });
}

bool CKivoraPDFObject::ApplyAllToControl(CHostedControl& control, const CString& strPath)
{
    // The && chain stops at the first failing call, so the settings after it are not sent; the
    // file loads before everything else.
    return LoadIntoControl(control, strPath) &&
           control.Invoke(kPdfSetShowScrollbars, DispatchKind::Method, {CDispatchValue::Bool(m_bShowScrollbars)}) &&
           control.Invoke(kPdfSetShowToolbar, DispatchKind::Method, {CDispatchValue::Bool(m_bShowToolbar)}) &&
           control.Invoke(kPdfSetLayoutMode, DispatchKind::Method, {CDispatchValue::Text(m_strLayout)}) &&
           control.Invoke(kPdfSetPageMode, DispatchKind::Method, {CDispatchValue::Text(m_strPage)}) &&
           ApplyViewTo(control);
}

int CKivoraPDFObject::SetZoomScroll(int nPercent, int nLeft, int nTop)
{
    return WithControl([&](CHostedControl& c) {
        return c.Invoke(kPdfSetZoomScroll, DispatchKind::Method,
                        {CDispatchValue::Float(nPercent), CDispatchValue::Float(nLeft), CDispatchValue::Float(nTop)});
    });
}

int CKivoraPDFObject::Navigate(int nType)
{
    // The index picks the call: 0 first page, 1 last page, 2 next, 3 previous, 4 forward in the
    // history, 5 back in the history.
    static constexpr long kCalls[] = {kPdfGotoFirstPage,    kPdfGotoLastPage,   kPdfGotoNextPage,
                                      kPdfGotoPreviousPage, kPdfGoForwardStack, kPdfGoBackwardStack};
    return WithControl([&](CHostedControl& c) {
        // With a live control, an out-of-range type makes no call and returns 0; without one, the
        // no-control status is returned.
        if (nType < 0 || nType >= static_cast<int>(std::size(kCalls)))
            return true;
        return c.Invoke(kCalls[nType], DispatchKind::Method, {});
    });
}

int CKivoraPDFObject::GoToPage(int nPage)
{
    return WithControl([&](CHostedControl& c) {
        return c.Invoke(kPdfSetCurrentPage, DispatchKind::Method, {CDispatchValue::Int(nPage)});
    });
}

int CKivoraPDFObject::PrintWithDialog()
{
    return WithControl([&](CHostedControl& c) { return c.Invoke(kPdfPrintWithDialog, DispatchKind::Method, {}); });
}

int CKivoraPDFObject::Print(int nFrom, int nTo, bool bShrink)
{
    return WithControl([&](CHostedControl& c) {
        // A last page of -1 prints every page and ignores nFrom; bShrink is passed to both print
        // calls.
        if (nTo == -1)
            return c.Invoke(kPdfPrintAllFit, DispatchKind::Method, {CDispatchValue::Bool(bShrink)});
        return c.Invoke(kPdfPrintPagesFit, DispatchKind::Method,
                        {CDispatchValue::Int(nFrom), CDispatchValue::Int(nTo), CDispatchValue::Bool(bShrink)});
    });
}

int CKivoraPDFObject::SetNamedDest(const CString& strName)
{
    return WithControl([&](CHostedControl& c) {
        return c.Invoke(kPdfSetNamedDest, DispatchKind::Method, {CDispatchValue::Text(strName)});
    });
}
