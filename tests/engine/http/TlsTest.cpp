// Certificate checks against a local HTTPS server with a self-signed certificate.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <thread>

#include <httplib.h>

#include "FetchHelper.h"
#include "tests/support/LoopbackServer.h"
#include "TestCertificate.h"
#include "engine/http/HttpClient.h"

namespace engine {
namespace {

class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp replaces the trailing X characters in place, so it needs a writable string. If it
    // fails, the path stays empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvash-tls-XXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~ScratchDir() {
    // The overload with an error code does not throw when files cannot be removed, which matters
    // in a destructor.
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  std::filesystem::path operator/(const char* name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};

// cpp-httplib's HTTPS server on 127.0.0.1, answering "/" with a small JSON body.
class TlsServer {
 public:
  TlsServer(const std::filesystem::path& cert, const std::filesystem::path& key)
      : _server(cert.c_str(), key.c_str()) {
    _server.Get("/", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(R"({"currentDateTime": "2024-05-01T10:00Z"})", "application/json");
    });
    // Binding happens here and not on the thread, so the port is known and Url() is usable as soon
    // as the constructor returns.
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
  }
  ~TlsServer() {
    // Stopping makes listen_after_bind return. Without it the join would wait forever.
    _server.stop();
    _thread.join();
  }
  // The first half fails when the certificate or key could not be loaded, the second when no port
  // could be bound.
  bool Valid() const { return _server.is_valid() && _port > 0; }
  std::string Url() const { return "https://127.0.0.1:" + std::to_string(_port) + "/"; }

 private:
  httplib::SSLServer _server;
  int _port = -1;
  std::thread _thread;
};

class HttpsCertificates : public ::testing::Test {
 protected:
  // A fixture member outlives the locals of the test body, so the directory is removed only after
  // the server and client are gone.
  ScratchDir _dir;
};

TEST_F(HttpsCertificates, AnUntrustedSelfSignedServerIsRefused) {
  // The certificate names the very address in the URL, so the missing trust is the only reason
  // left to refuse it.
  ASSERT_TRUE(test::WriteSelfSignedCertificate(_dir / "cert.pem", _dir / "key.pem", "IP:127.0.0.1"));
  TlsServer server(_dir / "cert.pem", _dir / "key.pem");
  ASSERT_TRUE(server.Valid());
  HttpClient client;  // system CA bundle
  auto fetched = test::Fetch(client, {server.Url()});
  EXPECT_EQ(fetched.response.error, HttpError::Tls) << HttpErrorName(fetched.response.error);
  // The error text has to name the cause, not just say that the handshake failed.
  EXPECT_NE(fetched.response.errorText.find("self-signed"), std::string::npos) << fetched.response.errorText;
  EXPECT_TRUE(fetched.response.body.empty());
}

TEST_F(HttpsCertificates, AServerWhoseCertificateIsTrustedAnswers) {
  ASSERT_TRUE(test::WriteSelfSignedCertificate(_dir / "cert.pem", _dir / "key.pem", "IP:127.0.0.1"));
  TlsServer server(_dir / "cert.pem", _dir / "key.pem");
  ASSERT_TRUE(server.Valid());
  // The file the server presents is also given to the client as its trusted certificate, which
  // works because it is self-signed and marked as a CA.
  HttpClient client(HttpClientOptions{(_dir / "cert.pem").string(), ""});
  auto fetched = test::Fetch(client, {server.Url()});
  EXPECT_EQ(fetched.response.error, HttpError::None) << fetched.response.errorText;
  EXPECT_EQ(fetched.response.status, 200);
  EXPECT_EQ(fetched.response.body, R"({"currentDateTime": "2024-05-01T10:00Z"})");
}

TEST_F(HttpsCertificates, ATrustedCertificateForAnotherHostIsRefused) {
  ASSERT_TRUE(test::WriteSelfSignedCertificate(_dir / "cert.pem", _dir / "key.pem", "DNS:time.kelvash.test"));
  TlsServer server(_dir / "cert.pem", _dir / "key.pem");
  ASSERT_TRUE(server.Valid());
  HttpClient client(HttpClientOptions{(_dir / "cert.pem").string(), ""});
  auto fetched = test::Fetch(client, {server.Url()});
  EXPECT_EQ(fetched.response.error, HttpError::Tls) << HttpErrorName(fetched.response.error);
}

TEST(Https, APlainTextServerOnAnHttpsUrlIsATlsError) {
  test::LoopbackServer server([](test::LoopbackServer::Connection& c) {
    // The bytes go out without waiting for a request, so the client finds plain HTTP text where it
    // expects a TLS handshake record.
    c.Send(test::HttpAnswer(400, "plain HTTP here"));
  });
  HttpClient client;
  auto fetched = test::Fetch(client, {server.Url("/", true), 3.0});
  EXPECT_EQ(fetched.response.error, HttpError::Tls) << HttpErrorName(fetched.response.error);
  // The request's own limit of 3 seconds plus 1.5 for slow machines.
  EXPECT_LT(fetched.wallSeconds, 3.0 + 1.5);
}

}  // namespace
}  // namespace engine
