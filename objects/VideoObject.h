// The Video object: plays one video file in a player window of its own, with an optional control
// panel and an optional window shape cut from a mask image.
#pragma once

#include <memory>

#include "objects/BaseObject.h"

class CDirectShowPlayerWnd;
class CShapedWindowRgn;

class CKivoraVideoObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraVideoObject)
public:
    CKivoraVideoObject();
    ~CKivoraVideoObject() override;  // the player window and its ID go

    void Exchange(CRecordVisitor& visitor) override;

#ifdef _WIN32
    // The first draw makes the player window from the settings, loads the file and starts it when
    // AutoStart is set; a file that does not exist shows the missing-media placeholder instead
    // (and takes no control ID). Later draws move the window to the rectangle.
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    // The player window goes with its ID; the settings stay.
    void ReleaseWindow() override;
    CWnd* GetWnd(bool bMustExist) override;
    void OnPageResized(int nPageWidth, int nPageHeight) override;
    void OnMouseOver(int x, int y) override;
    void OnMouseOut(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    // The player while its window exists; null otherwise.
    CDirectShowPlayerWnd* GetPlayer() const;
    // The file to play: VideoFile resolved against the project folder (unchanged while not shown).
    CString GetResolvedFile() const;
    // Rebuilds the window shape from MaskFile (black pixels lie outside), at the object's size when
    // FitToObject is set; no shape without a readable mask. Giving it to a window is the caller's.
    void BuildWindowRegion();
    // Gives the shape (built first when it is not) to the player window while ApplyCustomMask is
    // set; nothing without a player window or a shape.
    void ApplyWindowRegion();
    // After a change of the mask settings or the size: with ApplyCustomMask the shape is built again
    // and given to the player window; without it the window loses its region and the shape goes.
    void UpdateWindowShape();
    // Whether the point (view coordinates) lies outside the player window's region; false without a
    // player window or a region.
    bool IsOutsideWindowRegion(int x, int y) const;
    // Visible, enabled, inside the rectangle and not in a part the shape cuts away. The page view
    // and the dialog canvas both ask this, so that a video takes the mouse where its picture shows
    // and leaves the cut-away parts to what lies behind them, on a page and in a dialog alike.
    bool HitTest(CPoint point, CWnd* pParent) override;
#endif

    CString m_strVideoFile;  // relative to the project's source folder, or absolute
    int m_nAutoStart = 1;
    int m_nLoop = 0;
    int m_nScalingMode = 1;
    int m_nControlButtons = 1;
    int m_nSlider = 1;
    int m_nCPTime = 1;
    DWORD m_crStageColor = 0;
    DWORD m_crPanelColor;  // the system's button face colour
    DWORD m_crTextColor;   // the system's button text colour
    int m_nBorder = 0;
    int m_nHighlightSound = 0;  // 0 none, 1 the project's default sound, 2 the object's own file
    int m_nClickSound = 0;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
    CString m_strMaskFile;  // an image whose shape cuts the player window
    int m_nFitToObject = 1;
    int m_nApplyCustomMask = 0;
    int m_nCPStyle = 2;  // 0 no skin, 1 the player's own skin, 2 the skin named by SkinFile
    CString m_strSkinFile = "Qel-Gray";

#ifdef _WIN32
private:
    CDirectShowPlayerWnd* m_pPlayer = nullptr;
    std::unique_ptr<CShapedWindowRgn> m_pShape;  // the shape cut from MaskFile
#endif
};
