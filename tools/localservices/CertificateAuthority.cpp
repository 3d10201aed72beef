/*
 * Makes a small certificate authority and a host certificate signed by it, and keeps both with
 * their keys as PEM files. Ensure returns early when the four files exist. Otherwise it makes the
 * authority first, since the host certificate takes its issuer name, key identifier and signature
 * from it, and writes files only after both signatures succeed. The helpers report the failures
 * they test through Check, which throws, and the unique_ptr deleters then release keys,
 * certificates and open files.
 */
#include "tools/localservices/CertificateAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace Vevidu::Tools::LocalServices {

namespace {

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
  void operator()(X509* cert) const { X509_free(cert); }
};
struct FileClose {
  void operator()(FILE* file) const { std::fclose(file); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("Creating the local certificates failed: ") + what);
}

Key NewKey() {
  Key key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "key generation");
  return key;
}

// Builds the extension from OpenSSL's configuration syntax, with issuer and subject in the context
// for values derived from them. "hash" needs the subject's public key already set, and
// "keyid:always" needs the issuer's subject key identifier already added.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  Check(extension != nullptr, "certificate extension");
  // X509_add_ext stores a copy, at the end for -1, so the local extension still has to be freed.
  X509_add_ext(cert, extension, -1);
  X509_EXTENSION_free(extension);
}

Cert NewCertificate(EVP_PKEY* key, const char* commonName, long serial, int days) {
  Cert cert(X509_new());
  Check(cert != nullptr, "certificate");
  // The field counts from zero: 2 means X.509 version 3, which extensions require.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  // Valid from an hour ago, so a client whose clock runs slightly behind still accepts it. The end
  // is counted in seconds from now: 825 days give 71,280,000.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * days);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Pellmora local services"),
                             -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  return cert;
}

void WriteCertificate(const std::filesystem::path& path, X509* cert) {
  std::unique_ptr<FILE, FileClose> file(std::fopen(path.c_str(), "wb"));
  Check(file && PEM_write_X509(file.get(), cert) == 1, "writing a certificate");
}

void WriteKey(const std::filesystem::path& path, EVP_PKEY* key) {
  std::unique_ptr<FILE, FileClose> file(std::fopen(path.c_str(), "wb"));
  Check(file != nullptr, "writing a key");
  // Narrowed while the file is still empty, before any key bytes are written.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  Check(PEM_write_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "writing a key");
}

}  // namespace

CertificateAuthority::Files CertificateAuthority::Ensure(const std::filesystem::path& dataDirectory) {
  std::filesystem::create_directories(dataDirectory);
  Files files{dataDirectory / "ca.pem", dataDirectory / "host.pem", dataDirectory / "host-key.pem"};
  const auto caKeyFile = dataDirectory / "ca-key.pem";
  // One missing file remakes the whole set, since a new authority key would not match an old host
  // certificate. Only presence is tested.
  const bool complete = std::filesystem::exists(files.CaFile) && std::filesystem::exists(caKeyFile) &&
                        std::filesystem::exists(files.HostCertificateFile) &&
                        std::filesystem::exists(files.HostKeyFile);
  if (complete) return files;

  const Key caKey = NewKey();
  const Cert ca = NewCertificate(caKey.get(), "Pellmora local services CA", 1, 3650);
  // Issuer and subject are the same name, as a self-signed root needs. Extensions go in before the
  // signature, because it covers them.
  X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
  AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
  AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
  Check(X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0, "signing the authority");

  const Key hostKey = NewKey();
  // Serial 2, because the authority's own certificate carries 1 under the same issuer name.
  const Cert host = NewCertificate(hostKey.get(), "127.0.0.1", 2, 825);
  X509_set_issuer_name(host.get(), X509_get_subject_name(ca.get()));
  AddExtension(host.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(host.get(), ca.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
  AddExtension(host.get(), ca.get(), NID_ext_key_usage, "serverAuth");
  AddExtension(host.get(), ca.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  AddExtension(host.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
  Check(X509_sign(host.get(), caKey.get(), EVP_sha256()) > 0, "signing the host certificate");

  WriteKey(caKeyFile, caKey.get());
  WriteCertificate(files.CaFile, ca.get());
  WriteKey(files.HostKeyFile, hostKey.get());
  // Written last, so a first start that stops before this point leaves the set incomplete and the
  // next call begins again.
  WriteCertificate(files.HostCertificateFile, host.get());
  return files;
}

}  // namespace Vevidu::Tools::LocalServices
