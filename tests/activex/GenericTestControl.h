// The identities and dispatch IDs of the generic test control (GenericTestControl.dll), shared by
// the control and the tests that host it.
#pragma once

#include <windows.h>
#include <oaidl.h>

namespace generic_control {

// {1EAF3FAD-6A65-4B50-BA18-7BDB115384F2}, events {F4A0643F-9C6A-495E-905E-0D24A9AB551A}
constexpr CLSID kClsid = {0x1EAF3FAD, 0x6A65, 0x4B50, {0xBA, 0x18, 0x7B, 0xDB, 0x11, 0x53, 0x84, 0xF2}};
constexpr IID kEventsIid = {0xF4A0643F, 0x9C6A, 0x495E, {0x90, 0x5E, 0x0D, 0x24, 0xA9, 0xAB, 0x55, 0x1A}};
// {F4400AEB-4CA2-49BA-82AD-76C9A8784783}, events {C08E04DA-D0A3-4436-92E1-2BDE866164CD}
constexpr CLSID kNoClassInfoClsid = {0xF4400AEB, 0x4CA2, 0x49BA, {0x82, 0xAD, 0x76, 0xC9, 0xA8, 0x78, 0x47, 0x83}};
constexpr IID kNoClassInfoEventsIid = {0xC08E04DA, 0xD0A3, 0x4436, {0x92, 0xE1, 0x2B, 0xDE, 0x86, 0x61, 0x64, 0xCD}};

// Properties.
constexpr DISPID kText = 1;    // text, "hello" at first
constexpr DISPID kNumber = 2;  // integer, 42 at first
// Methods.
constexpr DISPID kAdd = 3;          // (a, b) -> a + b
constexpr DISPID kFire = 4;         // (dispid, args...): fires the event with the args at once
constexpr DISPID kFireLater = 5;    // (delay ms, dispid, args...): fires it from the control's timer
constexpr DISPID kUserMode = 6;     // () -> the site's ambient user mode
constexpr DISPID kDisplayName = 7;  // () -> the site's ambient display name
constexpr DISPID kBroken = 8;       // () -> nothing; fails when the failure switch names it

}  // namespace generic_control
