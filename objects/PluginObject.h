// The plug-in object: an object whose drawing, window, events and properties come from an object
// plug-in library in the project's plug-ins folder. The record keeps the library's file name,
// the plug-in's property text and the object's sounds. In play the object has the player's plug-in
// manager load the library at its first use, takes a plug-in object from it and forwards painting,
// the mouse and the interpreter state to that object; the plug-in declares the object's events and
// runs them itself (Page.FireEvent).
#pragma once

#include "objects/BaseObject.h"

class CKoDLLPlugin;
class CKoPlgObject;

class CKivoraPluginObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraPluginObject)
public:
    CKivoraPluginObject();
    ~CKivoraPluginObject() override;

    // Storing writes the plug-in object's current property text in place of Properties.
    void Exchange(CRecordVisitor& visitor) override;

    // True when the plug-in's object exists and draws itself without a window of its own, so
    // that it can be drawn into an off-screen picture of the page.
    bool DrawsWithoutWindow() const;
    // The object the plug-in library made for this one; null before its first use and while the
    // library cannot make one.
    CKoPlgObject* GetPlgObject() const { return m_pPlgObject; }

#ifdef _WIN32
    // Gives a plug-in object made before back and has the library make a new one: its events join
    // the object's, it gets the interpreter state and the property text. False when the library
    // does not load or makes no object (the object then paints the placeholder).
    bool CreatePluginObject();
    // Before the page's "On Preload": the library is loaded and a short-lived plug-in object is
    // given the interpreter state, so that the plug-in can register what the page's scripts use.
    // The object's own plug-in object is not touched. False when no plug-in object could be made.
    bool PreloadPlugin();
    // Gives the plug-in object back to its library.
    void ReleasePluginObject();
    // Whether the object takes part in the tool tips: its plug-in object (made first when missing)
    // wants them.
    bool WantsTooltip();
    // The plug-in's property text, read with a buffer of 300 bytes that grows once to the size the
    // plug-in asks for; empty without a plug-in object or when the second read fails too.
    CString ReadPluginProperties() const;
    // The full path of the library: the player's plug-ins folder, "\" and PluginName; empty
    // while the object is not shown.
    CString GetPluginPath() const;

    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    void ReleaseWindow() override;
    void OnMouseOver(int x, int y) override;
    void OnMouseOut(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnRButtonDown(int x, int y) override;
    void OnRButtonUp(int x, int y) override;
    CWnd* GetWnd(bool bMustExist) override;
    void OnPageResized(int nPageWidth, int nPageHeight) override;
#endif

    CString m_strPluginName;  // the library's file name in the project's plug-ins folder
    int m_nHighlightSound = 0;  // 0 none, 1 the project's default sound, 2 the object's own file
    int m_nClickSound = 0;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
    CString m_strProperties;  // handed to the plug-in's object when it is created

private:
    CKoPlgObject* m_pPlgObject = nullptr;
    CKoDLLPlugin* m_pLibrary = nullptr;  // where m_pPlgObject came from; kept by the player's manager
};
