/*
 * Helpers for tests of the defaults a newly created object of one kind starts with.
 * ExpectKindDefaults creates the object through its class record and compares three things with
 * the KindDefaults entry: base field lines that must appear somewhere in the field dump, the event
 * list in order with empty scripts, and the dump's lines after its EventList lines. F and T build
 * expected field lines as name=value or name="text", and Tail cuts byte tails.
 */
#include "tests/objects/KindDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "objects/BaseObject.h"
#include "objects/NewObjectReadOrder.h"
#include "tests/support/RecordTestSupport.h"

namespace kindtest {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::string PathOf(const std::string& line) { return line.substr(0, line.find('=')); }

}  // namespace

std::string F(const char* name, long long value) { return std::string(name) + "=" + std::to_string(value); }
std::string T(const char* name, const char* text) { return std::string(name) + "=\"" + text + "\""; }

std::vector<BYTE> Tail(const std::vector<BYTE>& bytes, size_t n)
{
    // Gives the last n bytes, or all of them when n exceeds the size.
    return n <= bytes.size() ? std::vector<BYTE>(bytes.end() - static_cast<long>(n), bytes.end()) : bytes;
}

void ExpectKindDefaults(const KindDefaults& kind)
{
    SCOPED_TRACE(kind.pszClassName);
    // Set before CreateObject so the object's defaults are read in this order.
    SetNewObjectReadOrder(0);  // the defaults of a project read left to right
    EXPECT_STREQ(kind.pClass->m_lpszClassName, kind.pszClassName);
    std::unique_ptr<CKivoraBaseObject> pObject(static_cast<CKivoraBaseObject*>(kind.pClass->CreateObject()));
    EXPECT_EQ(pObject->m_LayoutRect, pObject->m_rect);

    const Lines dump = recordtest::DumpFields(*pObject);
    for (const std::string& line : kind.base)
        EXPECT_NE(std::find(dump.begin(), dump.end(), line), dump.end()) << line;

    Lines events;
    for (POSITION pos = pObject->m_EventList.GetHeadPosition(); pos;) {
        const auto* pEvent = static_cast<CKoEvent*>(pObject->m_EventList.GetNext(pos));
        events.push_back(std::string(pEvent->m_strEventName) + "|" + pEvent->m_strArguments.GetString());
        EXPECT_TRUE(pEvent->m_strScript.IsEmpty());
    }
    EXPECT_EQ(events, kind.events);

    // Tells whether kind.own lists a line for the path; Font lines past the events count only when
    // listed, every other line always.
    const auto named = [&](const std::string& path) {
        return std::any_of(kind.own.begin(), kind.own.end(), [&](const std::string& line) { return PathOf(line) == path; });
    };
    Lines own;
    bool bOwn = false;
    // Lines count as own after the first line beginning with "EventList"; every line with that
    // prefix is itself skipped.
    for (const std::string& line : dump) {
        if (StartsWith(line, "EventList")) {
            bOwn = true;
            continue;
        }
        if (bOwn && (!StartsWith(line, "Font.") || named(PathOf(line))))
            own.push_back(line);
    }
    EXPECT_EQ(own, kind.own);
}

}  // namespace kindtest
