// The events of the ActiveX controls that objects host on the page view and on the dialog
// canvases. Both windows hand every control event to RouteControlEvent, which converts the
// arguments to plain values and routes by the control ID's range to the kind's entry point:
// Flash 3000-3199, Web 3200-3399, QuickTime 5600-5799; other IDs are dropped. Each kind's entry
// lives in its own file (core/FlashEventSink.cpp, core/WebEventSink.cpp,
// core/QuickTimeEventSink.cpp) and looks its object up afresh by control ID in the given
// container on every event, so that an event for an object deleted meanwhile finds nothing.
//
// Entry points run inside the control's event call and must not throw (RouteControlEvent catches
// and drops anything that does). What must not run inside it is posted to the host window (the
// QuickTime movie end is posted as WM_QTMOVIEEND and comes back to RouteQuickTimeMovieEnd).
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <vector>

#include "platform/classlib/text.h"

class CKivoraMenuPage;
class CObjectHost;
class CRuntimeDoc;

// One event argument as plain values.
class CControlEventArg {
public:
    enum Type { typeEmpty, typeInteger, typeReal, typeText, typeObject };

    CControlEventArg() = default;
    // Converts the value (a by-reference value is read through its reference).
    explicit CControlEventArg(const VARIANT& v);
    CControlEventArg(const CControlEventArg& other);
    CControlEventArg& operator=(const CControlEventArg& other);
    ~CControlEventArg();

    Type GetType() const { return m_nType; }
    // Integers and booleans (true is 1); a real is truncated; a text holding a number is read; 0 otherwise.
    long GetInt() const;
    // Texts in the ANSI code page; numbers as decimal text; empty otherwise.
    CString GetText() const;
    // An object argument (the QuickTime event object), held for the call; no reference added.
    IDispatch* GetObject() const { return m_pObject; }

private:
    Type m_nType = typeEmpty;
    long m_nValue = 0;
    double m_dValue = 0;
    CString m_strText;
    IDispatch* m_pObject = nullptr;
};

// The arguments in the event's natural order (first argument first).
class CControlEventArgs {
public:
    CControlEventArgs() = default;
    explicit CControlEventArgs(const DISPPARAMS* pParams);
    explicit CControlEventArgs(std::vector<CControlEventArg> args) : m_args(std::move(args)) {}

    int GetCount() const { return static_cast<int>(m_args.size()); }
    // An argument past the end reads as empty.
    const CControlEventArg& operator[](int nIndex) const;
    long GetInt(int nIndex) const { return (*this)[nIndex].GetInt(); }
    CString GetText(int nIndex) const { return (*this)[nIndex].GetText(); }

private:
    std::vector<CControlEventArg> m_args;
};

// Where an event arrived: the player, the window that hosts the control and the container it
// shows (the current page or the dialog's shown definition; null when none).
struct CControlEventContext {
    CRuntimeDoc& doc;
    CObjectHost& host;
    CKivoraMenuPage* pContainer;
};

// The view's and the canvas's sink: converts and routes one event; never throws.
void RouteControlEvent(const CControlEventContext& context, UINT nControlID, DISPID dispid,
                       const DISPPARAMS* pParams);
// The view's and the canvas's WM_QTMOVIEEND (wParam the control ID, lParam the event code).
void HandleQuickTimeMovieEnd(const CControlEventContext& context, WPARAM wParam, LPARAM lParam);

// The kinds' entry points (one file each).
void RouteFlashEvent(const CControlEventContext& context, UINT nControlID, DISPID dispid,
                     const CControlEventArgs& args);
void RouteWebEvent(const CControlEventContext& context, UINT nControlID, DISPID dispid,
                   const CControlEventArgs& args);
void RouteQuickTimeEvent(const CControlEventContext& context, UINT nControlID, DISPID dispid,
                         const CControlEventArgs& args);
void RouteQuickTimeMovieEnd(const CControlEventContext& context, UINT nControlID, long lCode);
