// The Flash object's settings: the movie file and the player's start-up properties.
#pragma once

#include <vector>

#include "objects/BaseObject.h"

// How the object's settings reach the player control.
// The control's Quality2 text of a Quality value 0 to 3; null for any other value (the control
// keeps its own quality).
const char* FlashQualityText(int nQuality);
// The control's AlignMode bits (1 left, 2 right, 4 top, 8 bottom) of an Alignment value: 1 top,
// 2 left, 3 bottom, 4 right, 5 top left, 6 bottom left, 7 top right, 8 bottom right; 0 (centred)
// for 0 and any other value.
int FlashAlignMode(int nAlignment);
// The control's BackgroundColor: the colour 0x00BBGGRR as 0x00RRGGBB when it overrides the movie's
// background, else -1 (the movie's own colour).
int FlashBackgroundColor(bool bOverride, DWORD crColor);
// What a seek of the type does, from the movie's total and current frames: 0 rewinds, 1 goes to
// the last frame, 2 forward and 3 back by the frames given (nothing past the last frame or before
// frame 0), 4 to the frame given. Any other type is unknown.
struct FlashSeekStep {
    enum Action { Nothing, Rewind, GoToFrame, UnknownType };
    Action action = Nothing;
    int nFrame = 0;  // for GoToFrame
};
FlashSeekStep PlanFlashSeek(int nType, int nTotal, int nCurrent, int nFrames);

#ifdef _WIN32
class CShockwaveFlash;
#endif

class CKivoraFlashObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraFlashObject)
public:
    CKivoraFlashObject();
    ~CKivoraFlashObject() override;  // the control and its ID go

    void Exchange(CRecordVisitor& visitor) override;

#ifdef _WIN32
    // A paint creates the control from the settings when the movie file exists (an ID from the
    // Flash pool, given back when creation fails) and starts or stops it; a paint while the
    // control lives only moves it to the rectangle. Without a control the placeholder shows why.
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    // The control goes with its ID; the settings stay.
    void ReleaseWindow() override;
    CWnd* GetWnd(bool bMustExist) override;
    void OnPageResized(int nPageWidth, int nPageHeight) override;
    // The control while the object has one (its window may be gone); null otherwise.
    CShockwaveFlash* GetControl() const { return m_pControl; }
    // The control while its window exists; null otherwise.
    CShockwaveFlash* GetLiveControl() const;
    // The control's ID while it has one; -1 otherwise. The event sinks find the object by it.
    int GetControlID() const { return m_pControl != nullptr ? m_nControlID : -1; }
    // FlashFile made absolute when it names a project file; unchanged while the object is not
    // shown.
    CString GetResolvedFile() const;

    // The control calls below throw COleDispatchException when the control refuses one.
    // A new movie (a path already resolved) with its Loop. The object's rectangle is repainted at
    // once, which makes a control from the settings. When there was a control before, it is made
    // anew and then plays or stops as asked; when no control comes of it, the request waits for
    // the control a later paint makes. A first control starts by AutoStart.
    void LoadMovie(const CString& strPath, bool bPlay, bool bLoop);
    // The movie after FlashFile changed: the control takes it with the stored Loop and plays or
    // stops by AutoStart. Nothing without a live control.
    void ApplyMovie();
    // The control's BackgroundColor from the stored override flag and colour.
    void ApplyBackground();

    // The movie's notices, delivered by the event sinks: the command is kept as the last one,
    // then the object's events run with the texts as data.
    void OnFSCommand(const CString& strCommand, const CString& strArgs);
    void OnFlashCall(const CString& strRequest);
#endif

    CString m_strFlashFile;            // relative to the program's folder, or absolute
    int m_nAutoStart = 1;
    int m_nLoop = 1;
    int m_nMenu = 1;                   // the player's context menu is offered
    int m_nDeviceFont = 0;
    int m_nOverrideBackground = 0;
    DWORD m_crBGOverrideColor = 0xFFFFFF;  // 0x00BBGGRR
    int m_nAlignment = 0;              // 0 centre, 1 top, 2 left, 3 bottom, 4 right, 5..8 corners
    int m_nQuality = 3;                // 0 low, 1 high, 2 autolow, 3 autohigh
    int m_nScalingMode = 0;            // 0 show all, 1 no border, 2 exact fit
    // Stored, not used; numbered on from the base part's reserved values.
    int m_nReserved6 = 0;
    int m_nReserved7 = 1;
    CString m_strReserved8;

    // Run-time state, not stored. The page view's Flash event sink records the movie's last
    // FSCommand here; Flash.Load sets the play or stop request, which decides how a newly made
    // control starts.
    CString m_strLastFSCommand;
    CString m_strLastFSArgs;
    int m_nPlayRequest = 0;
    int m_nStopRequest = 0;

#ifdef _WIN32
private:
    // Creates the control for the movie and applies the settings; false when it cannot be made
    // (nothing is kept then).
    bool CreateControl(const CString& strPath);
    // The settings of a new control, in the player's order, then the start.
    void StartControl(const CString& strPath);

    // Deletes the retired controls whose windows are gone (all of them with bAll) and frees
    // their IDs.
    void DeleteRetiredControls(bool bAll);

    CShockwaveFlash* m_pControl = nullptr;
    int m_nControlID = -1;
    // The movie's events being delivered now, and the controls released meanwhile: their windows
    // go from the message loop, their IDs stay taken until then.
    int m_nEventDepth = 0;
    struct RetiredControl {
        CShockwaveFlash* pControl;
        int nID;
    };
    std::vector<RetiredControl> m_retiredControls;
#endif
};
