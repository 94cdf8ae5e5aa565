// The SlideShow object (kind 16): a windowless rectangle that shows a sequence of images through
// its slide-show engine, optionally cross-fading and looping, and fires "On Play", "On Pause",
// "On Finished" and "On Slide Changed". It stores the authored slides and settings and hands them
// to the engine the first time it is drawn; the engine's notices come back through the window that
// shows its container, which calls OnNotify on the user-interface thread.
#pragma once

#include <memory>
#include <vector>

#include "objects/BaseObject.h"
#include "objects/SlideShowCtrl.h"

// The window message that carries an engine's notice (wParam the notice, lParam the object) to the
// window that shows the object's container.
inline constexpr unsigned int kSlideShowNoticeMessage = 0x400 + 89;

class CKivoraSlideShowObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraSlideShowObject)
public:
    CKivoraSlideShowObject();
    ~CKivoraSlideShowObject() override;

    void Exchange(CRecordVisitor& visitor) override;

    // What the SlideShow library does with the show (indexes from 0). The slide changes keep
    // ImageFiles equal to the engine's list, so that they survive leaving the page.
    int GetSlideCount() const { return m_pControl->GetSlideCount(); }
    // The engine's result: the new slide's index, -1 when it could not be added.
    int AddSlide(int nIndex, const CString& strPath);
    // -1 clears every slide; other positions out of range delete nothing.
    void DeleteSlide(int nIndex);
    CString GetImagePath(int nIndex) const { return m_pControl->GetImagePath(nIndex); }
    int GetCurrentSlide() const { return m_pControl->GetCurrentIndex(); }
    int Navigate(int nHow) { return m_pControl->Navigate(nHow); }
    bool GoToSlide(int nIndex) { return m_pControl->GoToSlideByScript(nIndex); }
    void FillFromFolder(const CString& strFolder, bool bClear, bool bRecurse,
                        const CKoSlideShowCtrl::FolderLister& lister);
    void Pause() { m_pControl->Pause(); }
    // Resumes at the current slide.
    void Play() { m_pControl->Play(false); }
    bool IsPlaying() const { return m_pControl->IsPlaying(); }
    // The page's or dialog's stop of all its shows.
    void StopShow() { m_pControl->Stop(); }
    // The engine's slides in their live (perhaps shuffled) order.
    std::vector<CString> GetImageFiles() const { return m_pControl->GetSlides(); }
    // ImageFiles and the engine's slides become the paths as given (not resolved); the show pauses.
    void SetImageFiles(const std::vector<CString>& paths);
    void SetBackgroundStyle(int nStyle);
    void SetBackgroundColor(DWORD crColor);
    void SetBorderStyle(int nStyle);
    void SetBorderColor(DWORD crColor);
    void SetInterval(int nMs);
    // 1 and 2 stay, other values become 0.
    void SetResizeMode(int nMode);
    void SetLoop(int nLoop);
    void SetShuffle(int nShuffle);
    void SetTransitions(int nTransitions);
    void SetNoEnlarge(int nNoEnlarge);
    CKoSlideShowCtrl& GetControl() { return *m_pControl; }
    bool IsSetUp() const { return m_bSetUp; }

#ifdef _WIN32
    // The first draw while visible sets the engine up (AutoStart plays, else the first slide shows);
    // every draw paints the engine into the page's memory surface.
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    // Stops the engine; the next showing sets it up again from ImageFiles.
    void ReleaseWindow() override;
    void OnMouseOver(int x, int y) override;
    void OnMouseOut(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnRButtonUp(int x, int y) override;
    // Runs the event of the engine's notice (nothing while disabled): "On Play", "On Pause",
    // "On Finished" or "On Slide Changed" with e_Index (from 1; -1 without a slide) and e_FilePath.
    void OnNotify(int nNotice);
    // The notice of a message for the object it names, when that is still a slide show of the
    // container's list (an object deleted since the notice was posted is not there).
    static void DeliverNotice(const CObList& objects, int nNotice, const void* pObject);
#endif

    CStringList m_ImageFiles{10};  // slide paths as authored, or as last taken from the engine
    int m_nBackgroundStyle = 0;    // 0 paints BackgroundColor behind the slides
    DWORD m_crBackgroundColor = 0;
    int m_nBorderStyle = 0;        // not 0: a 1-pixel border
    DWORD m_crBorderColor = 0;
    int m_nResizeMode = 0;         // 0 fit, 1 stretch, 2 natural size
    int m_nInterval = 3000;        // ms per slide
    int m_nAutoStart = 1;
    int m_nLoop = 1;
    int m_nShuffle = 0;
    int m_nTransitions = 0;        // cross-fade
    int m_nNoEnlarge = 0;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
    int m_nHighlightSound = 0;  // 0 none, 1 the project's default sound, 2 the object's own file
    int m_nClickSound = 0;

private:
    // ImageFiles = the engine's slides.
    void SyncImageList();
#ifdef _WIN32
    // The settings, the notice window and the resolved slides to the engine; then play or show
    // the first slide.
    void SetUp(CWnd* pParent);
#endif

    std::shared_ptr<CKoSlideShowCtrl> m_pControl;
    bool m_bSetUp = false;  // the engine has the settings and slides
};
