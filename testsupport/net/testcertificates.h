#pragma once
// TLS identities for tests, made at run time with OpenSSL (no key lies in the
// tree, and nothing expires): a test certificate authority, a server
// certificate for the name "localhost" that it signed, and a self-signed
// "localhost" certificate that nobody trusts.
//
//   const auto& certificates = nettest::TestCertificates::get();
//   LoopbackServer server({.identity = &certificates.localhost()});
//   request.endpoint.caFile = certificates.authorityFile();   // the client trusts the test CA only
//
// The "localhost" certificates name no IP address, so a client that connects
// to "127.0.0.1" sees a host-name mismatch.

#include <filesystem>
#include <string>

namespace nettest {

struct TlsIdentity {
  std::string certificatePem;
  std::string privateKeyPem;
};

class TestCertificates {
 public:
  // Made on the first call, once per process; thread-safe.
  static const TestCertificates& get();

  const TlsIdentity& authority() const { return authority_; }
  const TlsIdentity& localhost() const { return localhost_; }
  const TlsIdentity& stranger() const { return stranger_; }
  // The authority's certificate in a PEM file of a temporary folder that
  // lives as long as the process.
  const std::filesystem::path& authorityFile() const { return authorityFile_; }

 private:
  TestCertificates();

  TlsIdentity authority_;
  TlsIdentity localhost_;
  TlsIdentity stranger_;
  std::filesystem::path authorityFile_;
};

}  // namespace nettest
