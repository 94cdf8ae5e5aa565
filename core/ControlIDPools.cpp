// The pools' ranges, in their order.
#include "core/ControlIDPools.h"

#include "objects/BaseObject.h"

namespace {

struct PoolRange {
    int nKind;
    int nFirst;
};

// Each pool holds 200 IDs from its first one.
constexpr int kPoolSize = 200;
constexpr PoolRange kRanges[CControlIDPools::kPoolCount] = {
    {kKindFlash, 3000},    {kKindWeb, 3200},         {kKindVideo, 3400},    {kKindInput, 3800},
    {kKindListBox, 3600},  {kKindComboBox, 4000},    {kKindProgress, 4200}, {kKindTree, 4400},
    {kKindRadioButton, 4600}, {kKindRichText, 4800}, {kKindCheckBox, 5000}, {kKindGrid, 5200},
    {kKindPDF, 7000},
};
// Pools 1 to 10 are released at every page change.
constexpr int kPagePools = 10;

}  // namespace

CControlIDPools::CControlIDPools()
{
    for (int i = 0; i < kPoolCount; ++i)
        m_pools[i].Init(kRanges[i].nFirst, kRanges[i].nFirst + kPoolSize - 1);
    m_activeX.Init();
}

CUniqueWindowIDMgr* CControlIDPools::GetPool(int nKind)
{
    for (int i = 0; i < kPoolCount; ++i) {
        if (kRanges[i].nKind == nKind)
            return &m_pools[i];
    }
    return nullptr;
}

void CControlIDPools::ReleasePagePools()
{
    for (int i = 0; i < kPagePools; ++i)
        m_pools[i].ReleaseAll();
}
