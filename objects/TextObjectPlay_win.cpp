/*
 * Implements what text objects share in play: picking a colour for a visual state, the mouse-state
 * transitions, and a scoped device context of the host window. Each handler resets the visual
 * state of a hidden object and ignores a disabled one. Otherwise it sets m_nDrawState, plays the
 * chosen sound, repaints at once and runs the script event. CMeasureDC gets its device context in
 * the constructor and releases it in the destructor.
 */
#include "objects/TextObjectPlay_win.h"

#include "objects/MenuPage.h"
#include "objects/ObjectPlay_win.h"
#include "platform/classlib/wnd.h"
#include "objects/ObjectSound.h"

COLORREF StateTextColor(int nState, DWORD crNormal, DWORD crHighlight, DWORD crDown, DWORD crDisabled)
{
    switch (nState) {
    case kStateHighlighted:
        return crHighlight;
    case kStateDown:
    case kStateDownHighlighted:
        return crDown;
    case kStateDisabled:
    case kStateDownDisabled:
        return crDisabled;
    default:
        return crNormal;
    }
}

void TextObjectMouseOver(CKivoraBaseObject& object, const ObjectSoundChoice& sounds)
{
    if (!object.m_nVisible) {
        object.ResetVisualState();
        return;
    }
    if (!object.m_nEnabled)
        return;
    SetObjectCursor(object.m_nCursor);
    // An object that is already highlighted or down does not replay the highlight sound or rerun
    // On Enter when the mouse moves over it again.
    if (object.m_nDrawState == kStateHighlighted || object.m_nDrawState == kStateDown)
        return;
    object.m_nDrawState = kStateHighlighted;
    PlayObjectSound(object, sounds.nHighlightSound, sounds.strHighlightSoundFile, false);
    RepaintObjectNow(object);
    RunMouseEvent(object, "On Enter", true);
}

void TextObjectMouseOut(CKivoraBaseObject& object)
{
    if (!object.m_nVisible) {
        object.ResetVisualState();
        return;
    }
    if (!object.m_nEnabled || object.m_nDrawState == kStateNormal)
        return;
    object.m_nDrawState = kStateNormal;
    SetArrowCursor();
    RepaintObjectNow(object);
    RunMouseEvent(object, "On Leave", false);
}

void TextObjectLButtonDown(CKivoraBaseObject& object, const ObjectSoundChoice& sounds)
{
    if (!object.m_nVisible) {
        object.ResetVisualState();
        return;
    }
    if (!object.m_nEnabled || object.m_nDrawState == kStateDown)
        return;
    object.m_nDrawState = kStateDown;
    PlayObjectSound(object, sounds.nClickSound, sounds.strClickSoundFile, true);
    RepaintObjectNow(object);
}

void TextObjectLButtonUp(CKivoraBaseObject& object)
{
    if (!object.m_nVisible) {
        object.ResetVisualState();
        return;
    }
    if (!object.m_nEnabled)
        return;
    object.m_nDrawState = kStateHighlighted;
    RepaintObjectNow(object);
    // The visibility and enablement from before the script runs. If On Click changes either,
    // FollowHover brings the hover state up to date.
    const int nVisible = object.m_nVisible;
    const int nEnabled = object.m_nEnabled;
    RunMouseEvent(object, "On Click", false);
    // The script may have changed the draw state. An object that is still enabled is set back to
    // highlighted.
    if (object.m_nEnabled)
        object.m_nDrawState = kStateHighlighted;
    if (object.m_nVisible != nVisible || object.m_nEnabled != nEnabled)
        FollowHover(object);
}

void RunRightClickEvent(CKivoraBaseObject& object)
{
    if (!object.GetEventScript("On Right-Click").IsEmpty())
        RunMouseEvent(object, "On Right-Click", false);
}

// The initialisers depend on the members' declaration order: m_hWnd, then m_hDC, then m_dc. A null
// window makes GetDC return the screen's context, so text can be measured before the page has a
// host.
CMeasureDC::CMeasureDC(const CKivoraBaseObject& object)
    : m_hWnd(object.GetContainer() != nullptr && object.GetContainer()->GetHostWnd() != nullptr
                 ? object.GetContainer()->GetHostWnd()->GetSafeHwnd()
                 : nullptr),
      m_hDC(::GetDC(m_hWnd)),
      m_dc(m_hDC)
{
}

CMeasureDC::~CMeasureDC()
{
    // GetDC can fail and return null. Get then gives null, and nothing is released.
    if (m_hDC != nullptr)
        ::ReleaseDC(m_hWnd, m_hDC);
}
