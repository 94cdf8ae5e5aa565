// The base of every object that a page or a project dialog holds: what all kinds share, and the
// shared part of their records.
#pragma once

#include "objects/KoEvent.h"
#include "objects/ObjectGeometry.h"
#include "util/RecordVisitor.h"

// Object kind codes, stored in every object's record.
enum KivoraObjectKind : int {
    kKindButton = 0,
    kKindLabel = 1,
    kKindParagraph = 2,
    kKindImage = 3,
    kKindFlash = 4,
    kKindVideo = 5,
    kKindWeb = 6,
    kKindInput = 7,
    kKindHotspot = 8,
    kKindListBox = 9,
    kKindComboBox = 10,
    kKindProgress = 11,
    kKindTree = 12,
    kKindRadioButton = 13,
    kKindRichText = 14,
    kKindCheckBox = 15,
    kKindSlideShow = 16,
    kKindGrid = 17,
    kKindPDF = 18,
    kKindQuickTime = 19,
    kKindxButton = 20,
    kKindPlugin = 40,
};

// Visual states (DrawState) of the kinds that draw states.
enum KivoraDrawState : int {
    kStateNormal = 0,
    kStateHighlighted = 1,
    kStateDisabled = 2,
    kStateDown = 3,
    kStateDownHighlighted = 4,
    kStateDownDisabled = 5,
};

// The state after enabling or disabling: the down states stay down.
int EnabledDrawState(int nState);
int DisabledDrawState(int nState);

// The kind lists of the view's two painting passes, in their order.
struct KindList {
    const int* pKinds;
    int nCount;
    bool Contains(int nKind) const;
};
extern const KindList g_WindowlessKinds;  // 3, 1, 2, 0, 40, 8, 16
extern const KindList g_WindowedKinds;    // 5, 4, 6, 7, 9, 10, 11, 12, 13, 14, 15, 17, 19, 20, 18

class CKivoraMenuPage;
class CUniqueWindowIDMgr;
#ifdef _WIN32
#include "controls/ControlOwner.h"
class CWnd;
class CDC;
class CEventPrefix;
class CObjectHost;
class CToolTipCtrl;
#endif

class CKivoraBaseObject : public CKoRecord
#ifdef _WIN32
    , public CKoControlOwner  // the windowed kinds' controls fire the object's events
#endif
{
    DECLARE_DYNAMIC(CKivoraBaseObject)
public:
    ~CKivoraBaseObject() override;

    // The shared part: a kind's Exchange calls this first, then lists its own part, which opens
    // with its own version.
    void Exchange(CRecordVisitor& visitor) override;

    // The script of the first event whose name equals the name without regard to case; empty
    // when there is none.
    CString GetEventScript(const char* pszEventName) const;
    CKoEvent* FindEvent(const char* pszEventName) const;

    // Visible and enabled and the point inside the rectangle (right and bottom edges excluded);
    // the Button and Image kinds add an alpha test.
    bool IsHitAt(CPoint point) const;
    // True when the kind is in the list and the object moved since the last paint (which this
    // clears) or its rectangle meets the update rectangle.
    bool NeedsRepaint(const CRect& rectUpdate, const KindList& kinds);
    // The rectangle after the page was resized to the size: anchored edges keep their distance from
    // the page's right or bottom edge measured at the recorded layout; the others stay.
    CRect AnchoredRect(int nPageWidth, int nPageHeight) const;
    void SetLayoutPageSize(int nWidth, int nHeight) { m_LayoutPageSize = CSize(nWidth, nHeight); }
    // DrawState 0 when enabled, else 2.
    void ResetVisualState() { m_nDrawState = m_nEnabled ? kStateNormal : kStateDisabled; }

    // The page or dialog definition that holds the object (it sets itself when the object joins its
    // list); null for an object of no container.
    CKivoraMenuPage* GetContainer() const { return m_pContainer; }
    void SetContainer(CKivoraMenuPage* pContainer) { m_pContainer = pContainer; }

#ifdef _WIN32
    // The player's behaviour: the page view, the dialog canvas, the page change and the script
    // libraries drive every kind through these without knowing it. The mouse positions are client
    // coordinates of the container's host window. The base does nothing where a kind has nothing to
    // do. An object reaches the player only through its container's host (GetHost).
    virtual void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved);
    virtual void ReleaseWindow();
    // Records the host window's client size and the rectangle as the layout; false when the
    // container has no host window.
    virtual bool RememberLayout();
    virtual void OnMouseOver(int x, int y);
    virtual void OnMouseOut(int x, int y);
    virtual void OnLButtonDown(int x, int y);
    virtual void OnLButtonUp(int x, int y);
    virtual void OnRButtonDown(int x, int y);
    virtual void OnRButtonUp(int x, int y);
    virtual bool HitTest(CPoint point, CWnd* pParent);
    // Gives the skin kit's current skin to the control window (when the kind has one and a skin
    // is active).
    virtual void ApplySkin();
    // The control window; windowless kinds have none.
    virtual CWnd* GetWnd(bool bMustExist);
    // Draw for a windowed kind: a control window that the call made takes the current skin.
    void DrawControl(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip);
    // Where the control window sits in the container's host window: the object's rectangle, or
    // inside it for a kind that draws a frame around its control.
    virtual CRect GetControlRect() const { return m_rect; }
    // Moves the anchored edges (AnchoredRect) and, when the rectangle changed, invalidates the old
    // and new rectangles of the container window and marks the object moved.
    virtual void OnPageResized(int nPageWidth, int nPageHeight);
    // Set or clear one anchor bit; setting one while none is set records the layout first.
    void SetResizeFlag(int nFlag, bool bOn);
    // The host of the object's container; null while the container is not shown.
    CObjectHost* GetHost() const;
    // Runs the object's script for the event on the player's event road, located
    // "<container> -> <object> -> <event>", with the prefix (without one: 'local this="<name>";').
    // Nothing while the container is not shown or the object has no script for the event.
    void FireEvent(const char* pszEventName, const CEventPrefix& prefix) override;
    void FireEvent(const char* pszEventName) override;
    // Tab in the object's control: the player's automatic tab order; nothing while not shown.
    void HandleTabKey(bool bShiftDown) override;
    // The control-ID pool of the object's kind; null while the container is not shown.
    CUniqueWindowIDMgr* GetControlIDPool() const;
#endif

    int m_nKind;
    CString m_strObjectName = "Object1";
    CRect m_rect{0, 0, 200, 150};
    CString m_strTooltipText;
    int m_nCursor = 0;
    int m_nReserved1 = 1;
    int m_nVisible = 1;
    int m_nReserved2 = 0;
    CObList m_EventList;
    int m_nReserved3 = 0;
    int m_nEnabled = 1;
    int m_nReserved4 = 0;  // the Image kind sets it to 1
    int m_nReserved5 = 0;
    int m_nTabOrder = -1;
    int m_nResizeFlags = 0;

    // Run-time state, not stored.
    CSize m_LayoutPageSize;
    int m_nTooltipID = -1;
    // The rectangle the object's tool last got in the owner window's tool-tip control: a draw
    // that keeps it sends nothing.
    CRect m_rcToolRect;
    int m_nDrawState = 0;
    CRect m_LayoutRect{0, 0, 200, 150};
    bool m_bMoved = false;

private:
    CKivoraMenuPage* m_pContainer = nullptr;

protected:
    // Each kind's constructor gives its kind code and fills in its default events (not for an
    // object made for loading, whose loaded list replaces them).
    CKivoraBaseObject(int nKind, const KoDefaultEvent* pDefaultEvents, int nDefaultEvents);
    void AfterLoad() override;
};
