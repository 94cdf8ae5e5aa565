// The mouse states the picture kinds (Image, SlideShow) share: hovering highlights the object with
// its sound and "On Enter", leaving returns it to normal with "On Leave", and pressing plays the
// click sound. A hidden object stays normal.
#pragma once

#include "objects/BaseObject.h"
#include "objects/ObjectPlay_win.h"
#include "objects/ObjectSound.h"

template <class Picture>
void PictureMouseOver(Picture& object)
{
    if (!object.m_nVisible) {
        object.m_nDrawState = kStateNormal;
        return;
    }
    SetObjectCursor(object.m_nCursor);
    if (object.m_nDrawState == kStateHighlighted || object.m_nDrawState == kStateDown)
        return;
    object.m_nDrawState = kStateHighlighted;
    PlayObjectSound(object, object.m_nHighlightSound, object.m_strHighlightSoundFile, false);
    if (RunMouseEvent(object, "On Enter"))
        FollowHover(object);
}

template <class Picture>
void PictureMouseOut(Picture& object)
{
    if (!object.m_nVisible) {
        object.m_nDrawState = kStateNormal;
        return;
    }
    if (object.m_nDrawState == kStateNormal)
        return;
    object.m_nDrawState = kStateNormal;
    SetArrowCursor();
    RunMouseEvent(object, "On Leave");
}

template <class Picture>
void PictureButtonDown(Picture& object)
{
    if (!object.m_nVisible) {
        object.m_nDrawState = kStateNormal;
        return;
    }
    if (object.m_nDrawState == kStateDown)
        return;
    object.m_nDrawState = kStateDown;
    PlayObjectSound(object, object.m_nClickSound, object.m_strClickSoundFile, true);
}
