// A stand-in for the Flash player control, registered under the player's class identifier for the
// tests. It keeps every property it is given, plays a movie by its frame count (read from the
// movie file's header), keeps movie variables and answers calls, and lets a test reach in through
// movie variables whose names start with "$":
//
//   GetVariable("$prop:<dispid>")      a property's value as text (e.g. "$prop:121" the AlignMode)
//   GetVariable("$playing")            "1" while playing, else "0"
//   GetVariable("$frame")              the current frame
//   GetVariable("$return")             the last value given to SetReturnValue
//   GetVariable("$calls")              the movie methods called so far (not the variable ones),
//                                      in order, separated by ','
//   SetVariable("$fail", "<names>")    the methods named (separated by ';') fail from now on with
//                                      DISP_E_EXCEPTION; "" ends the failures
//   SetVariable("$fscommand", "<command>|<arguments>")   fires FSCommand at once
//   SetVariable("$fscommand-later", "<command>|<arguments>")   the same from the message loop
//   SetVariable("$flashcall", "<request>")   fires FlashCall at once
//   SetVariable("$flashcall-later", "<request>")   the same from the message loop
//
// The first '|' separates command and arguments; either may hold anything else (quotes, line
// breaks). A movie can send a command by itself: when its file holds the line
// "$fscommand-later@<ms>=<command>|<arguments>" (after the header; "@<ms>" may be left out for
// 10 ms), Play fires that FSCommand from the message loop that many milliseconds later. Failures of creation and of property calls come from the kit's switches (class name
// "FlashTest").
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/activex/TestControlKit.h"

namespace {

enum : DISPID {
    kReadyState = -525,
    kMovie = 102,
    kLoop = 106,
    kPlay = 112,
    kStop = 113,
    kRewind = 116,
    kScaleMode = 120,
    kAlignMode = 121,
    kBackgroundColor = 123,
    kTotalFrames = 124,
    kGotoFrame = 127,
    kCurrentFrame = 128,
    kMenu = 135,
    kDeviceFont = 138,
    kQuality2 = 141,
    kSetVariable = 151,
    kGetVariable = 152,
    kCallFunction = 198,
    kSetReturnValue = 199,
    kFSCommand = 150,
    kFlashCall = 197,
};

// What one control keeps besides its properties, by control.
struct MovieState {
    std::string strLoadedMovie;  // the Movie the frames were read for
    long nCurrentFrame = 0;
    bool bPlaying = false;
    std::map<std::string, std::string> variables;
    std::set<std::string> failing;
    std::string strCalls;
    std::string strReturnValue;
};

std::map<const TestControl*, MovieState>& States()
{
    static std::map<const TestControl*, MovieState> states;
    return states;
}

MovieState& StateOf(TestControl& control)
{
    return States()[&control];
}

// The frame count of a movie file: the header's count after the frame rectangle and rate; 0 for
// a file that is no movie (or a compressed one, whose count this control does not unpack).
long ReadFrameCount(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    std::vector<unsigned char> header(64);
    file.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    const size_t nRead = static_cast<size_t>(file.gcount());
    if (nRead < 9 || header[0] != 'F' || header[1] != 'W' || header[2] != 'S')
        return 0;
    const unsigned nBits = header[8] >> 3;
    const size_t nRectBytes = (5 + 4 * nBits + 7) / 8;
    const size_t nCount = 8 + nRectBytes + 2;  // after the frame rate
    if (nCount + 2 > nRead)
        return 0;
    return header[nCount] | (header[nCount + 1] << 8);
}

// Reads the frame count again when the movie changed since the last call.
void FollowMovie(TestControl& control)
{
    MovieState& state = StateOf(control);
    const std::string strMovie = control.Property(kMovie).AsText();
    if (strMovie == state.strLoadedMovie)
        return;
    state.strLoadedMovie = strMovie;
    state.nCurrentFrame = 0;
    control.Property(kTotalFrames) = TestVariant(ReadFrameCount(strMovie));
}

// The command a movie file sends by itself after Play, and its delay: the text after the marker
// up to the line's end; false without a marker.
bool ReadMovieCommand(const std::string& strPath, std::string& strCommand, UINT& nDelayMs)
{
    static const std::string kMarker = "$fscommand-later";
    std::ifstream file(strPath, std::ios::binary);
    std::string strText(4096, '\0');
    file.read(strText.data(), static_cast<std::streamsize>(strText.size()));
    strText.resize(static_cast<size_t>(file.gcount()));
    const size_t nMarker = strText.find(kMarker);
    if (nMarker == std::string::npos)
        return false;
    const size_t nEquals = strText.find('=', nMarker);
    if (nEquals == std::string::npos)
        return false;
    const size_t nAt = nMarker + kMarker.size();
    nDelayMs = strText[nAt] == '@' ? static_cast<UINT>(std::atol(strText.c_str() + nAt + 1)) : 10;
    strCommand = strText.substr(nEquals + 1, strText.find('\n', nEquals) - nEquals - 1);
    return true;
}

using Method = std::function<HRESULT(TestControl&, const std::vector<TestVariant>&, TestVariant&)>;

// A method that fails when a test asked it to; bRecord: its calls are recorded (the variable
// methods through which tests reach in are not).
Method Switched(const char* pszName, bool bRecord, Method method)
{
    return [pszName, bRecord, method](TestControl& control, const std::vector<TestVariant>& args, TestVariant& result) {
        MovieState& state = StateOf(control);
        if (state.failing.count(pszName) != 0)
            return DISP_E_EXCEPTION;
        if (bRecord)
            state.strCalls += (state.strCalls.empty() ? "" : ",") + std::string(pszName);
        FollowMovie(control);
        return method(control, args, result);
    };
}

Method Recorded(const char* pszName, Method method)
{
    return Switched(pszName, true, std::move(method));
}

std::string Arg(const std::vector<TestVariant>& args, size_t n)
{
    return n < args.size() ? args[n].AsText() : std::string();
}

std::set<std::string> SplitNames(const std::string& strList)
{
    std::set<std::string> names;
    size_t nStart = 0;
    while (nStart <= strList.size()) {
        const size_t nEnd = std::min(strList.find(';', nStart), strList.size());
        if (nEnd > nStart)
            names.insert(strList.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return names;
}

// Fires FSCommand for "<command>|<arguments>", now or from the message loop.
void FireFSCommand(TestControl& control, const std::string& strValue, bool bLater, UINT nDelayMs = 10)
{
    const size_t nBar = strValue.find('|');
    const std::string strCommand = strValue.substr(0, nBar);
    const std::string strArgs = nBar == std::string::npos ? std::string() : strValue.substr(nBar + 1);
    const std::vector<TestVariant> args{TestVariant(strCommand), TestVariant(strArgs)};
    if (bLater)
        control.FireEventLater(nDelayMs, kFSCommand, args);
    else
        control.FireEvent(kFSCommand, args);
}

HRESULT SetVariable(TestControl& control, const std::vector<TestVariant>& args, TestVariant&)
{
    const std::string strName = Arg(args, 0);
    const std::string strValue = Arg(args, 1);
    MovieState& state = StateOf(control);
    if (strName == "$fail")
        state.failing = SplitNames(strValue);
    else if (strName == "$fscommand" || strName == "$fscommand-later")
        FireFSCommand(control, strValue, strName != "$fscommand");
    else if (strName == "$flashcall")
        control.FireEvent(kFlashCall, {TestVariant(strValue)});
    else if (strName == "$flashcall-later")
        control.FireEventLater(10, kFlashCall, {TestVariant(strValue)});
    else
        state.variables[strName] = strValue;
    return S_OK;
}

HRESULT GetVariable(TestControl& control, const std::vector<TestVariant>& args, TestVariant& result)
{
    const std::string strName = Arg(args, 0);
    MovieState& state = StateOf(control);
    std::string strValue;
    if (strName.rfind("$prop:", 0) == 0)
        strValue = control.Property(std::atol(strName.c_str() + 6)).AsText();
    else if (strName == "$playing")
        strValue = state.bPlaying ? "1" : "0";
    else if (strName == "$return")
        strValue = state.strReturnValue;
    else if (strName == "$calls")
        strValue = state.strCalls;
    else if (strName == "$frame")
        strValue = std::to_string(state.nCurrentFrame);
    else if (auto it = state.variables.find(strName); it != state.variables.end())
        strValue = it->second;
    result = TestVariant(strValue);
    return S_OK;
}

std::vector<TestMember> FlashMembers()
{
    return {
        {kReadyState, "ReadyState", TestVariant(4L), nullptr},
        {kMovie, "Movie", TestVariant(""), nullptr},
        {kLoop, "Loop", TestVariant(true), nullptr},
        {kScaleMode, "ScaleMode", TestVariant(0L), nullptr},
        {kAlignMode, "AlignMode", TestVariant(0L), nullptr},
        {kBackgroundColor, "BackgroundColor", TestVariant(-1L), nullptr},
        {kTotalFrames, "TotalFrames", TestVariant(0L), nullptr},
        {kMenu, "Menu", TestVariant(true), nullptr},
        {kDeviceFont, "DeviceFont", TestVariant(false), nullptr},
        {kQuality2, "Quality2", TestVariant("high"), nullptr},
        {kPlay, "Play", TestVariant(), Recorded("Play", [](TestControl& c, const std::vector<TestVariant>&, TestVariant&) {
             StateOf(c).bPlaying = true;
             std::string strCommand;
             UINT nDelayMs = 0;
             if (ReadMovieCommand(c.Property(kMovie).AsText(), strCommand, nDelayMs))
                 FireFSCommand(c, strCommand, true, nDelayMs);
             return S_OK;
         })},
        {kStop, "Stop", TestVariant(), Recorded("Stop", [](TestControl& c, const std::vector<TestVariant>&, TestVariant&) {
             StateOf(c).bPlaying = false;
             return S_OK;
         })},
        {kRewind, "Rewind", TestVariant(),
         Recorded("Rewind", [](TestControl& c, const std::vector<TestVariant>&, TestVariant&) {
             StateOf(c).nCurrentFrame = 0;
             return S_OK;
         })},
        {kGotoFrame, "GotoFrame", TestVariant(),
         Recorded("GotoFrame", [](TestControl& c, const std::vector<TestVariant>& args, TestVariant&) {
             StateOf(c).nCurrentFrame = args.empty() ? 0 : args[0].AsLong();
             return S_OK;
         })},
        {kCurrentFrame, "CurrentFrame", TestVariant(),
         Recorded("CurrentFrame", [](TestControl& c, const std::vector<TestVariant>&, TestVariant& result) {
             result = TestVariant(StateOf(c).nCurrentFrame);
             return S_OK;
         })},
        {kSetVariable, "SetVariable", TestVariant(), Switched("SetVariable", false, SetVariable)},
        {kGetVariable, "GetVariable", TestVariant(), Switched("GetVariable", false, GetVariable)},
        {kCallFunction, "CallFunction", TestVariant(),
         Recorded("CallFunction", [](TestControl&, const std::vector<TestVariant>& args, TestVariant& result) {
             result = TestVariant("<answer>" + Arg(args, 0) + "</answer>");
             return S_OK;
         })},
        {kSetReturnValue, "SetReturnValue", TestVariant(),
         Recorded("SetReturnValue", [](TestControl& c, const std::vector<TestVariant>& args, TestVariant&) {
             StateOf(c).strReturnValue = Arg(args, 0);
             return S_OK;
         })},
    };
}

}  // namespace

const std::vector<TestControlClass>& TestControlClasses()
{
    static const std::vector<TestControlClass> classes{{
        "FlashTest",
        TestGuid("{D27CDB6E-AE6D-11CF-96B8-444553540000}"),
        TestGuid("{6C1E4B7A-3D52-4F0B-9A61-2E7F0C8D5B13}"),
        true,
        RGB(200, 60, 40),
        FlashMembers(),
        // A control made where another was keeps nothing of it.
        [](TestControl& control) { States()[&control] = MovieState(); },
    }};
    return classes;
}
