/*
 * Exchanges a tree node's record with a visitor: a version mark, then text, data, flags, node
 * index, image indexes and check state in a fixed order.
 */
#include "objects/TreeData.h"

IMPLEMENT_DYNCREATE(CQelTreeData, CKoRecord)

void CQelTreeData::Exchange(CRecordVisitor& visitor)
{
    visitor.Version();
    visitor.Text("Text", m_strText);
    visitor.Text("Data", m_strData);
    visitor.Int("Selected", m_nSelected);
    visitor.Int("Expanded", m_nExpanded);
    visitor.Text("NodeIndex", m_strNodeIndex);
    visitor.Int("ImageIndex", m_nImageIndex);
    visitor.Int("SelectedImageIndex", m_nSelectedImageIndex);
    visitor.Int("Checked", m_nChecked);
}
