// The Web object: a rectangle in which the web browser control shows a web address or a local
// file, with the host's choice of border and scroll bars.
#pragma once

#include <vector>

#include "objects/BaseObject.h"

#ifdef _WIN32
#include <windows.h>

class CWebBrowser2;
#endif

class CKivoraWebObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraWebObject)
public:
    CKivoraWebObject();
#ifdef _WIN32
    ~CKivoraWebObject() override;  // the browser and its ID go
#endif

    void Exchange(CRecordVisitor& visitor) override;

    bool GetShowBorder() const { return m_bShowBorder; }
    bool GetShowScrollbars() const { return m_bShowScrollbars; }

#ifdef _WIN32
    // How a call into the browser went: not made (no browser window, or nothing to do), made, or
    // refused by the browser. The browser's failures never leave the object as exceptions.
    enum class BrowserCall { NotMade, Done, Failed };

    // The first draw of a visible object creates the browser and sends it to URL; later ones keep
    // it on the rectangle. A browser that cannot be created leaves a placeholder.
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    // The browser goes with its control ID; one that is firing an event goes once the event is over.
    void ReleaseWindow() override;
    CWnd* GetWnd(bool bMustExist) override;
    void OnPageResized(int nPageWidth, int nPageHeight) override;
    // The browser while its window exists; null otherwise.
    CWebBrowser2* GetLiveBrowser() const;
    // Whether the browser's window exists and is the window or one of its ancestors.
    bool HoldsWindow(HWND hWnd) const;
    // Offers a key message to the browser's in-place active object, so that the browser handles
    // its own keys (Tab, Delete, the clipboard keys); true when the browser took it.
    bool TranslateKey(MSG* pMsg);

    // A flag change releases the browser: the next paint creates it anew at the last address.
    void SetShowBorder(bool bShow);
    void SetShowScrollbars(bool bShow);
    // The browser's silent mode while the object has a browser, else the stored flag. A refused
    // read answers the stored flag; a refused write keeps the flag stored for the next browser.
    BrowserCall IsSilent(bool& bSilent) const;
    BrowserCall SetSilent(bool bSilent);

    // The browser commands; each needs a live browser window (NotMade without one).
    BrowserCall Navigate(const CString& strAddress);
    BrowserCall GoBack();     // only while the browser said it can go back
    BrowserCall GoForward();  // only while the browser said it can go forward
    BrowserCall Refresh();
    BrowserCall Stop();
    // Prints the document shown, asking the user first unless bNoPrompt.
    BrowserCall Print(bool bNoPrompt);
    BrowserCall GetLocationURL(CString& strURL) const;
    // Shows the HTML text in the browser's document; false without a browser window or a
    // document, or when the document refuses the text.
    bool LoadHTML(const CString& strHtml);
    // Lets the loaded document's body scroll automatically; quietly nothing when any step fails.
    void SetBodyScrollAuto();

    // The browser's events, given by the view or the dialog canvas for the control ID it carries.
    // The address is stored as URL; the scripts get it as data.
    void OnBeforeNavigate(const CString& strAddress);
    void OnDocumentComplete(const CString& strAddress);
    // Command 1 tells whether the browser can go forward, 2 whether it can go back.
    void OnCommandStateChange(long nCommand, bool bEnabled);

    int GetControlID() const { return m_nControlID; }
    bool CanGoBack() const { return m_nCanGoBack != 0; }
    bool CanGoForward() const { return m_nCanGoForward != 0; }
#endif

    // The address or file to show; the browser writes the address it reached back here.
    CString m_strURL = "about:blank";
    int m_nReserved6 = 1;  // stored, not used
    CString m_strReserved7;  // stored, not used
    bool m_bShowBorder = true;
    bool m_bShowScrollbars = true;
    // Not stored: the browser shows no script error or other dialogs. A new browser control takes
    // it, and the Web library switches it.
    int m_nSilent = 0;

#ifdef _WIN32
private:
    // Creates the browser with a control ID of the pool; false (no ID kept) when it cannot.
    bool CreateBrowser(CWnd* pParent);
    // Runs the object's event with the address as data, counting the events the browser is firing.
    void FireBrowserEvent(const char* pszEventName, const CString& strAddress);
    void DestroyRetiredBrowser();

    CWebBrowser2* m_pBrowser = nullptr;
    int m_nControlID = 0;
    int m_nCanGoBack = 0;
    int m_nCanGoForward = 0;
    // While the browser fires an event, a released browser waits here until the event is over.
    int m_nEventDepth = 0;
    std::vector<CWebBrowser2*> m_retiredBrowsers;
#endif
};
