// The script table form of a tree node: the keys "Text", "Data", "Selected", "Expanded",
// "NodeIndex", "ImageIndex", "SelectedImageIndex" and "Checked". Portable.
#pragma once

struct lua_State;
class CQelTreeData;

// The entries of the table at the stack index whose key is one of the names and whose value has
// the key's type change the record: the texts take strings or numbers, the flags booleans, the
// image indexes numbers (truncated), NodeIndex a string or number that is not empty. Checked is
// always 0 without check boxes. Other entries are ignored.
void ReadTreeNodeTable(lua_State* L, int nIndex, CQelTreeData& record, bool bCheckBoxes);
// Pushes a new table with all eight keys in the order above.
void PushTreeNodeTable(lua_State* L, const CQelTreeData& record);
