// A page of the project: its name, background, transition, description and keywords, its event
// records and its objects. Project dialog definitions are pages with dialog properties.
#pragma once

#include "core/KoEvent.h"
#include "util/RecordVisitor.h"

class CKivoraBaseObject;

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
    int m_nImageLoaded = 0;
    int m_nRedrawEnabled = 1;

protected:
    // For a derived container that completes its own default events.
    struct NoDefaultEvents {};
    explicit CKivoraMenuPage(NoDefaultEvents) {}
};
