// What a control window reaches of the page object that made it: the object's events on the
// player's event road and the automatic tab order. The object kinds implement it; a control knows
// nothing else of its owner.
#pragma once

class CEventPrefix;

class CKoControlOwner {
public:
    // Runs the owner's script for the event with the prefix; nothing when it has none or its
    // container is not shown.
    virtual void FireEvent(const char* pszEventName, const CEventPrefix& prefix) = 0;
    // The same with the plain prefix 'local this="<name>";'.
    virtual void FireEvent(const char* pszEventName) = 0;
    // Tab in the control: the focus moves on (back with Shift) in the page's automatic tab order.
    virtual void HandleTabKey(bool bShiftDown) = 0;

protected:
    ~CKoControlOwner() = default;
};
