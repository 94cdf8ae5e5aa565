// The XML script library: one global document that scripts load, read by element path, change
// and save.
#pragma once

struct lua_State;
struct luaL_Reg;

// Load, Save, GetXML, SetXML, GetElementXML, InsertXML, GetValue, SetValue, RemoveElement,
// GetAttribute, SetAttribute, RemoveAttribute, Count, GetElementNames, GetAttributeNames; ended
// by {nullptr, nullptr}.
extern const luaL_Reg g_XMLLibrary[];
// Sets the fields Delimiter, the status codes and the insertion modes in the table on top.
void AddXMLLibraryFields(lua_State* L);
