// What the objects of a container (a page or a dialog definition) reach of the running player,
// always through their container: the window that shows the container, and the player behind it.
// The page view is the host of the current page, the canvas of an open dialog the host of the
// definition it shows; the document is the one player of a run. A container without a host is not
// shown: its objects draw nothing, run no events and leave every window alone.
#pragma once

#ifdef _WIN32
#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"

class CActiveXWindowIDMgr;
class CEventPrefix;
class CKoDLLPluginManager;
class CKoPlgObject;
class CKivoraBaseObject;
class CKivoraMenuPage;
class CKivoraProjectInfo;
class CToolTipCtrl;
class CUniqueWindowIDMgr;
class CWnd;

class CObjectPlayer {
public:
    virtual const CKivoraProjectInfo& GetProjectInfo() const = 0;
    // A project-relative path made absolute when that exists; otherwise the path unchanged.
    virtual CString ResolveRelativePath(const CString& strPath) const = 0;
    // The program's folder, against which project files are found.
    virtual const CString& GetSourceFolder() const = 0;
    // The folder of the project's plug-ins: the source folder, the project folder name, "\Plugins".
    virtual const CString& GetPlugInsFolder() const = 0;
    // Runs an event of the container (pObject null) or of one of its objects on the player's event
    // road; nothing runs when it has no script for the event.
    virtual void RunEvent(const CKivoraMenuPage& container, const CKivoraBaseObject* pObject, const char* pszEvent,
                          const CEventPrefix& prefix) = 0;
    // Plays the sound file once on audio channel 0 (loaded without looping).
    virtual void PlayObjectSound(const CString& strPath) = 0;
    // The pool of control IDs of the object kind; null for a kind without one.
    virtual CUniqueWindowIDMgr* GetControlIDPool(int nKind) = 0;
    // The pool of the hosted controls whose events find their object by control ID (QuickTime).
    virtual CActiveXWindowIDMgr* GetActiveXPool() = 0;
    // Moves the focus on (or back) in the current page's automatic tab order.
    virtual void DoAutoTab(bool bForward) = 0;
    // The version of the rich edit library (4, 2 or 1; 0 for none), loaded on the first call.
    virtual int GetRichEditVersion() const = 0;
    // Announces the object whose ActiveX control is created next, so that the control gets the
    // site the player's site manager chooses for the object's kind.
    virtual void PrepareCustomSite(CKivoraBaseObject* pObject) = 0;
    // The object plug-in libraries of the run; null when the player loads none.
    virtual CKoDLLPluginManager* GetPluginManager() = 0;
    // Hands the interpreter state to a plug-in object; the interpreter's stack is afterwards as it
    // was before, whatever the plug-in left on it.
    virtual void HandScriptStateTo(CKoPlgObject& object) = 0;

protected:
    ~CObjectPlayer() = default;
};

class CObjectHost {
public:
    virtual CObjectPlayer& GetPlayer() = 0;
    // The window that holds the objects' control windows and paints the windowless ones.
    virtual CWnd* GetHostWnd() = 0;
    // The window the focus goes to when no object takes it: the main window for a page, the
    // canvas for a dialog.
    virtual CWnd* GetFocusWnd() = 0;
    // The offset the stored rectangles include: non-zero only for a page centred in a larger window.
    virtual CPoint GetPageOffset() const = 0;
    // The size the objects' anchors and a page's stretched background lay out against.
    virtual CSize GetPageSize() const = 0;
    // The control that shows the objects' tool tips; null while there is none.
    virtual CToolTipCtrl* GetToolTip() const = 0;
    // Object updates draw nothing while this is off (scripts switch it for a page or a dialog).
    virtual bool IsRedrawEnabled() const = 0;
    // While a paint of the whole window follows at once, an object whose look changed only marks
    // its rectangle to be painted instead of painting it now.
    virtual bool AreRepaintsHeld() const { return false; }
    // The object that has borrowed the mouse (a paragraph tracking its scroll bar) and its mode.
    virtual void SetCaptureObject(CKivoraBaseObject* pObject, int nMode) = 0;
    virtual void ReleaseCaptureObject() = 0;
    virtual CKivoraBaseObject* GetCaptureObject() const = 0;
    virtual int GetCaptureMode() const = 0;
    // Forgets the object, which leaves the container: a capture it holds ends and no pending mouse
    // input refers to it any more.
    virtual void ForgetObject(CKivoraBaseObject* pObject) = 0;

protected:
    ~CObjectHost() = default;
};
#endif
