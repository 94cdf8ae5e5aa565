// The grid property applier.
#include "scriptlib/objects/GridPropertyApplier_win.h"

#include <iterator>

#include <lua.hpp>

#include "core/ObjectServices.h"
#include "core/ScriptBinding.h"
#include "objects/DataGridObject.h"
#include "scriptlib/objects/ObjectPropertyValues.h"
#include "util/KoFontMeasure.h"

namespace {

// ApplyGridProperties returns this when the grid or the Lua state is null.
constexpr int kStatusNoObject = 1126;

// The property table being applied: each key is looked up directly (raw) and read when its value
// has the key's type; the value is popped again at once.
class CGridPropertyTable {
public:
    // The table index must be absolute, because every read pushes a value and a relative index
    // would then point at the wrong slot.
    CGridPropertyTable(lua_State* L, int nTable) : m_L(L), m_nTable(nTable) {}

    bool Number(const char* pszKey, int& nValue) const
    {
        return Read(pszKey, LUA_TNUMBER, [&] { nValue = TruncateToInt(lua_tonumber(m_L, -1)); });
    }
    bool Colour(const char* pszKey, DWORD& crValue) const
    {
        return Read(pszKey, LUA_TNUMBER, [&] { crValue = ColourFromNumber(lua_tonumber(m_L, -1)); });
    }
    bool Boolean(const char* pszKey, bool& bValue) const
    {
        return Read(pszKey, LUA_TBOOLEAN, [&] { bValue = lua_toboolean(m_L, -1) != 0; });
    }
    bool Text(const char* pszKey, CString& strValue) const
    {
        // Only a real string is taken: lua_type gives LUA_TNUMBER for a number, so a numeric
        // FontName or TooltipText is skipped rather than converted.
        return Read(pszKey, LUA_TSTRING, [&] { strValue = lua_tostring(m_L, -1); });
    }

private:
    template <class Take>
    bool Read(const char* pszKey, int nType, Take take) const
    {
        // One push and one pop per read keep the stack balanced. When the key is absent or has
        // another type, the out value is left untouched, so callers reuse one variable across
        // keys.
        PushField(m_L, m_nTable, pszKey);
        const bool bHas = lua_type(m_L, -1) == nType;
        if (bHas)
            take();
        lua_pop(m_L, 1);
        return bHas;
    }

    lua_State* m_L;
    int m_nTable;
};

void ApplyCounts(CKivoraDataGridObject& grid, const CGridPropertyTable& table, GridPropertyChanges& changes)
{
    static constexpr struct {
        const char* pszKey;
        bool (CKivoraDataGridObject::*set)(int);
    } kCounts[] = {
        {"Rows", &CKivoraDataGridObject::SetRowCount},
        {"Columns", &CKivoraDataGridObject::SetColumnCount},
        {"FixedRows", &CKivoraDataGridObject::SetFixedRowCount},
        {"FixedColumns", &CKivoraDataGridObject::SetFixedColumnCount},
    };
    int nCount = 0;
    for (const auto& key : kCounts) {
        // Rows and Columns are set before FixedRows and FixedColumns, in the order of the table.
        if (table.Number(key.pszKey, nCount)) {
            (grid.*key.set)(nCount);  // a refusal is not reported
            // The redraw flag is raised whenever a count was given, even when the setter refused
            // it.
            changes.bRedraw = true;
        }
    }
}

void ApplyColours(CKivoraDataGridObject& grid, const CGridPropertyTable& table, GridPropertyChanges& changes)
{
    static constexpr struct {
        const char* pszKey;
        void (CKivoraDataGridObject::*set)(DWORD);
    } kColours[] = {
        {"TextColor", &CKivoraDataGridObject::SetTextColor},
        {"TextBackgroundColor", &CKivoraDataGridObject::SetTextBackgroundColor},
        {"FixedTextColor", &CKivoraDataGridObject::SetFixedTextColor},
        {"FixedBackgroundColor", &CKivoraDataGridObject::SetFixedTextBackgroundColor},
        {"GridLineColor", &CKivoraDataGridObject::SetGridLinesColor},
        {"GridBackgroundColor", &CKivoraDataGridObject::SetGridBackgroundColor},
        {"TitleTipBackgroundColor", &CKivoraDataGridObject::SetTooltipBackgroundColor},
        {"TitleTipTextColor", &CKivoraDataGridObject::SetTooltipTextColor},
    };
    DWORD crColour = 0;
    for (const auto& key : kColours) {
        // Keys differ from setter names, for example FixedBackgroundColor goes to
        // SetFixedTextBackgroundColor, and the TitleTip keys go to the tooltip setters.
        if (table.Colour(key.pszKey, crColour)) {
            (grid.*key.set)(crColour);
            changes.bRedraw = true;
        }
    }
}

void ApplySwitches(CKivoraDataGridObject& grid, const CGridPropertyTable& table)
{
    static constexpr struct {
        const char* pszKey;
        void (CKivoraDataGridObject::*set)(bool);
    } kSwitches[] = {
        {"Editable", &CKivoraDataGridObject::SetEditable},
        {"Selectable", &CKivoraDataGridObject::SetSelectable},
        {"CellDragAndDrop", &CKivoraDataGridObject::SetDragAndDrop},
        {"ResizableRows", &CKivoraDataGridObject::SetRowResize},
        {"ResizableColumns", &CKivoraDataGridObject::SetColumnResize},
    };
    bool bOn = false;
    for (const auto& key : kSwitches) {
        // Switches and GridLines mark no change, so on their own they leave every
        // GridPropertyChanges flag false.
        if (table.Boolean(key.pszKey, bOn))
            (grid.*key.set)(bOn);
    }
    int nMode = 0;
    if (table.Number("GridLines", nMode))
        grid.SetGridLines(nMode);
}

// True when a font key was given.
bool ApplyFont(CKoFont& font, const CGridPropertyTable& table)
{
    bool bChanged = false;
    CString strName;
    // An empty FontName is ignored, and the current face is kept.
    if (table.Text("FontName", strName) && !strName.IsEmpty()) {
        font.m_strFaceName = strName;
        bChanged = true;
    }
    int nNumber = 0;
    if (table.Number("FontSize", nNumber)) {
        font.m_nHeight = FontPointsToHeight(nNumber);
        bChanged = true;
    }
    static constexpr struct {
        const char* pszKey;
        BYTE CKoFont::*field;
    } kFlags[] = {
        {"FontStrikeout", &CKoFont::m_bStrikeOut},
        {"FontUnderline", &CKoFont::m_bUnderline},
        {"FontItalic", &CKoFont::m_bItalic},
    };
    bool bFlag = false;
    for (const auto& key : kFlags) {
        if (table.Boolean(key.pszKey, bFlag)) {
            // Each flag byte is stored as 1 or 0.
            font.*key.field = bFlag ? 1 : 0;
            bChanged = true;
        }
    }
    if (table.Boolean("FontAntiAlias", bFlag)) {
        font.m_nAntialias = bFlag ? 1 : 0;
        bChanged = true;
    }
    if (table.Number("FontWeight", nNumber)) {
        font.m_nWeight = nNumber;
        bChanged = true;
    }
    if (table.Number("FontScript", nNumber)) {
        // Only the low 8 bits are kept: 418 (0x1A2) gives 162 (0xA2).
        font.m_nCharSet = static_cast<BYTE>(nNumber & 0xFF);
        bChanged = true;
    }
    return bChanged;
}

// Enabled and Visible; the shared operations' status, 0 when none ran.
int ApplyStates(CKivoraDataGridObject& grid, lua_State* L, const CGridPropertyTable& table, bool bShared,
                GridPropertyChanges& changes)
{
    int nStatus = kStatusSuccess;
    bool bOn = false;
    // With shared operations the change goes through SetObjectEnabled by object name, otherwise
    // straight to m_nEnabled; both paths mark a redraw.
    if (table.Boolean("Enabled", bOn)) {
        if (bShared)
            nStatus = SetObjectEnabled(L, grid.m_strObjectName, kKindGrid, bOn, false);
        else
            grid.m_nEnabled = bOn ? 1 : 0;
        changes.bRedraw = true;
    }
    if (table.Boolean("Visible", bOn)) {
        // When both Enabled and Visible are given with shared operations, the status from the
        // Visible call is the one returned.
        if (bShared)
            nStatus = SetObjectVisible(L, grid.m_strObjectName, kKindGrid, bOn, false);
        else
            grid.m_nVisible = bOn ? 1 : 0;
        changes.bRedraw = true;
    }
    return nStatus;
}

void ApplyRectangle(CKivoraDataGridObject& grid, const CGridPropertyTable& table, GridPropertyChanges& changes)
{
    CRect& rect = grid.m_rect;
    const CPoint offset = GetObjectPageOffset(grid);
    int nNumber = 0;
    if (table.Number("X", nNumber)) {
        // The page offset is added as long long, so the sum cannot overflow int before
        // ClampCoordinate. For example, X 10, offset 200 and left 150 give 210 and a shift of 60.
        const int nLeft = ClampCoordinate(static_cast<long long>(nNumber) + offset.x);
        if (nLeft != rect.left) {
            // OffsetRect moves both edges, so the width is kept.
            rect.OffsetRect(nLeft - rect.left, 0);
            changes.bMoved = changes.bLayout = true;
        }
    }
    if (table.Number("Y", nNumber)) {
        const int nTop = ClampCoordinate(static_cast<long long>(nNumber) + offset.y);
        if (nTop != rect.top) {
            rect.OffsetRect(0, nTop - rect.top);
            changes.bMoved = changes.bLayout = true;
        }
    }
    // A negative or unchanged width is ignored. Width is applied after X, so the new right edge is
    // measured from the moved left edge.
    if (table.Number("Width", nNumber) && nNumber >= 0 && nNumber != rect.Width()) {
        rect.right = rect.left + ClampCoordinate(nNumber);
        changes.bResized = changes.bLayout = true;
    }
    if (table.Number("Height", nNumber) && nNumber >= 0 && nNumber != rect.Height()) {
        rect.bottom = rect.top + ClampCoordinate(nNumber);
        changes.bResized = changes.bLayout = true;
    }
}

void ApplyRest(CKivoraDataGridObject& grid, const CGridPropertyTable& table)
{
    int nCursor = 0;
    if (table.Number("Cursor", nCursor))
        grid.m_nCursor = nCursor;
    CString strTip;
    // Unlike FontName, an empty text is stored as given.
    if (table.Text("TooltipText", strTip))
        grid.m_strTooltipText = strTip;
    bool bOn = false;
    // Each anchor key present as a boolean sets or clears its own resize flag.
    for (const ResizeAnchorKey& anchor : kResizeAnchorKeys) {
        if (table.Boolean(anchor.pszKey, bOn))
            grid.SetResizeFlag(anchor.nFlag, bOn);
    }
}

}  // namespace

int ApplyGridProperties(CKivoraDataGridObject* pGrid, lua_State* L, int nTable, bool bSharedOperations,
                        GridPropertyChanges& changes)
{
    // The null check comes before any use of the stack.
    if (pGrid == nullptr || L == nullptr)
        return kStatusNoObject;
    if (nTable < 0)
        nTable = lua_gettop(L) + nTable + 1;
    CheckTableArg(L, nTable);
    // The flags are reset first, so they reflect only this call.
    changes = GridPropertyChanges();
    const CGridPropertyTable table(L, nTable);
    ApplyCounts(*pGrid, table, changes);
    ApplyColours(*pGrid, table, changes);
    ApplySwitches(*pGrid, table);
    const bool bFontChanged = ApplyFont(pGrid->m_font, table);
    const int nStatus = ApplyStates(*pGrid, L, table, bSharedOperations, changes);
    ApplyRectangle(*pGrid, table, changes);
    ApplyRest(*pGrid, table);
    // ReleaseWindow runs last, after every other property is in place, and only when ApplyFont
    // reported a font key.
    if (bFontChanged)
        pGrid->ReleaseWindow();
    // The other steps report no status, so the result is the status from ApplyStates.
    return nStatus;
}
