/*
 * Builds three elliptic-curve key and certificate pairs in memory through OpenSSL and keeps each
 * as PEM text. The constructor makes the authority first, because its certificate and key sign the
 * server's; the third pair signs itself. Each pair goes from newKey through newCertificate to pem,
 * after which the OpenSSL objects are freed and only the strings remain. A failed require throws
 * out of the constructor, so the static in get() stays unset and the next call tries again.
 */
#include "testcertificates.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace nettest {

namespace {

// The freeing function is a template argument, so the deleter holds no state and the pointers
// below stay the size of a raw one.
template <auto Free>
struct Deleter {
  template <class T>
  void operator()(T* object) const {
    Free(object);
  }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using CertificatePtr = std::unique_ptr<X509, Deleter<X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO_free>>;

void require(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

KeyPtr newKey() {
  KeyPtr key(EVP_EC_gen("P-256"));
  require(key != nullptr, "key generation");
  return key;
}

// The context lets an extension read the certificates: "hash" is computed from the subject's
// public key, so X509_set_pubkey must have run before. X509_add_ext stores a copy, hence the free
// afterwards.
void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  require(extension != nullptr, "extension");
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

// Valid from a day ago for thirty days: made afresh each run, never stale.
CertificatePtr newCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                              bool authority) {
  CertificatePtr certificate(X509_new());
  require(certificate != nullptr, "certificate");
  // The field counts from zero: 2 means version 3, the one that allows extensions.
  X509_set_version(certificate.get(), 2);
  unsigned char serial[16];
  require(RAND_bytes(serial, sizeof serial) == 1, "serial");
  // With the top bit clear the serial's DER form fits 16 bytes; a first byte of 0xff becomes 0x7f
  // instead of needing a zero byte in front.
  serial[0] &= 0x7f;
  BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
  BN_free(number);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -24L * 3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 30L * 24 * 3600);
  X509_set_pubkey(certificate.get(), key);
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Orvanto tests"), -1, -1,
                             0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  // Without an issuer the certificate names itself, so its subject must be filled in before this
  // point.
  X509* signer = issuer ? issuer : certificate.get();
  X509_set_issuer_name(certificate.get(), X509_get_subject_name(signer));
  if (authority) {
    addExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(certificate.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    addExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(certificate.get(), signer, NID_key_usage, "critical,digitalSignature");
    addExtension(certificate.get(), signer, NID_ext_key_usage, "serverAuth");
    addExtension(certificate.get(), signer, NID_subject_alt_name, (std::string("DNS:") + commonName).c_str());
  }
  addExtension(certificate.get(), signer, NID_subject_key_identifier, "hash");
  // Signing comes last because the signature covers every field set above; X509_sign returns the
  // signature's length, or 0 on failure.
  require(X509_sign(certificate.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing");
  return certificate;
}

// The data belongs to the BIO and has no terminating zero, so it is copied by length while the BIO
// lives.
std::string bioText(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<std::size_t>(size));
}

TlsIdentity pem(X509* certificate, EVP_PKEY* key) {
  BioPtr certificateBio(BIO_new(BIO_s_mem()));
  BioPtr keyBio(BIO_new(BIO_s_mem()));
  require(PEM_write_bio_X509(certificateBio.get(), certificate) == 1, "certificate PEM");
  // No cipher is given, so the key is written unencrypted and loads without a passphrase.
  require(PEM_write_bio_PrivateKey(keyBio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "key PEM");
  return {bioText(certificateBio.get()), bioText(keyBio.get())};
}

// The folder goes with the process.
struct TemporaryFolder {
  std::filesystem::path path;
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvanto_tls_XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name only after this call.
    require(mkdtemp(pattern.data()) != nullptr, "temporary folder");
    path = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

TestCertificates::TestCertificates() {
  const KeyPtr authorityKey = newKey();
  const CertificatePtr authority =
      newCertificate(authorityKey.get(), "Orvanto Test CA", nullptr, nullptr, /*authority=*/true);
  authority_ = pem(authority.get(), authorityKey.get());

  const KeyPtr serverKey = newKey();
  const CertificatePtr server =
      newCertificate(serverKey.get(), "localhost", authority.get(), authorityKey.get(), /*authority=*/false);
  localhost_ = pem(server.get(), serverKey.get());

  const KeyPtr strangerKey = newKey();
  // Same name as the server's certificate, so a client's host-name check passes and only the
  // missing trust in the signer can refuse it.
  const CertificatePtr stranger = newCertificate(strangerKey.get(), "localhost", nullptr, nullptr, /*authority=*/false);
  stranger_ = pem(stranger.get(), strangerKey.get());

  // Being static, the folder outlives this constructor and is removed at normal process exit.
  static TemporaryFolder folder;
  authorityFile_ = folder.path / "test-ca.pem";
  // The temporary stream closes at the end of the statement, so the file is complete before get()
  // returns.
  std::ofstream(authorityFile_, std::ios::binary) << authority_.certificatePem;
}

const TestCertificates& TestCertificates::get() {
  static const TestCertificates certificates;
  return certificates;
}

}  // namespace nettest
