// The connections of HTTPS requests that relax the certificate checks. The system keeps the
// connection of a finished request open for the next request to the same server, from any session
// of the process, and that request then skips the checks that the connection was spared. So no
// request that verifies may find a relaxed connection waiting: when a relaxed request's handle is
// closed, the idle connections are closed with it; and since a relaxed request that is still open
// may run scripts from its reports (which may ask again), a verifying request sent meanwhile closes
// the idle connections first. Windows build only; used on the user-interface thread.
#pragma once

class CKoWinInetRelaxedConnections {
public:
    // Held from before a relaxed request is opened until after its handle is closed; does nothing
    // for a request that verifies.
    class CScope {
    public:
        explicit CScope(bool bRelaxed);
        ~CScope();
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;

    private:
        bool m_bRelaxed;
    };

    // Before a verifying HTTPS request is sent: closes the idle connections when a relaxed one may be
    // among them. False, with the system's last error, when they could not be closed; the request
    // must not be sent then.
    static bool BeforeVerifiedRequest();
};
