// The QuickTime test control: serves the QuickTime player's class with the control's dispatch ids,
// a movie object behind property 4 and the movie's listener collection and event objects. Every
// call is logged (TestCallLog.h).
//
// Opening a file (property 52) gives a movie (600 time units a second, 6000 long) when the file
// exists and its name does not hold "broken". Each line of the file that reads
//     <event> <delay in ms> <numbers...>
// fires the control's event the delay after the line before, from a timer: "rate d r" the rate
// notice with rate r, "end d" the movie end, "error d code origin", "fullscreen d code",
// "down|up|move d button shift x y"; the rate and end notices only once the object listened for
// them. While the movie-end notice is being delivered the movie refuses every call, so a host
// that runs scripts inside that event sees its calls fail.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/activex/TestCallLog.h"
#include "tests/activex/TestControlKit.h"

namespace {

constexpr long kClassStatus = 0x73746174;  // 'stat'
constexpr long kEventRate = 0x72617465;    // 'rate'
constexpr long kEventEnd = 0x6D656E64;     // 'mend'

bool g_bInMovieEnd = false;

using Handler = std::function<HRESULT(WORD wFlags, const std::vector<TestVariant>& args, TestVariant& result)>;

// A small dispatch object whose members are handlers by dispatch id.
class CTestDispatch final : public IDispatch {
public:
    std::map<DISPID, Handler> members;

    CTestDispatch() = default;
    virtual ~CTestDispatch() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nRefs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG nRefs = --m_nRefs;
        if (nRefs == 0)
            delete this;
        return nRefs;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override
    {
        *pctinfo = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID, LCID, WORD wFlags, DISPPARAMS* pParams, VARIANT* pResult,
                                     EXCEPINFO* pExcepInfo, UINT*) override
    {
        const auto member = members.find(dispid);
        if (member == members.end())
            return DISP_E_MEMBERNOTFOUND;
        if (g_bInMovieEnd || IsFailing(dispid)) {
            if (pExcepInfo != nullptr) {
                *pExcepInfo = EXCEPINFO{};
                pExcepInfo->bstrDescription = ::SysAllocString(L"test failure");
            }
            return DISP_E_EXCEPTION;
        }
        std::vector<TestVariant> args;
        for (UINT i = pParams != nullptr ? pParams->cArgs : 0; i > 0; --i)
            args.emplace_back(pParams->rgvarg[i - 1]);
        TestVariant result;
        const HRESULT hr = member->second(wFlags, args, result);
        if (SUCCEEDED(hr) && pResult != nullptr)
            result.CopyTo(pResult);
        return hr;
    }

    TestVariant AsVariant()
    {
        VARIANT v;
        ::VariantInit(&v);
        v.vt = VT_DISPATCH;
        v.pdispVal = this;  // TestVariant copies it with a reference of its own
        return TestVariant(v);
    }

private:
    // The failure switch of the kit, for the movie's own ids ("QuickTime.<dispid>").
    static bool IsFailing(DISPID dispid)
    {
        const char* pszFail = std::getenv("KIVORA_TEST_CONTROL_FAIL");
        if (pszFail == nullptr)
            return false;
        const std::string list = std::string(";") + pszFail + ";";
        return list.find(";QuickTime." + std::to_string(dispid) + ";") != std::string::npos;
    }

    ULONG m_nRefs = 1;
};

// A property of a test dispatch object: get answers the value, put stores it.
Handler Property(const char* pszName, TestVariant initial)
{
    auto value = std::make_shared<TestVariant>(initial);
    return [pszName, value](WORD wFlags, const std::vector<TestVariant>& args, TestVariant& result) {
        if ((wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0 && !args.empty()) {
            *value = args[0];
            AppendTestCallLog("QuickTime", DescribeTestCall(pszName, args));
        } else {
            result = *value;
        }
        return S_OK;
    };
}

// A control's open movie and the notices the object listens for.
struct Movie {
    CTestDispatch* pDispatch = nullptr;
    std::vector<long> listened;
};

std::map<TestControl*, Movie> g_movies;

CTestDispatch* MakeEventObject(double dRate)
{
    auto* pEvent = new CTestDispatch;
    pEvent->members[0xA1008] = [dRate](WORD, const std::vector<TestVariant>&, TestVariant& result) {
        VARIANT v;
        ::VariantInit(&v);
        v.vt = VT_R4;
        v.fltVal = static_cast<float>(dRate);
        result = TestVariant(v);
        return S_OK;
    };
    return pEvent;
}

bool Listens(TestControl* pControl, long nID)
{
    const auto movie = g_movies.find(pControl);
    if (movie == g_movies.end())
        return false;
    for (long n : movie->second.listened) {
        if (n == nID)
            return true;
    }
    return false;
}

// The events a control's movie file asks for, in file order; only the first has a timer, each
// delay counts from the event before.
struct PendingEvent {
    UINT nDelay;
    DISPID dispid;
    std::vector<TestVariant> args;
    long nListenedID;  // the listener the event needs; 0 for the control's own events
};
struct Queue {
    UINT_PTR nTimer = 0;
    std::vector<PendingEvent> events;
};
std::map<TestControl*, Queue> g_queues;

void CALLBACK FirePending(HWND, UINT, UINT_PTR nTimer, DWORD);

void StartNext(TestControl* pControl)
{
    Queue& queue = g_queues[pControl];
    queue.nTimer = queue.events.empty() ? 0 : ::SetTimer(nullptr, 0, queue.events.front().nDelay, FirePending);
}

void CALLBACK FirePending(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    ::KillTimer(nullptr, nTimer);
    for (auto& entry : g_queues) {
        if (entry.second.nTimer != nTimer || entry.second.events.empty())
            continue;
        TestControl* pControl = entry.first;
        const PendingEvent event = entry.second.events.front();
        entry.second.events.erase(entry.second.events.begin());
        entry.second.nTimer = 0;
        if (event.nListenedID == 0 || Listens(pControl, event.nListenedID)) {
            g_bInMovieEnd = event.nListenedID == kEventEnd;
            pControl->FireEvent(event.dispid, event.args);
            g_bInMovieEnd = false;
        }
        // The event's script may have closed the movie.
        if (g_queues.count(pControl) != 0 && g_queues[pControl].nTimer == 0)
            StartNext(pControl);
        return;
    }
}

void CancelPending(TestControl* pControl)
{
    const auto queue = g_queues.find(pControl);
    if (queue == g_queues.end())
        return;
    if (queue->second.nTimer != 0)
        ::KillTimer(nullptr, queue->second.nTimer);
    g_queues.erase(queue);
}

void ScheduleEvents(TestControl* pControl, const std::string& path)
{
    std::vector<PendingEvent>& events = g_queues[pControl].events;
    const auto Schedule = [&events](UINT nDelay, DISPID dispid, std::vector<TestVariant> args, long nListenedID = 0) {
        events.push_back(PendingEvent{nDelay, dispid, std::move(args), nListenedID});
    };
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string event;
        UINT nDelay = 0;
        if (!(words >> event >> nDelay))
            continue;
        std::vector<double> numbers;
        double d = 0;
        while (words >> d)
            numbers.push_back(d);
        numbers.resize(5, 0.0);
        const auto n = [&](int i) { return TestVariant(static_cast<long>(numbers[static_cast<size_t>(i)])); };
        if (event == "rate") {
            CTestDispatch* pEvent = MakeEventObject(numbers[0]);
            Schedule(nDelay, 1,
                     {TestVariant(kClassStatus), TestVariant(kEventRate), TestVariant(0L), pEvent->AsVariant(),
                      TestVariant(false)},
                     kEventRate);
            pEvent->Release();
        } else if (event == "end") {
            Schedule(nDelay, 1,
                     {TestVariant(kClassStatus), TestVariant(kEventEnd), TestVariant(0L), TestVariant(), TestVariant(false)},
                     kEventEnd);
        } else if (event == "error") {
            Schedule(nDelay, 3, {n(0), n(1)});
        } else if (event == "fullscreen") {
            Schedule(nDelay, 4, {TestVariant(0L), n(0), TestVariant("notice")});
        } else if (event == "down" || event == "up" || event == "move") {
            Schedule(nDelay, event == "down" ? 5 : event == "up" ? 6 : 7, {n(0), n(1), n(2), n(3)});
        }
    }
    StartNext(pControl);
}

void CloseMovie(TestControl* pControl)
{
    CancelPending(pControl);
    const auto movie = g_movies.find(pControl);
    if (movie == g_movies.end())
        return;
    if (movie->second.pDispatch != nullptr)
        movie->second.pDispatch->Release();
    g_movies.erase(movie);
}

void OpenMovie(TestControl& control, const std::string& path)
{
    TestControl* pControl = &control;
    CloseMovie(pControl);
    const DWORD dwAttributes = ::GetFileAttributesA(path.c_str());
    if (path.empty() || dwAttributes == INVALID_FILE_ATTRIBUTES || path.find("broken") != std::string::npos)
        return;
    auto* pMovie = new CTestDispatch;
    auto rate = std::make_shared<double>(0.0);
    pMovie->members[10023] = [rate](WORD, const std::vector<TestVariant>& args, TestVariant&) {
        *rate = args.empty() ? 1.0 : args[0].AsDouble();
        AppendTestCallLog("QuickTime", DescribeTestCall("play", args));
        return S_OK;
    };
    pMovie->members[10022] = [rate](WORD, const std::vector<TestVariant>& args, TestVariant&) {
        *rate = 0.0;
        AppendTestCallLog("QuickTime", DescribeTestCall("pause", args));
        return S_OK;
    };
    pMovie->members[1066] = [rate](WORD, const std::vector<TestVariant>&, TestVariant& result) {
        VARIANT v;
        ::VariantInit(&v);
        v.vt = VT_R4;
        v.fltVal = static_cast<float>(*rate);
        result = TestVariant(v);
        return S_OK;
    };
    VARIANT volume;
    ::VariantInit(&volume);
    volume.vt = VT_R4;
    volume.fltVal = 1.0f;
    pMovie->members[1010] = Property("volume", TestVariant(volume));
    pMovie->members[1008] = Property("mute", TestVariant(false));
    pMovie->members[1032] = Property("duration", TestVariant(6000L));
    pMovie->members[1082] = Property("timeScale", TestVariant(600L));
    pMovie->members[1081] = Property("time", TestVariant(0L));
    pMovie->members[1012] = Property("autoPlay", TestVariant(false));
    pMovie->members[1049] = Property("loop", TestVariant(false));
    pMovie->members[0xB0111] = Property("afterLoad", TestVariant(0L));
    pMovie->members[0xB0112] = [pControl](WORD, const std::vector<TestVariant>&, TestVariant& result) {
        auto* pListeners = new CTestDispatch;
        pListeners->members[0xA1001] = [pControl](WORD, const std::vector<TestVariant>& args, TestVariant&) {
            if (args.size() >= 2 && args[0].AsLong() == kClassStatus && g_movies.count(pControl) != 0)
                g_movies[pControl].listened.push_back(args[1].AsLong());
            AppendTestCallLog("QuickTime", DescribeTestCall("addListener", args));
            return S_OK;
        };
        result = pListeners->AsVariant();
        pListeners->Release();
        return S_OK;
    };
    g_movies[pControl].pDispatch = pMovie;
    ScheduleEvents(pControl, path);
}

// A control property that logs what it is given.
TestMember Logged(DISPID dispid, const char* pszName)
{
    return {dispid, pszName, TestVariant(),
            [pszName](TestControl&, const std::vector<TestVariant>& args, TestVariant&) {
                AppendTestCallLog("QuickTime", DescribeTestCall(pszName, args));
                return S_OK;
            }};
}

}  // namespace

const std::vector<TestControlClass>& TestControlClasses()
{
    static const std::vector<TestControlClass> classes = {{
        "QuickTime",
        TestGuid("{24BA3CAF-4BE8-4AEC-A7C8-6F47D5684602}"),
        TestGuid("{7A3B2C1D-5E6F-4A8B-9C0D-1E2F3A4B5C6D}"),
        true,
        RGB(30, 30, 30),
        {
            Logged(1, "initialise"),
            {2, "close", TestVariant(),
             [](TestControl& control, const std::vector<TestVariant>& args, TestVariant&) {
                 AppendTestCallLog("QuickTime", DescribeTestCall("close", args));
                 CloseMovie(&control);
                 return S_OK;
             }},
            {4, "movie", TestVariant(),
             [](TestControl& control, const std::vector<TestVariant>&, TestVariant& result) {
                 const auto movie = g_movies.find(&control);
                 if (movie != g_movies.end() && movie->second.pDispatch != nullptr)
                     result = movie->second.pDispatch->AsVariant();
                 return S_OK;
             }},
            Logged(12, "showControls"),
            Logged(18, "fullScreen"),
            Logged(19, "afterLoadControl"),
            Logged(21, "sizing"),
            Logged(23, "fullScreenFlags"),
            Logged(50, "fullScreenOption"),
            Logged(51, "fullScreenSizing"),
            {52, "URL", TestVariant(),
             [](TestControl& control, const std::vector<TestVariant>& args, TestVariant&) {
                 AppendTestCallLog("QuickTime", DescribeTestCall("URL", args));
                 OpenMovie(control, args.empty() ? std::string() : args[0].AsText());
                 return S_OK;
             }},
            Logged(-501, "backColor"),
            Logged(-504, "borderStyle"),
        },
        nullptr,
    }};
    return classes;
}
