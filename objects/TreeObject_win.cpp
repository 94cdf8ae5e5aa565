// The Tree object's part in play: its tree-view control, filled from the node model and read
// back into it when released.
#include "objects/TreeObject.h"

#include <windows.h>

#include "objects/MenuPage.h"
#include "objects/ObjectHost.h"
#include "objects/QelTreeCtrl_win.h"

namespace {

// The image list file: the path itself when it names a file, else beside the project's source.
CString ImageListPath(const CKivoraTreeObject& tree)
{
    if (::GetFileAttributesA(tree.m_strImageList.GetString()) != INVALID_FILE_ATTRIBUTES)
        return tree.m_strImageList;
    CObjectHost* pHost = tree.GetHost();
    return pHost != nullptr ? pHost->GetPlayer().GetSourceFolder() + "\\" + tree.m_strImageList : tree.m_strImageList;
}

}  // namespace

void CKivoraTreeObject::Draw(CWnd*, CDC*, CToolTipCtrl*, int)
{
    if (CQelTreeCtrl* pControl = GetControl()) {
        pControl->PlaceAt(m_rect);
        pControl->ShowWindow(m_nVisible ? SW_SHOW : SW_HIDE);
        return;
    }
    ReleaseWindow();
    CWnd* pHostWnd = GetContainer() != nullptr ? GetContainer()->GetHostWnd() : nullptr;
    m_pControl = new CQelTreeCtrl(this);
    if (!m_pControl->Create(GetControlStyle(), GetControlExStyle(), m_rect, pHostWnd, GetControlIDPool())) {
        ReleaseWindow();  // the next paint tries again
        return;
    }
    if (m_nShowCheckBoxes) {
        const HWND hWnd = m_pControl->GetSafeHwnd();
        ::SetWindowLongA(hWnd, GWL_STYLE, ::GetWindowLongA(hWnd, GWL_STYLE) | TVS_CHECKBOXES);
    }
    m_pControl->SetColors(m_crTextColor, m_crBackgroundColor);
    m_pControl->SetOwnerFont(m_font);
    if (!m_strImageList.IsEmpty() && m_nUseImageList)
        m_pControl->LoadImageList(ImageListPath(*this), m_crImageListTransColor);
    m_pControl->SendMessage(TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(m_crTextColor));
    m_pControl->SendMessage(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(m_crBackgroundColor));
    // The records move into the items; those the control refused go with the old nodes.
    m_pControl->InsertNodeTree(m_pNodes);
    DeleteNodes();
    m_pControl->PlaceAt(m_rect);
    m_pControl->ShowWindow(m_nVisible ? SW_SHOW : SW_HIDE);
}

void CKivoraTreeObject::ReleaseWindow()
{
    // Destroying the window hands its records back as the node model and gives its ID back.
    delete m_pControl;
    m_pControl = nullptr;
}

CWnd* CKivoraTreeObject::GetWnd(bool bMustExist)
{
    return bMustExist ? GetControl() : m_pControl;
}

void CKivoraTreeObject::OnPageResized(int nPageWidth, int nPageHeight)
{
    const CRect rectBefore = m_rect;
    CKivoraBaseObject::OnPageResized(nPageWidth, nPageHeight);
    if (m_rect != rectBefore) {
        if (CQelTreeCtrl* pControl = GetControl())
            pControl->PlaceAt(m_rect);
    }
}

CQelTreeCtrl* CKivoraTreeObject::GetControl() const
{
    return m_pControl != nullptr && m_pControl->IsWindow() ? m_pControl : nullptr;
}
