/*
 * Holds the QuickTime object's stored settings and drives its movie through the live control's
 * dispatch calls. Movie operations go through MovieCall. It first runs CheckReady, which needs a
 * live control holding a movie, and turns a failed call into kStatusControlCallFailed. A status is
 * written only when the caller passed a place for it. Setters store the value first and push it
 * only to a live control, so they report success when there is no control. The prefix builders
 * write the Lua locals that each script event receives.
 */
#include "objects/QuickTimeObject.h"

#include <iterator>

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraQuickTimeObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {

// The three mouse events share one argument list.
constexpr char kMouseArguments[] =
    "number e_Button, table e_Modifiers, number e_XObject, number e_YObject, number e_X, number e_Y";
// The base object receives these default events along with their count.
constexpr KoDefaultEvent kDefaultEvents[] = {
    {"On Mouse Button Down", kMouseArguments},
    {"On Mouse Button Up", kMouseArguments},
    {"On Mouse Move", kMouseArguments},
    {"On Rate Change", "number e_Rate"},
    {"On Movie End", ""},
    {"On Error", "number e_ErrorCode, number e_ErrorOrigin"},
};

}  // namespace

CKivoraQuickTimeObject::CKivoraQuickTimeObject()
    : CKivoraBaseObject(kKindQuickTime, kDefaultEvents, static_cast<int>(std::size(kDefaultEvents)))
{
    // The default size is 370 x 230, and the layout rectangle starts out equal to it.
    m_rect = CRect(0, 0, 370, 230);
    m_LayoutRect = m_rect;
}

void CKivoraQuickTimeObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Text("MovieFile", m_strMovieFile);
    visitor.Int("SizingMode", m_nSizingMode);
    visitor.Int("BorderStyle", m_nBorderStyle);
    visitor.Bool("Loop", m_bLoop);
    visitor.Bool("Autostart", m_bAutostart);
    visitor.Bool("ShowControls", m_bShowControls);
    visitor.Bool("FullScreen", m_bFullScreen);
    visitor.Int("FullScreenFlags", m_nFullScreenFlags);
    visitor.Int("FullScreenSizing", m_nFullScreenSizing);
    visitor.Int("FullScreenOption", m_nFullScreenOption);
    visitor.DWord("BackgroundColor", m_crBackgroundColor);
    visitor.Bool("UseBackgroundColor", m_bUseBackgroundColor);
    visitor.Text("HighlightSoundFile", m_strHighlightSoundFile);
    visitor.Text("ClickSoundFile", m_strClickSoundFile);
    visitor.Int("HighlightSound", m_nHighlightSound);
    visitor.Int("ClickSound", m_nClickSound);
}

void CKivoraQuickTimeObject::AfterLoad()
{
    CKivoraBaseObject::AfterLoad();
    // Loaded values are passed through the Valid* functions, so a stored value outside their range
    // is not kept.
    m_nSizingMode = ValidSizingMode(m_nSizingMode);
    m_nBorderStyle = ValidBorderStyle(m_nBorderStyle);
    m_nFullScreenSizing = ValidFullScreenSizing(m_nFullScreenSizing);
}

#ifndef _WIN32
// Outside Windows builds, movie paths are used exactly as given.
CKivoraQuickTimeObject::~CKivoraQuickTimeObject() = default;

CString CKivoraQuickTimeObject::ResolveMoviePath(const CString& strPath) const
{
    return strPath;
}
#endif

CQuickTimeControl* CKivoraQuickTimeObject::GetLiveControl() const
{
    // A control that exists but is not live counts as no control.
    return m_pControl != nullptr && m_pControl->IsLive() ? m_pControl : nullptr;
}

int CKivoraQuickTimeObject::CheckReady(int* pStatus) const
{
    const CQuickTimeControl* pControl = GetLiveControl();
    // A missing control is checked before a missing movie. The status is 0 only when both are
    // present.
    const int nStatus = pControl == nullptr ? kStatusQuickTimeNoControl
                        : !pControl->HasMovie() ? kStatusQuickTimeNoMovie
                                                : 0;
    if (pStatus != nullptr)
        *pStatus = nStatus;
    return nStatus;
}

bool CKivoraQuickTimeObject::MovieCall(int* pStatus, long nDispID, DispatchKind kind,
                                       std::initializer_list<CDispatchValue> args, CDispatchValue* pResult)
{
    // When the control is ready, CheckReady has already written 0, and a successful call leaves it
    // that way.
    if (CheckReady(pStatus) != 0)
        return false;
    if (m_pControl->InvokeMovie(nDispID, kind, args, pResult))
        return true;
    if (pStatus != nullptr)
        *pStatus = kStatusControlCallFailed;
    return false;
}

bool CKivoraQuickTimeObject::Play(double dRate, int* pStatus)
{
    return MovieCall(pStatus, kMoviePlay, DispatchKind::Method, {CDispatchValue::Double(dRate)});
}

bool CKivoraQuickTimeObject::Pause(int* pStatus)
{
    return MovieCall(pStatus, kMoviePause, DispatchKind::Method, {});
}

double CKivoraQuickTimeObject::GetRate(int* pStatus)
{
    CDispatchValue rate;
    return MovieCall(pStatus, kMovieRate, DispatchKind::Get, {}, &rate) ? rate.AsDouble() : 0.0;
}

double CKivoraQuickTimeObject::GetVolume(int* pStatus)
{
    CDispatchValue volume;
    return MovieCall(pStatus, kMovieVolume, DispatchKind::Get, {}, &volume) ? volume.AsDouble() : 0.0;
}

bool CKivoraQuickTimeObject::SetVolume(double dVolume, int* pStatus)
{
    return MovieCall(pStatus, kMovieVolume, DispatchKind::Put, {CDispatchValue::Float(dVolume)});
}

bool CKivoraQuickTimeObject::SetMute(bool bMute, int* pStatus)
{
    return MovieCall(pStatus, kMovieMute, DispatchKind::Put, {CDispatchValue::Bool(bMute)});
}

bool CKivoraQuickTimeObject::GetMute(int* pStatus)
{
    CDispatchValue mute;
    // A failed call reads as not muted.
    return MovieCall(pStatus, kMovieMute, DispatchKind::Get, {}, &mute) && mute.AsBool();
}

double CKivoraQuickTimeObject::GetLength(int* pStatus)
{
    CDispatchValue duration;
    CDispatchValue scale;
    if (!MovieCall(pStatus, kMovieDuration, DispatchKind::Get, {}, &duration) ||
        !MovieCall(pStatus, kMovieTimeScale, DispatchKind::Get, {}, &scale))
        return 0.0;
    // The length in seconds is duration divided by time scale. For example, 1800 units at scale
    // 600 gives 3.0, and a scale of 0 gives 0.0 instead of a division.
    return scale.AsInt() != 0 ? static_cast<double>(duration.AsInt()) / scale.AsInt() : 0.0;
}

double CKivoraQuickTimeObject::GetCurrentPos(int* pStatus)
{
    CDispatchValue time;
    CDispatchValue scale;
    if (!MovieCall(pStatus, kMovieTime, DispatchKind::Get, {}, &time) ||
        !MovieCall(pStatus, kMovieTimeScale, DispatchKind::Get, {}, &scale))
        return 0.0;
    // The current position is time divided by scale, the same way as GetLength.
    return scale.AsInt() != 0 ? static_cast<double>(time.AsInt()) / scale.AsInt() : 0.0;
}

bool CKivoraQuickTimeObject::Seek(double dSeconds, int* pStatus)
{
    CDispatchValue scale;
    if (!MovieCall(pStatus, kMovieTimeScale, DispatchKind::Get, {}, &scale))
        return false;
    // The seconds are converted to movie units. For example, 2.5 s at scale 600 gives 1500.
    const double dTime = scale.AsInt() * dSeconds;
    // A time the movie's units cannot hold is refused like a failed call.
    if (!(dTime >= -2147483648.0 && dTime < 2147483648.0)) {
        if (pStatus != nullptr)
            *pStatus = kStatusControlCallFailed;
        return false;
    }
    // The conversion to int truncates toward zero, so 1500.9 units become 1500.
    return MovieCall(pStatus, kMovieTime, DispatchKind::Put, {CDispatchValue::Int(static_cast<int>(dTime))});
}

bool CKivoraQuickTimeObject::SetMovieFile(const CString& strPath)
{
    // The path is stored even without a live control, and true is then returned.
    m_strMovieFile = strPath;
    CQuickTimeControl* pControl = GetLiveControl();
    if (pControl == nullptr)
        return true;
    // The current movie is detached before the control is pointed at the new URL, and attached
    // again afterwards.
    pControl->DetachMovie();
    if (!pControl->Invoke(kQtURL, DispatchKind::Put, {CDispatchValue::Text(ResolveMoviePath(strPath))}) ||
        !pControl->AttachMovie())
        return false;
    // A control still holding no movie after attaching counts as success. Event listeners are
    // registered only when there is a movie.
    return !pControl->HasMovie() || RegisterMovieEvents();
}

bool CKivoraQuickTimeObject::RegisterMovieEvents()
{
    CQuickTimeControl* pControl = GetLiveControl();
    if (pControl == nullptr || !pControl->HasMovie())
        return false;
    // The rate listener is added first. If it fails, the movie-end listener is not attempted.
    return pControl->AddMovieListener(kQtClassStatus, kQtEventRate) &&
           pControl->AddMovieListener(kQtClassStatus, kQtEventMovieEnd);
}

bool CKivoraQuickTimeObject::LoadMovie(const CString& strPath, bool bAutostart, bool bLoop, int* pStatus)
{
    // The flags are stored before anything is tried, so they remain set even if loading fails.
    m_bLoop = bLoop;
    m_bAutostart = bAutostart;
    if (pStatus != nullptr)
        *pStatus = 0;
    if (!SetMovieFile(strPath)) {
        if (pStatus != nullptr)
            *pStatus = kStatusControlCallFailed;
        return false;
    }
    // CheckReady gets no status pointer here, so the caller's status stays 0 on this return.
    if (CheckReady(nullptr) != 0)
        return false;
    // The steps run in this order: autoplay flag, then playing at rate 1.0 when autostarting, then
    // the loop flag. The first failure ends the sequence.
    if (!MovieCall(pStatus, kMovieAutoPlay, DispatchKind::Put, {CDispatchValue::Bool(bAutostart)}))
        return false;
    if (bAutostart && !Play(1.0, pStatus))
        return false;
    return MovieCall(pStatus, kMovieLoop, DispatchKind::Put, {CDispatchValue::Bool(bLoop)});
}

int CKivoraQuickTimeObject::PutControl(long nDispID, const CDispatchValue& value)
{
    CQuickTimeControl* pControl = GetLiveControl();
    // Having no live control counts as success (0). Only a refused put returns
    // kStatusControlCallFailed.
    if (pControl == nullptr || pControl->Invoke(nDispID, DispatchKind::Put, {value}))
        return 0;
    return kStatusControlCallFailed;
}

int CKivoraQuickTimeObject::SetShowControls(bool bShow)
{
    m_bShowControls = bShow;
    return PutControl(kQtShowControls, CDispatchValue::Bool(bShow));
}

int CKivoraQuickTimeObject::SetFullScreen(bool bFullScreen)
{
    m_bFullScreen = bFullScreen;
    // The sizing is sent before the full-screen flag. If the sizing put fails, the flag is not
    // sent, but m_bFullScreen has already been stored.
    const int nStatus = PutControl(kQtSizing, CDispatchValue::Int(4));
    return nStatus != 0 ? nStatus : PutControl(kQtFullScreen, CDispatchValue::Bool(bFullScreen));
}

int CKivoraQuickTimeObject::SetFullScreenFlags(int nFlags)
{
    m_nFullScreenFlags = nFlags;
    return PutControl(kQtFullScreenFlags, CDispatchValue::Int(nFlags));
}

int CKivoraQuickTimeObject::SetFullScreenSizing(int nSizing)
{
    // The validated value is both stored and sent, so the control never receives an out-of-range
    // sizing.
    m_nFullScreenSizing = ValidFullScreenSizing(nSizing);
    return PutControl(kQtFullScreenSizing, CDispatchValue::Int(m_nFullScreenSizing));
}

int CKivoraQuickTimeObject::SetFullScreenOption(int nOption)
{
    m_nFullScreenOption = nOption;
    return PutControl(kQtFullScreenOption, CDispatchValue::Int(nOption));
}

CEventPrefix CKivoraQuickTimeObject::RateChangePrefix(double dRate) const
{
    // A rate that is no finite number would be no Lua number either.
    CString strRate;
    // NaN fails dRate == dRate, and infinities fall outside ±1e300; either prints as 0.000000. A
    // rate of 1.5 prints as 1.500000.
    strRate.Format("%f", dRate == dRate && dRate < 1e300 && dRate > -1e300 ? dRate : 0.0);
    return CEventPrefix("local this=\"%s\"; local e_Rate=%s;", {m_strObjectName, strRate});
}

CEventPrefix CKivoraQuickTimeObject::ErrorPrefix(int nCode, int nOrigin) const
{
    return CEventPrefix("local this=\"%s\";local e_ErrorCode=%d;local e_ErrorOrigin=%d",
                        {m_strObjectName, nCode, nOrigin});
}

CEventPrefix CKivoraQuickTimeObject::MousePrefix(int nButton, int nShift, int x, int y, int xParent,
                                                 int yParent) const
{
    // Bit 1 of nShift is shift, bit 2 is ctrl and bit 4 is alt. For example, nShift 3 sets ctrl
    // and shift but not alt.
    const CEventPrefix modifiers(
        "local e_Modifiers = {};e_Modifiers.ctrl=%s;e_Modifiers.alt=%s;e_Modifiers.shift=%s;",
        {(nShift & 2) != 0, (nShift & 4) != 0, (nShift & 1) != 0});
    // The object-relative x and y become e_XObject and e_YObject, and the parent coordinates
    // become e_X and e_Y. The modifiers prefix is inserted at the %s after e_Button.
    return CEventPrefix(
        "local this=\"%s\";local e_Button=%d;%slocal e_XObject=%d;local e_YObject=%d;local e_X=%d;local e_Y=%d;",
        {m_strObjectName, nButton, modifiers, x, y, xParent, yParent});
}
