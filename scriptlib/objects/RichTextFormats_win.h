// The character and paragraph formats of the RichText library: script tables to and from the rich
// edit control's format records, one key per record member. The extended keys are exchanged only
// when the control takes the extended records. Windows build only.
#pragma once

#include <windows.h>

#include <richedit.h>

struct lua_State;

// A new table of the character format on the stack. With bConsistentOnly, keys whose mask flag
// the control did not report are left out; without it every key gets the record's value.
void PushCharFormat(lua_State* L, const CHARFORMAT2A& format, bool bConsistentOnly, bool bExtended);
// The record from the table at the index: mask flags and members of the keys given with the right
// type; other fields are skipped. The record must be cleared before.
void ReadCharFormat(lua_State* L, int nTable, CHARFORMAT2A& format, bool bExtended);

void PushParaFormat(lua_State* L, const PARAFORMAT2& format, bool bConsistentOnly, bool bExtended);
void ReadParaFormat(lua_State* L, int nTable, PARAFORMAT2& format, bool bExtended);

// The record sizes the control is given: the extended records or their basic forms.
UINT CharFormatSize(bool bExtended);
UINT ParaFormatSize(bool bExtended);
