// Proves the Internet tests' servers and the prefix's trust in the test authority with the system's
// internet API alone: every status answer, the five HTTPS certificates with and without the flags
// that accept them, the idle connection that carries relaxed checks on to the next request, basic
// authentication, the form echo, a body without Content-Length, and FTP: a nested file's download,
// its size by a search, the login and the refusal to change anything. Runs under
// tests/servers/with_test_servers.sh, which gives the addresses.
#include <windows.h>
#include <wininet.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

std::string ServerUrl(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

// Closes an internet handle when it leaves scope.
struct Handle {
  HINTERNET h = nullptr;
  explicit Handle(HINTERNET handle) : h(handle) {}
  ~Handle() {
    if (h) InternetCloseHandle(h);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  explicit operator bool() const { return h != nullptr; }
};

HINTERNET OpenSession() {
  return InternetOpenA("kivora-servers-probe", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
}

std::string ReadAll(HINTERNET file) {
  std::string body;
  char buffer[4096];
  DWORD got = 0;
  while (InternetReadFile(file, buffer, sizeof buffer, &got) && got > 0) body.append(buffer, got);
  return body;
}

DWORD StatusOf(HINTERNET request) {
  DWORD status = 0, size = sizeof status;
  if (!HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
    return 0;
  return status;
}

// The host and port of a server's address.
struct Address {
  char host[256] = {};
  INTERNET_PORT port = 0;
};

Address AddressOf(const char* variable) {
  Address address;
  URL_COMPONENTSA parts = {};
  parts.dwStructSize = sizeof parts;
  parts.lpszHostName = address.host;
  parts.dwHostNameLength = sizeof address.host;
  const std::string url = ServerUrl(variable);
  if (InternetCrackUrlA(url.c_str(), 0, 0, &parts)) address.port = parts.nPort;
  return address;
}

// The bytes the servers use for known content: byte i is i modulo 251.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

constexpr DWORD kReload = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE;

TEST(TestServers, HttpAnswersEveryStatusOnItsPath) {
  struct Case {
    const char* path;
    DWORD flags;
    DWORD status;
    const char* body;
  };
  const Case cases[] = {
      {"status/200", 0, 200, "status 200"},
      {"status/400", 0, 400, "status 400"},
      {"status/403", 0, 403, "status 403"},
      {"status/404", 0, 404, "status 404"},
      {"status/500", 0, 500, "status 500"},
      {"status/502", 0, 502, "status 502"},
      {"status/503", 0, 503, "status 503"},
      {"no/such/path", 0, 404, "status 404"},
      {"status/301", INTERNET_FLAG_NO_AUTO_REDIRECT, 301, "status 301"},
      {"status/302", INTERNET_FLAG_NO_AUTO_REDIRECT, 302, "status 302"},
      {"status/301", 0, 200, "status 200"},
      {"status/302", 0, 200, "status 200"},
  };
  Handle session(OpenSession());
  ASSERT_TRUE(session);
  for (const Case& c : cases) {
    const std::string url = ServerUrl("KIVORA_HTTP_URL") + c.path;
    Handle file(InternetOpenUrlA(session.h, url.c_str(), nullptr, 0, kReload | c.flags, 0));
    ASSERT_TRUE(file) << url << " error " << GetLastError();
    EXPECT_EQ(StatusOf(file.h), c.status) << url;
    EXPECT_EQ(ReadAll(file.h), c.body) << url;
  }
}

// GET /status/200 from an HTTPS server over a connection of the session, with the request flags and
// the security flags added to the request's own; the request, or nullptr with *error set.
HINTERNET SecureGet(HINTERNET session, HINTERNET* connection, const char* variable, DWORD flags, DWORD security,
                    DWORD* error) {
  const Address server = AddressOf(variable);
  *connection = InternetConnectA(session, server.host, server.port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
  HINTERNET request = *connection ? HttpOpenRequestA(*connection, "GET", "/status/200", nullptr, nullptr, nullptr,
                                                     kReload | INTERNET_FLAG_SECURE | flags, 0)
                                  : nullptr;
  DWORD current = 0, size = sizeof current;
  if (request && security && InternetQueryOptionA(request, INTERNET_OPTION_SECURITY_FLAGS, &current, &size)) {
    current |= security;
    InternetSetOptionA(request, INTERNET_OPTION_SECURITY_FLAGS, &current, sizeof current);
  }
  if (request && HttpSendRequestA(request, nullptr, 0, nullptr, 0)) {
    *error = 0;
    return request;
  }
  *error = GetLastError();
  if (request) InternetCloseHandle(request);
  return nullptr;
}

// The security flags of the connection a request was sent on.
DWORD SecurityFlagsOf(HINTERNET request) {
  DWORD flags = 0, size = sizeof flags;
  return InternetQueryOptionA(request, INTERNET_OPTION_SECURITY_FLAGS, &flags, &size) ? flags : 0;
}

constexpr DWORD kUnknownAuthority = SECURITY_FLAG_IGNORE_UNKNOWN_CA | SECURITY_FLAG_IGNORE_REVOCATION;

TEST(TestServers, HttpsTrustsOnlyTheRightHostWithinItsDates) {
  struct Case {
    const char* server;
    DWORD flags;     // request flags
    DWORD security;  // security flags added to the request's
    DWORD error;     // 0: the request succeeds with status 200
  };
  // A certificate from an unknown authority is reported as a failed revocation check.
  const Case cases[] = {
      {"KIVORA_HTTPS_URL", 0, 0, 0},
      {"KIVORA_HTTPS_WRONG_HOST_URL", 0, 0, ERROR_INTERNET_SEC_CERT_CN_INVALID},
      {"KIVORA_HTTPS_EXPIRED_URL", 0, 0, ERROR_INTERNET_SEC_CERT_DATE_INVALID},
      {"KIVORA_HTTPS_SELF_SIGNED_URL", 0, 0, ERROR_INTERNET_INVALID_CA},
      {"KIVORA_HTTPS_UNKNOWN_AUTHORITY_URL", 0, 0, ERROR_INTERNET_SEC_CERT_REV_FAILED},
      {"KIVORA_HTTPS_UNKNOWN_AUTHORITY_URL", 0, SECURITY_FLAG_IGNORE_REVOCATION, ERROR_INTERNET_INVALID_CA},
      {"KIVORA_HTTPS_WRONG_HOST_URL", INTERNET_FLAG_IGNORE_CERT_CN_INVALID, 0, 0},
      {"KIVORA_HTTPS_EXPIRED_URL", INTERNET_FLAG_IGNORE_CERT_DATE_INVALID, 0, 0},
      {"KIVORA_HTTPS_SELF_SIGNED_URL", 0, SECURITY_FLAG_IGNORE_UNKNOWN_CA, 0},
      {"KIVORA_HTTPS_UNKNOWN_AUTHORITY_URL", 0, kUnknownAuthority, 0},
  };
  for (const Case& c : cases) {
    // A session per case: a refused certificate must not be remembered for the next case.
    Handle session(OpenSession());
    ASSERT_TRUE(session);
    HINTERNET connectionHandle = nullptr;
    DWORD error = 0;
    Handle file(SecureGet(session.h, &connectionHandle, c.server, c.flags, c.security, &error));
    Handle connection(connectionHandle);
    EXPECT_EQ(error, c.error) << c.server << " flags " << c.flags << " security " << c.security;
    if (file) {
      EXPECT_EQ(StatusOf(file.h), 200u) << c.server;
      EXPECT_EQ(ReadAll(file.h), "status 200") << c.server;
    }
  }
}

// The system keeps the connection of a request that relaxed the checks for the next request to the
// same server, which then skips them, whatever session either runs in; the settings-changed notice
// closes every idle connection, so that the next request connects and verifies anew.
TEST(TestServers, HttpsIdleRelaxedConnectionSkipsTheChecksUntilClosed) {
  const auto get = [](DWORD security, DWORD* error, DWORD* connectionFlags) {
    Handle session(OpenSession());
    HINTERNET connectionHandle = nullptr;
    Handle file(SecureGet(session.h, &connectionHandle, "KIVORA_HTTPS_SELF_SIGNED_URL", 0, security, error));
    Handle connection(connectionHandle);
    if (file) {
      *connectionFlags = SecurityFlagsOf(file.h);
      EXPECT_EQ(ReadAll(file.h), "status 200");
    }
  };
  DWORD error = 0, flags = 0;
  get(SECURITY_FLAG_IGNORE_UNKNOWN_CA, &error, &flags);
  ASSERT_EQ(error, 0u);
  get(0, &error, &flags);
  EXPECT_EQ(error, 0u) << "the idle relaxed connection was not handed over";
  EXPECT_NE(flags & SECURITY_FLAG_IGNORE_UNKNOWN_CA, 0u);
  ASSERT_TRUE(InternetSetOptionA(nullptr, INTERNET_OPTION_SETTINGS_CHANGED, nullptr, 0));
  get(0, &error, &flags);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_INTERNET_INVALID_CA));
}

TEST(TestServers, HttpsRedirectToPlainHttpIsAnswered) {
  Handle session(OpenSession());
  ASSERT_TRUE(session);
  const std::string url = ServerUrl("KIVORA_HTTPS_URL") + "to-http";
  Handle file(InternetOpenUrlA(session.h, url.c_str(), nullptr, 0, kReload | INTERNET_FLAG_NO_AUTO_REDIRECT, 0));
  ASSERT_TRUE(file) << GetLastError();
  EXPECT_EQ(StatusOf(file.h), 302u);
  char location[512] = {};
  DWORD size = sizeof location;
  ASSERT_TRUE(HttpQueryInfoA(file.h, HTTP_QUERY_LOCATION, location, &size, nullptr));
  EXPECT_EQ(std::string(location), ServerUrl("KIVORA_HTTP_URL") + "status/200");
}

// Sends one request on a connection to the plain HTTP server; gives the status and the body.
std::pair<DWORD, std::string> Request(const char* verb, const char* path, const char* user,
                                      const char* password, const std::string& data) {
  Handle session(OpenSession());
  const Address server = AddressOf("KIVORA_HTTP_URL");
  if (!session || !server.port) return {0, "no session"};
  Handle connection(InternetConnectA(session.h, server.host, server.port, user, password,
                                     INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) return {0, "no connection"};
  Handle request(HttpOpenRequestA(connection.h, verb, path, nullptr, nullptr, nullptr, kReload, 0));
  if (!request) return {0, "no request"};
  const char* headers = "Content-Type: application/x-www-form-urlencoded";
  if (!HttpSendRequestA(request.h, headers, static_cast<DWORD>(-1L), const_cast<char*>(data.data()),
                        static_cast<DWORD>(data.size())))
    return {0, "send failed " + std::to_string(GetLastError())};
  return {StatusOf(request.h), ReadAll(request.h)};
}

TEST(TestServers, HttpChecksBasicAuthenticationAndEchoesForms) {
  EXPECT_EQ(Request("GET", "/auth", "kivora", "secret", ""), std::make_pair(DWORD{200}, std::string("authorised")));
  EXPECT_EQ(Request("GET", "/auth", "kivora", "wrong", "").first, 401u);
  EXPECT_EQ(Request("GET", "/auth", nullptr, nullptr, "").first, 401u);
  // Awkward values: "=", ";;", "&", a blank, an empty value, bytes above 0x7f and a zero byte.
  const std::string expected = std::string("POST\n1:a=1:1\n2:b==3:;;&\n5:empty=0:\n1:x=4: \xe9\xff") +
                               '\0' + "\n";
  EXPECT_EQ(Request("POST", "/echo", nullptr, nullptr, "a=1&b%3d=%3b%3b%26&empty=&x=%20%e9%ff%00"),
            std::make_pair(DWORD{200}, expected));
  EXPECT_EQ(Request("GET", "/echo?a=%3b%3b&b=", nullptr, nullptr, ""),
            std::make_pair(DWORD{200}, std::string("GET\n1:a=2:;;\n1:b=0:\n")));
}

TEST(TestServers, HttpSendsABodyWithoutContentLength) {
  Handle session(OpenSession());
  ASSERT_TRUE(session);
  const std::string url = ServerUrl("KIVORA_HTTP_URL") + "nolength";
  Handle file(InternetOpenUrlA(session.h, url.c_str(), nullptr, 0, kReload, 0));
  ASSERT_TRUE(file) << GetLastError();
  char length[32] = {};
  DWORD size = sizeof length;
  EXPECT_FALSE(HttpQueryInfoA(file.h, HTTP_QUERY_CONTENT_LENGTH, length, &size, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HTTP_HEADER_NOT_FOUND));
  EXPECT_EQ(ReadAll(file.h), Pattern(10000));
}

TEST(TestServers, HttpAnnouncesASizeOver32Bits) {
  Handle session(OpenSession());
  ASSERT_TRUE(session);
  const std::string url = ServerUrl("KIVORA_HTTP_URL") + "huge";
  Handle file(InternetOpenUrlA(session.h, url.c_str(), nullptr, 0, kReload, 0));
  ASSERT_TRUE(file) << GetLastError();
  char length[32] = {};
  DWORD size = sizeof length;
  ASSERT_TRUE(HttpQueryInfoA(file.h, HTTP_QUERY_CONTENT_LENGTH, length, &size, nullptr));
  EXPECT_STREQ(length, "5000000000");
}

TEST(TestServers, FtpServesANestedFileAnonymously) {
  Handle session(OpenSession());
  ASSERT_TRUE(session);
  const std::string url = ServerUrl("KIVORA_FTP_URL") + "pub/nested/deeper/known.bin";
  Handle file(InternetOpenUrlA(session.h, url.c_str(), nullptr, 0, kReload | INTERNET_FLAG_PASSIVE, 0));
  ASSERT_TRUE(file) << GetLastError();
  EXPECT_EQ(ReadAll(file.h), Pattern(100000));
}

TEST(TestServers, FtpListsSizesAndRefusesChanges) {
  Handle session(OpenSession());
  ASSERT_TRUE(session);
  const Address server = AddressOf("KIVORA_FTP_URL");
  ASSERT_NE(server.port, 0);
  const auto connect = [&](const char* user, const char* password) {
    return InternetConnectA(session.h, server.host, server.port, user, password, INTERNET_SERVICE_FTP,
                            INTERNET_FLAG_PASSIVE, 0);
  };
  Handle anonymous(connect(nullptr, nullptr));
  ASSERT_TRUE(anonymous) << GetLastError();
  char folder[MAX_PATH] = {};
  DWORD size = sizeof folder;
  ASSERT_TRUE(FtpGetCurrentDirectoryA(anonymous.h, folder, &size));
  EXPECT_STREQ(folder, "/");
  EXPECT_FALSE(FtpCreateDirectoryA(anonymous.h, "/pub/new"));
  ASSERT_TRUE(FtpSetCurrentDirectoryA(anonymous.h, "/pub/nested/deeper"));
  WIN32_FIND_DATAA found = {};
  Handle find(FtpFindFirstFileA(anonymous.h, "known.bin", &found, INTERNET_FLAG_RELOAD, 1));
  ASSERT_TRUE(find) << GetLastError();
  EXPECT_STREQ(found.cFileName, "known.bin");
  EXPECT_EQ(found.nFileSizeLow, 100000u);
  EXPECT_EQ(found.nFileSizeHigh, 0u);
  Handle user(connect("kivora", "secret"));
  EXPECT_TRUE(user) << GetLastError();
  Handle refused(connect("kivora", "wrong"));
  EXPECT_FALSE(refused);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_LOGIN_FAILURE));
}

}  // namespace
