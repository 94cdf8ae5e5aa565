// The Image object: a picture from a file stretched to the object's rectangle, with an optional
// see-through colour, an opacity, an optional alpha hit test and highlight and click sounds.
#pragma once

#include "objects/BaseObject.h"
#include "util/ISImageEx.h"

#ifdef _WIN32
// The system headers turn LoadImage into a macro; taking them first makes every user of this
// class see the same member name.
#include <windows.h>
#endif

class CKivoraImageObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraImageObject)
public:
    CKivoraImageObject();

    void Exchange(CRecordVisitor& visitor) override;

    // Loads ImageFile (as given when that file exists, else below the source folder), makes the
    // pixels near the see-through colour transparent and sizes the picture to the rectangle as
    // PreparedImage: 32-bit, or the file's own 24-bit pixels when they already have the rectangle's
    // size and no see-through colour applies; WorkingImage is that with the opacity applied (always
    // 32-bit). ImageLoaded tells whether it worked. No copy at the file's size is kept.
    void LoadImageFrom(const CString& strSourceFolder);
    // WorkingImage afresh from PreparedImage with the current opacity (loading first when needed).
    void ApplyOpacityFrom(const CString& strSourceFolder);
    // Frees both pictures' pixels; ImageLoaded = 0.
    void ReleaseImages();
    // The alpha test for a point inside the rectangle: only with the see-through colour or the
    // hit-test setting on and a prepared 32-bit picture (a 24-bit one is opaque); false outside
    // the prepared picture.
    bool ImageHitAt(CPoint point) const;
    // The colours that the see-through colour and its tolerance (percent of 255 each side of every
    // channel) make transparent.
    static ImagingKitColourKey SeeThroughKey(DWORD crColor, int nTolerance);
    // Scales the alpha of a 32-bit picture by the opacity.
    static void ScaleAlpha(CISImageEx& image, int nOpacity);

#ifdef _WIN32
    // The same against the document's source folder (the Image library calls these).
    void LoadImage();
    void ApplyOpacity();
    // Stores the opacity and applies it (ApplyOpacity); a visible image is repainted at once in
    // its container, whatever the redraw switch. A loaded picture that has the opacity already is
    // left as it is and repaints nothing.
    void SetOpacity(int nOpacity);
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    void ReleaseWindow() override;
    void OnMouseOver(int x, int y) override;
    void OnMouseOut(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnRButtonUp(int x, int y) override;
    bool HitTest(CPoint point, CWnd* pParent) override;
#endif

    CString m_strImageFile;
    int m_nUseTransColor = 0;
    DWORD m_crTransparentColor = 0xFFFFFF;  // 0x00BBGGRR
    int m_nTolerance = 10;                  // percent of 255 around each channel
    int m_nOpacity = 100;                   // 0 to 100
    int m_nHitTest = 0;                     // 1: clicks hit only opaque pixels
    int m_nHighlightSound = 0;              // 0 none, 1 the project's default sound, 2 own file
    int m_nClickSound = 0;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;

    // Run-time state, not stored.
    CISImageEx m_WorkingImage;   // the prepared picture with an opacity below 100 applied; else empty
    CISImageEx m_PreparedImage;  // after the see-through colour, before the opacity; the hit test reads it
    int m_nImageLoaded = 0;

    // What is drawn: the working picture, or the prepared one as it is at full opacity.
    const CISImageEx& GetDrawnImage() const { return m_WorkingImage.IsValid() ? m_WorkingImage : m_PreparedImage; }

private:
    // WorkingImage afresh from PreparedImage with an opacity below 100 (none at full opacity, where
    // the prepared picture is drawn); false (both freed) when memory runs out.
    bool MakeWorkingImage();
};
