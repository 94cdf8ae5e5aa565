// What the Label and the Paragraph share in play: the mouse states with their sounds and events,
// the text colour of a visual state and a device context of the host window for measuring.
#pragma once

#include <windows.h>

#include "objects/BaseObject.h"
#include "platform/classlib/dc.h"

// The sound settings of an object: kind 0 none, 1 the project's default file, 2 the own file.
struct ObjectSoundChoice {
    int nHighlightSound;
    const CString& strHighlightSoundFile;
    int nClickSound;
    const CString& strClickSoundFile;
};

// The colour of the visual state: normal 0, highlighted 1, down 3 and 4, disabled 2 and 5.
COLORREF StateTextColor(int nState, DWORD crNormal, DWORD crHighlight, DWORD crDown, DWORD crDisabled);

// The mouse handlers of the Label kinds (the view has hit-tested, so no position is needed).
void TextObjectMouseOver(CKivoraBaseObject& object, const ObjectSoundChoice& sounds);
void TextObjectMouseOut(CKivoraBaseObject& object);
void TextObjectLButtonDown(CKivoraBaseObject& object, const ObjectSoundChoice& sounds);
void TextObjectLButtonUp(CKivoraBaseObject& object);
// Runs "On Right-Click" when it has a script; no state change and no checks.
void RunRightClickEvent(CKivoraBaseObject& object);

// The device context of the object's host window (the screen's while its container is not shown)
// for measuring text.
class CMeasureDC {
public:
    explicit CMeasureDC(const CKivoraBaseObject& object);
    ~CMeasureDC();
    CMeasureDC(const CMeasureDC&) = delete;
    CMeasureDC& operator=(const CMeasureDC&) = delete;
    CDC* Get() { return m_hDC != nullptr ? &m_dc : nullptr; }

private:
    HWND m_hWnd;
    HDC m_hDC;
    CDC m_dc;
};
