// Dotted version numbers such as 10.0.45 or V2.1, compared and combined part by part as
// integers, and the number tests that decide how the expression evaluator reads an operand.
#pragma once

#include "platform/classlib/text.h"

// A parsed version holds at most this many parts; parts a text does not have count as 0.
constexpr int KV_VERSION_PARTS = 200;

// Not empty; first character a digit, "+", "-" or "."; the others digits or "."; at most one "."
// in all and not at the end. ("12", "-3", "1.5", ".5" pass; "1.", "1.2.3", "1e3" do not.)
bool IsNumberText(const char* pszText);
// As IsNumberText, with exactly one ".".
bool IsDecimalText(const char* pszText);
// A digit or "V"/"v" first, then digits and "."; three parts at least without the "V"; not ending
// in "."; fewer than KV_VERSION_PARTS parts. ("1.2.3", "V5", "v1.2" pass; "1.2", "V", "V.1" do not.)
bool IsVersionText(const char* pszText);

// Cuts the text (after a leading "V"/"v") at each "." into at most KV_VERSION_PARTS parts and
// returns their number; a piece that is not a number gives 0. Pieces past the last part are
// ignored. Parts out of the 32-bit range are clamped to it.
int ParseVersionParts(const char* pszText, int (&aParts)[KV_VERSION_PARTS]);
// 1 when A is higher, -1 when B is higher, 0 when equal ("1.2" equals 1.2.0).
int CompareVersionParts(const char* pszA, const char* pszB);
int CompareVersionStrings(const char* pszA, const char* pszB);
// Part-wise sum and difference (a negative difference part is written as 0).
CString AddVersions(const char* pszA, const char* pszB);
CString SubtractVersions(const char* pszA, const char* pszB);
