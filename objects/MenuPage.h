// A page of the project: its name, background, transition, description and keywords, its event
// records and its objects. Project dialog definitions are pages with dialog properties.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "objects/KoEvent.h"
#include "util/ISImageEx.h"
#include "util/KoStringList.h"
#include "util/RecordVisitor.h"

class CKivoraBaseObject;
class CKivoraRadioButtonObject;
class CKivoraSlideShowObject;
struct KindList;
#ifdef _WIN32
class CDC;
class CObjectHost;
class CWnd;
#endif

// Keyword indexes over the pages: keyword text (compared exactly) to the names of the pages that
// carry it, in the order the pages were added or sorted without duplicates.
using KeywordIndex = std::map<CString, CStringList>;
using SortedKeywordIndex = std::map<CString, CKoStringList>;

class CKivoraMenuPage : public CKoRecord {
    DECLARE_SERIAL(CKivoraMenuPage)
public:
    // Background types and image modes.
    enum : int { kBackgroundColor = 0, kBackgroundGradient = 1, kBackgroundImage = 2 };
    enum : int { kImageStretch = 0, kImageTile = 1, kImageNatural = 2 };

    CKivoraMenuPage();
    ~CKivoraMenuPage() override;

    // The page part; a dialog definition's own part follows it.
    void Exchange(CRecordVisitor& visitor) override;
    // Appends the default events the list lacks; some defaults also fix an existing record's
    // argument description.
    virtual void AddDefaultEvents();

    CString GetEventScript(const char* pszEventName) const;
    CKoEvent* FindEvent(const char* pszEventName) const;

    // 1 for a page; a dialog definition is a container of its own kind.
    virtual int GetContainerType() const { return 1; }

    // Appends the object at the front of the z-order and makes this its container; the container
    // owns it from now on. The objects that Page.CreateObject and DialogEx.CreateObject make
    // join their container through it.
    void AddObject(CKivoraBaseObject* pObject);

    // Z-order: the list order is the drawing order. Each is true when the object (and the target)
    // was found, also when nothing had to move; after a move the media windows are raised and the
    // container window is redrawn.
    bool BringObjectToFront(const char* pszName);
    bool SendObjectToBack(const char* pszName);
    bool BringObjectForward(const char* pszName);
    bool SendObjectBackward(const char* pszName);
    bool PlaceObjectBefore(const char* pszName, const char* pszTarget);
    bool PlaceObjectAfter(const char* pszName, const char* pszTarget);

    // Radio groups; group names, values, texts and names compare with regard to case.
    // Checks exactly the members of the group whose value (mode 0), text (mode 2) or name (any
    // other mode) equals the text and unchecks the others.
    void CheckRadioInGroup(const char* pszGroup, const char* pszText, int nMode);
    CKivoraRadioButtonObject* FindCheckedRadio(const char* pszGroup) const;
    // From the named radio button, steps backwards (left and up arrow keys) or forwards (any other
    // key) through the list, wrapping once, to the next member of the group and checks it alone;
    // the named button itself when it is the only member. Null when the name is not found or no
    // member is met.
    CKivoraRadioButtonObject* SelectNextRadio(const char* pszName, int nKeyCode, const char* pszGroup);

    // Tab order: the first object with that tab index; the largest and smallest tab index other
    // than -1 (-1 for both when no object has one).
    CKivoraBaseObject* FindObjectByTabOrder(int nTabOrder) const;
    int GetMaxTabOrder() const;
    int GetMinTabOrder() const;
    // The object the focus goes to from the tab index nCurrent (none: from the smallest index),
    // walking the indexes in the direction and wrapping round, the first that canTake accepts;
    // null when none does.
    CKivoraBaseObject* FindTabTarget(bool bForward, std::optional<int> nCurrent,
                                     const std::function<bool(CKivoraBaseObject&)>& canTake) const;

    // Stops every slide show of the page; the page change and closing call it.
    void StopSlideShows();

    // With a page offset other than (0, 0): every object's rectangle becomes its layout rectangle
    // moved by the offset.
    void OffsetObjectRects(CPoint offset);

    // Keywords: the comma-separated Keywords, each trimmed, empty ones dropped. A keyword matches
    // when it equals the search text (contains it, with bPartial), with or without regard to case.
    // FindKeywords empties the list, then lists the matching ones; GetKeywords appends all. Both
    // return the number they list.
    int FindKeywords(CStringList& list, const char* pszSearch, BOOL bPartial, BOOL bCase) const;
    int GetKeywords(CStringList& list) const;
    // The Dialog library's page search lists the pages for which it is true.
    bool HasKeyword(const char* pszSearch, BOOL bPartial, BOOL bCase) const;
    // Adds the page name to each keyword's list, once.
    void AddToKeywordIndex(KeywordIndex& index) const;
    void AddToSortedKeywordIndex(SortedKeywordIndex& index) const;

    // DialogEx.SetRedraw switches a dialog's redrawing off and on through it.
    void SetRedrawEnabled(bool bEnabled) { m_nRedrawEnabled = bEnabled ? 1 : 0; }
    bool IsRedrawEnabled() const { return m_nRedrawEnabled != 0; }
    // True when an object of one of the kinds is on the page.
    bool HasObjectOfKinds(const KindList& kinds) const;

#ifdef _WIN32
    // The window that shows this container and the player behind it: the page view while the page
    // is current, a dialog's canvas while it shows the definition; null while it is not shown.
    CObjectHost* GetHost() const { return m_pHost; }
    void SetHost(CObjectHost* pHost) { m_pHost = pHost; }
    // The host's window while it is a window; null otherwise.
    CWnd* GetHostWnd() const;
    // The host's page offset, which stored rectangles include; (0, 0) without a host.
    CPoint GetPageOffset() const;
    // The host's redraw switch (scripts turn it off to batch changes); off without a host.
    bool IsHostRedrawEnabled() const;
    // Invalidates (with erase) and paints the rectangle of the host window at once.
    void RedrawRect(const CRect& rect) const;
    // Sends the host window a mouse move at the cursor's position, so that hover states follow a
    // change; 0 when there is no host window or the cursor position is unknown.
    int SimulateMouseMove() const;

    // The size the objects and the stretched background lay out against: the host's page size.
    virtual CSize GetPageSize() const;
    // A page takes the view's size; a dialog definition stores its own.
    virtual void SetPageSize(int /*nWidth*/, int /*nHeight*/) {}

    // Paints the background (colour, gradient or picture) for the page rectangle, the picture
    // placed at the page offset. Loads the picture first when it is not loaded, and again when a
    // stretched one was prepared for another page size.
    void DrawBackground(CDC* pDC, int nOffsetX, int nOffsetY, const CRect& rectPage);
    // For an image background: loads ImageFilename (relative to the project folder), 24 bits
    // unless it has alpha, stretched to the page size in the stretch mode. False when it could not.
    bool LoadBackgroundImage();
    void ReleaseBackgroundImage();

    // Moves the focus to the next (previous) object by tab index from the focused one among the
    // visible, enabled objects with a control window, of the kinds the filter accepts (any kind
    // without one). The page's automatic tab order and the dialogs' Tab key walk it.
    void TabToNextObject(bool bForward, bool (*pfnFocusableKind)(int nKind) = nullptr);
    // SelectNextRadio, then the focus to the checked button's control.
    void MoveRadioSelection(const char* pszName, int nKeyCode, const char* pszGroup);
#endif

    CString m_strPageName;
    int m_nBackgroundType = kBackgroundColor;
    int m_nImageStretchMode = kImageStretch;
    CString m_strTransitionName;      // played when the page is left
    CString m_strTransitionSettings;  // handed to that transition
    CString m_strImageFilename;       // relative to the project folder
    DWORD m_GradientColorTop = 0xFF0000;  // 0x00BBGGRR, the bottom end of the gradient
    DWORD m_BackgroundColor = 0xFFFFFF;   // 0x00BBGGRR, the fill and the top of the gradient
    bool m_bUseCustomSettings = false;    // off: the system's button-face colour, no gradient or image
    CObList m_ObjectList{10};  // owned CKivoraBaseObject records; list order is the z-order
    CObList m_EventList;       // owned CKoEvent records
    CString m_strDescription;
    CString m_strKeywords;  // separated by ","

    // Run-time state, not stored.
    CISImageEx m_BackgroundImage;
    int m_nImageLoaded = 0;
    int m_nRedrawEnabled = 1;

protected:
    // Every object read with the container takes it as its container.
    void AfterLoad() override;
#ifdef _WIN32
    // Redraws the whole host window at once.
    void RedrawContainer();
#endif
    // For a derived container that completes its own default events.
    struct NoDefaultEvents {};
    explicit CKivoraMenuPage(NoDefaultEvents) {}

private:
    void AfterOrderChanged();
    // The list item of the first object with the name (no case); null when none.
    POSITION FindObjectPosition(const char* pszName) const;
#ifdef _WIN32
    void TileBackgroundImage(CDC* pDC, const CRect& rectPage);
    void DrawImagePart(CDC* pDC, int nOffsetX, int nOffsetY, const CRect& rectPage);
    // Flash and Video control windows to the top of the window order, in list order.
    void RaiseMediaWindows();
    CSize m_PreparedSize;  // the page size a stretched picture was prepared for
    CObjectHost* m_pHost = nullptr;
#endif
};
