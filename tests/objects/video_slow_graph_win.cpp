// The playback window over a graph whose state changes take long, as on a loaded machine: the
// system's graph for the clip behind a stand-in that reports each change as still under way (a state
// query then answers VFW_S_STATE_INTERMEDIATE with the state the graph is going to) for a while, and
// whose StopWhenReady does what Wine's does: it pauses and leaves the stop to a worker that comes
// whenever it gets to run, here at once after the next run. A stop then still stops the graph, also
// when it comes while the graph is on its way to running; a play after a stop leaves it running, and
// a stop right after that play stops it and fires "On Stop".
#include <windows.h>

#include <control.h>
#include <strmif.h>
#include <uuids.h>
#include <vfwmsgs.h>
#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <string>

#include "controls/ControlOwner.h"
#include "objects/DirectShowWnd_win.h"
#include "platform/classlib/wnd.h"
#include "tests/support/PumpMessages_win.h"

namespace {

// The system's graph, whose IGraphBuilder and IMediaControl it answers itself: the graph's calls
// go through to the real one, and the control's state changes are reported as under way for
// m_nSlowMs after each. Every other interface is the real graph's. Its references are the real
// graph's, so the window's count of the graph's holders sees one graph. Lives on the test's stack.
class CSlowGraph final : public IGraphBuilder, public IMediaControl {
public:
    CSlowGraph(IGraphBuilder* pGraph, IMediaControl* pControl, DWORD nSlowMs)
        : m_pGraph(pGraph), m_pControl(pControl), m_nSlowMs(nSlowMs) {}

    // Whether the window built its graph through this one.
    bool m_bRendered = false;

    // The state the real graph is in now.
    OAFilterState RealState()
    {
        OAFilterState state = State_Running;
        m_pControl->GetState(5000, &state);
        return state;
    }

    // IUnknown, for both interfaces.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override
    {
        if (iid == IID_IUnknown || iid == IID_IGraphBuilder || iid == IID_IFilterGraph) {
            *ppv = static_cast<IGraphBuilder*>(this);
        } else if (iid == IID_IMediaControl || iid == IID_IDispatch) {
            *ppv = static_cast<IMediaControl*>(this);
        } else {
            return m_pGraph->QueryInterface(iid, ppv);
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_pGraph->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_pGraph->Release(); }

    // IFilterGraph and IGraphBuilder: the real graph's.
    HRESULT STDMETHODCALLTYPE AddFilter(IBaseFilter* f, LPCWSTR n) override { return m_pGraph->AddFilter(f, n); }
    HRESULT STDMETHODCALLTYPE RemoveFilter(IBaseFilter* f) override { return m_pGraph->RemoveFilter(f); }
    HRESULT STDMETHODCALLTYPE EnumFilters(IEnumFilters** e) override { return m_pGraph->EnumFilters(e); }
    HRESULT STDMETHODCALLTYPE FindFilterByName(LPCWSTR n, IBaseFilter** f) override
    {
        return m_pGraph->FindFilterByName(n, f);
    }
    HRESULT STDMETHODCALLTYPE ConnectDirect(IPin* o, IPin* i, const AM_MEDIA_TYPE* t) override
    {
        return m_pGraph->ConnectDirect(o, i, t);
    }
    HRESULT STDMETHODCALLTYPE Reconnect(IPin* p) override { return m_pGraph->Reconnect(p); }
    HRESULT STDMETHODCALLTYPE Disconnect(IPin* p) override { return m_pGraph->Disconnect(p); }
    HRESULT STDMETHODCALLTYPE SetDefaultSyncSource() override { return m_pGraph->SetDefaultSyncSource(); }
    HRESULT STDMETHODCALLTYPE Connect(IPin* o, IPin* i) override { return m_pGraph->Connect(o, i); }
    HRESULT STDMETHODCALLTYPE Render(IPin* p) override { return m_pGraph->Render(p); }
    HRESULT STDMETHODCALLTYPE RenderFile(LPCWSTR f, LPCWSTR l) override
    {
        m_bRendered = true;
        return m_pGraph->RenderFile(f, l);
    }
    HRESULT STDMETHODCALLTYPE AddSourceFilter(LPCWSTR f, LPCWSTR n, IBaseFilter** s) override
    {
        return m_pGraph->AddSourceFilter(f, n, s);
    }
    HRESULT STDMETHODCALLTYPE SetLogFile(DWORD_PTR h) override { return m_pGraph->SetLogFile(h); }
    HRESULT STDMETHODCALLTYPE Abort() override { return m_pGraph->Abort(); }
    HRESULT STDMETHODCALLTYPE ShouldOperationContinue() override { return m_pGraph->ShouldOperationContinue(); }

    // IMediaControl: the state changes are the real graph's, reported slowly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Run() override
    {
        const HRESULT hr = Change(State_Running, m_pControl->Run());
        if (m_bStopToCome) {
            m_bStopToCome = false;
            Stop();
        }
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Pause() override { return Change(State_Paused, m_pControl->Pause()); }
    HRESULT STDMETHODCALLTYPE Stop() override
    {
        m_nUntil = 0;  // a stop is at once
        return m_pControl->Stop();
    }
    // The cue pauses the graph; its stop comes later, from a worker nobody waits for.
    HRESULT STDMETHODCALLTYPE StopWhenReady() override
    {
        const HRESULT hr = Change(State_Paused, m_pControl->Pause());
        m_bStopToCome = SUCCEEDED(hr);
        return SUCCEEDED(hr) ? S_FALSE : hr;
    }
    HRESULT STDMETHODCALLTYPE GetState(LONG nTimeoutMs, OAFilterState* pState) override
    {
        const ULONGLONG nNow = ::GetTickCount64();
        if (nNow < m_nUntil)
            ::Sleep(static_cast<DWORD>(std::min<ULONGLONG>(m_nUntil - nNow, static_cast<ULONG>(nTimeoutMs))));
        if (::GetTickCount64() < m_nUntil) {
            *pState = m_target;
            return VFW_S_STATE_INTERMEDIATE;
        }
        return m_pControl->GetState(nTimeoutMs, pState);
    }
    HRESULT STDMETHODCALLTYPE RenderFile(BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddSourceFilter(BSTR, IDispatch**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_FilterCollection(IDispatch**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_RegFilterCollection(IDispatch**) override { return E_NOTIMPL; }

private:
    HRESULT Change(OAFilterState target, HRESULT hr)
    {
        if (SUCCEEDED(hr)) {
            m_target = target;
            m_nUntil = ::GetTickCount64() + m_nSlowMs;
        }
        return hr;
    }

    IGraphBuilder* m_pGraph;
    IMediaControl* m_pControl;
    DWORD m_nSlowMs;
    OAFilterState m_target = State_Stopped;
    ULONGLONG m_nUntil = 0;
    bool m_bStopToCome = false;
};

// The events the window fires, in order.
class CEventLog final : public CKoControlOwner {
public:
    std::string m_strEvents;
    void FireEvent(const char* pszEventName, const CEventPrefix&) override { FireEvent(pszEventName); }
    void FireEvent(const char* pszEventName) override { m_strEvents += std::string(pszEventName) + ";"; }
    void HandleTabKey(bool) override {}
};

// Hands out the slow graph to the window's CoCreateInstance of the system's graph (the kind without a
// thread of its own, which the window builds) while it lives.
class CSlowGraphFactory final : public IClassFactory {
public:
    explicit CSlowGraphFactory(CSlowGraph& graph) : m_graph(graph)
    {
        ::CoRegisterClassObject(CLSID_FilterGraphNoThread, this, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                &m_nCookie);
    }
    ~CSlowGraphFactory() { ::CoRevokeClassObject(m_nCookie); }
    bool Registered() const { return m_nCookie != 0; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override
    {
        if (iid != IID_IUnknown && iid != IID_IClassFactory) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pOuter, REFIID iid, void** ppv) override
    {
        *ppv = nullptr;
        return pOuter != nullptr ? CLASS_E_NOAGGREGATION : m_graph.QueryInterface(iid, ppv);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    CSlowGraph& m_graph;
    DWORD m_nCookie = 0;
};

TEST(SlowVideoGraph, AStopStopsAGraphOnItsWayAndAPlayAfterAStopRuns)
{
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IGraphBuilder* pGraph = nullptr;
    IMediaControl* pControl = nullptr;
    ASSERT_HRESULT_SUCCEEDED(::CoCreateInstance(CLSID_FilterGraphNoThread, nullptr, CLSCTX_INPROC_SERVER,
                                                IID_IGraphBuilder, reinterpret_cast<void**>(&pGraph)));
    ASSERT_HRESULT_SUCCEEDED(pGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&pControl)));
    {
        // Each change is reported as under way for longer than one state query waits.
        CSlowGraph graph(pGraph, pControl, 1000);
        CSlowGraphFactory factory(graph);
        ASSERT_TRUE(factory.Registered());
        CWnd host;
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                  nullptr));
        CDirectShowWnd video;
        CEventLog events;
        video.SetOwner(&events, false);
        ASSERT_TRUE(video.Create(nullptr, "DSVideoWindow", WS_CHILD | WS_VISIBLE, RECT{0, 0, 320, 240}, &host,
                                 CDirectShowWnd::kControlID));
        ASSERT_TRUE(video.OpenFile(KIVORA_TEST_CLIP)) << video.GetLastErrorText().GetString();
        ASSERT_TRUE(graph.m_bRendered) << "the window did not build its graph through the stand-in";

        // A stop while the graph is on its way to running, which reads as stopped.
        EXPECT_EQ(video.Play(), 1);
        EXPECT_EQ(video.Stop(true), 1);
        EXPECT_EQ(graph.RealState(), State_Stopped) << "the graph went on to run after the stop";
        EXPECT_EQ(events.m_strEvents, "On Play;On Stop;");

        // A play after that stop runs, and a stop at once after it stops and says so: no stop left
        // behind by the last stop's cue may stop the new play.
        EXPECT_EQ(video.Play(), 1);
        EXPECT_EQ(graph.RealState(), State_Running) << "the play after a stop did not run";
        EXPECT_EQ(video.Stop(true), 1);
        EXPECT_EQ(graph.RealState(), State_Stopped);
        EXPECT_EQ(events.m_strEvents, "On Play;On Stop;On Play;On Stop;");

        // A stop of a paused graph: the cue of the first frame, slow too, and then the stop.
        EXPECT_EQ(video.Pause(), 1);
        EXPECT_TRUE(PumpUntil([&] { return video.GetState() == 1; }, ScaledByTimeFactor(10000)))
            << "the graph did not read as paused within " << ScaledByTimeFactor(10000) << " ms";
        EXPECT_EQ(video.Stop(true), 1);
        EXPECT_EQ(graph.RealState(), State_Stopped) << "the graph stayed paused after the stop's cue";
        EXPECT_EQ(video.GetState(), 0);

        video.ReleaseGraph();
        video.DestroyWindow();
        host.DestroyWindow();
    }
    pControl->Release();
    pGraph->Release();
    ::CoUninitialize();
}

}  // namespace
