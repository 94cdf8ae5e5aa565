// The markup button: an owner-drawn push or toggle button painted in one of seven themes, with a
// caption that is plain text or markup with clickable hyperlinks, an optional icon or picture, a
// caption colour and the alignments of caption and image. It follows the pointer (hot state, enter
// and leave), clicks with the mouse, Space or Enter, hands Tab to its owner's tab order, and turns
// all that into the virtual operations below, which the xButton object's control fills in.
// Windows build only.
#pragma once

#include <memory>

#include "controls/KoControlWnd.h"
#include "controls/MarkupCaption.h"
#include "platform/classlib/text.h"

class CISImageEx;

class CKoMarkupButton : public CKoControlWnd {
public:
    // The caption colour and the image path (applied by SetImageFile) it starts with.
    CKoMarkupButton(CKoControlOwner* pOwner, COLORREF crText, const CString& strImagePath);
    ~CKoMarkupButton() override;

    // Creates the owner-drawn "BUTTON" window (BS_OWNERDRAW is added) with the fixed control ID.
    BOOL Create(LPCSTR lpszText, DWORD dwStyle, const CRect& rect, CWnd* pParent, UINT nID);

    // Clears the checked, pressed and hot states.
    void ClearButtonState();
    void SetTextColor(COLORREF crText);
    // Stores the path; with bApply loads it: an empty path removes the image, otherwise the file is
    // read as an icon, failing that as a picture, and shown at its own size. 1 when an image is
    // shown, else 0.
    int SetImageFile(const CString& strPath, bool bApply);
    const CString& GetImageFile() const { return m_strImagePath; }
    bool HasImage() const;
    // Switching the toggle mode off releases the button.
    void SetToggleMode(bool bToggle);
    bool GetToggleMode() const { return m_bToggle; }
    // Themes 0 to 6; any other index changes nothing and gives false.
    bool SetTheme(int nTheme);
    int GetTheme() const { return m_nTheme; }
    // The caption is read as markup (true) or plain text; the window text is read again.
    void EnableMarkup(bool bMarkup);
    bool IsMarkupEnabled() const { return m_bMarkup; }
    // The image's place (0 to 8, as the caption's) and its relation to the caption: 0 each placed on
    // its own, 1 image left of the caption, 2 right of it, 3 above it, 4 below it.
    void SetImageAlignment(int nAlignment);
    void SetImageTextRelation(int nRelation);
    // Down (1) or up (0): a toggle button's state, the pressed look of any button.
    int GetCheck() const { return m_nChecked; }
    bool IsHot() const { return m_bHot; }
    const MarkupCaption& GetCaption() const { return m_caption; }
    // Where the first piece of the hyperlink is shown, in client coordinates; empty when it is not.
    CRect GetLinkRect(int nLink);

protected:
    // The operations the owner's control fills in; the base does nothing.
    virtual void FireClick(int nCheck);
    virtual void FireRightClick(int nCheck);
    virtual void FireEnter();
    virtual void FireLeave();
    virtual void FireHyperlink(const CString& strText);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnDestroy() override;

private:
    struct Placement;
    void OnClicked();
    void ReadCaption();
    void ReleaseImage();
    void Redraw();
    void LeaveHot();
    // The caption laid out in the window's fonts, and where it and the image go.
    Placement Place(HDC hDC);
    int LinkAt(CPoint point);
    void DrawItem(const DRAWITEMSTRUCT& item);

    CString m_strImagePath;
    HICON m_hIcon = nullptr;
    std::unique_ptr<CISImageEx> m_pPicture;
    bool m_bToggle = false;
    int m_nChecked = 0;
    bool m_bHot = false;
    bool m_bTracking = false;  // a leave notice is asked for
    int m_nPressedLink = -1;   // the hyperlink the left button went down on
    int m_nTheme = 0;
    bool m_bMarkup = false;
    int m_nImageAlignment = 0;
    int m_nImageTextRelation = 3;
    MarkupCaption m_caption;
};
