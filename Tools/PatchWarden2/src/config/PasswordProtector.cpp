/*
 * Encrypts stored passwords with AES-256-CBC under a key that is the SHA-256 of a settings value,
 * and decrypts them again. Protect takes the IV as the first 16 bytes of an HMAC-SHA256 of the
 * password, so the same password under the same key gives the same text. Its output is kMark
 * followed by Base64 of the IV and the ciphertext. Open recognises that mark and returns unmarked
 * text as Clear, text that does not decode or decrypt as Unreadable, and the recovered password as
 * Protected. FromSettings reads the key from the installation's settings file.
 */
#include "PatchWarden/PasswordProtector.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <cstring>
#include <memory>
#include <vector>

#include "PatchWarden/Installation.h"
#include "PatchWarden/InstallationFiles.h"

namespace patchwarden {
namespace {

// Serves both as the AES block size and as the length of the IV prefix taken from the HMAC digest.
constexpr int kIvSize = 16;

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

std::string Base64(const std::vector<unsigned char>& bytes) {
  // EVP_EncodeBlock writes 4 padded characters per 3 bytes plus a terminating NUL, hence the +1.
  // For example, 5 bytes need 8 characters plus 1. The resize then drops the NUL.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                     static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(length));
  return out;
}

bool FromBase64(const std::string& text, std::vector<unsigned char>* bytes) {
  // Only whole groups of 4 characters are accepted, and empty text fails.
  if (text.empty() || text.size() % 4 != 0) return false;
  // EVP_DecodeBlock counts padding as zero bytes, so its length is always 3 per group. For
  // example, 8 characters ending in "==" decode to 6 bytes, which the trim below cuts to 4.
  bytes->assign(text.size() / 4 * 3, 0);
  const int length = EVP_DecodeBlock(bytes->data(), reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size()));
  if (length < 0) return false;
  std::size_t padding = 0;
  for (auto it = text.rbegin(); it != text.rend() && *it == '='; ++it) ++padding;
  // Base64 pads with at most two '='; more is no encoding of any bytes.
  if (padding > 2 || static_cast<std::size_t>(length) < padding) return false;
  bytes->resize(static_cast<std::size_t>(length) - padding);
  return true;
}

}  // namespace

PasswordProtector::PasswordProtector(const std::string& keySetting) {
  // SHA-256 turns a setting of any length into the 32 bytes that AES-256 needs as a key.
  SHA256(reinterpret_cast<const unsigned char*>(keySetting.data()), keySetting.size(), key_);
}

PasswordProtector PasswordProtector::FromSettings() {
  // Read as the updater's other files are: a link, a pipe or another user's file there gives no key.
  const std::string key = ReadIniValueBelow(GetInstallationFolder(), kSettingsFile, "Security", "PasswordKey");
  // An empty value falls back to kDefaultKey.
  return PasswordProtector(key.empty() ? kDefaultKey : key);
}

std::string PasswordProtector::Protect(const std::string& password) const {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestLength = 0;
  HMAC(EVP_sha256(), key_, sizeof key_, reinterpret_cast<const unsigned char*>(password.data()), password.size(),
       digest, &digestLength);
  // Leaves room for the IV, the password and up to one block of CBC padding; a 5-byte password
  // ends at 16 + 16 bytes after the resize.
  std::vector<unsigned char> out(kIvSize + password.size() + kIvSize);
  // The IV comes from the digest, not from chance, so equal passwords give equal output. The HMAC
  // uses the same key_ as the cipher.
  std::memcpy(out.data(), digest, kIvSize);
  CipherContext context(EVP_CIPHER_CTX_new());
  int written = 0, last = 0;
  if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key_, out.data()) != 1 ||
      EVP_EncryptUpdate(context.get(), out.data() + kIvSize, &written,
                        reinterpret_cast<const unsigned char*>(password.data()), static_cast<int>(password.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), out.data() + kIvSize + written, &last) != 1) {
    // Any OpenSSL failure yields empty text rather than a partial result.
    return {};
  }
  out.resize(static_cast<std::size_t>(kIvSize + written + last));
  return std::string(kMark) + Base64(out);
}

PasswordProtector::Opened PasswordProtector::Open(const std::string& stored) const {
  const std::size_t markLength = std::strlen(kMark);
  // Text without the mark is returned unchanged as Clear.
  if (stored.compare(0, markLength, kMark) != 0) return {Kind::Clear, stored};
  std::vector<unsigned char> bytes;
  // At least one IV and one cipher block are needed; anything shorter cannot be padded CBC output.
  if (!FromBase64(stored.substr(markLength), &bytes) || bytes.size() < 2 * kIvSize) return {Kind::Unreadable, {}};
  // Plaintext is never longer than its ciphertext, so this is enough room.
  std::vector<unsigned char> clear(bytes.size());
  CipherContext context(EVP_CIPHER_CTX_new());
  int written = 0, last = 0;
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key_, bytes.data()) != 1 ||
      EVP_DecryptUpdate(context.get(), clear.data(), &written, bytes.data() + kIvSize,
                        static_cast<int>(bytes.size() - kIvSize)) != 1 ||
      EVP_DecryptFinal_ex(context.get(), clear.data() + written, &last) != 1) {
    // Partial plaintext is wiped before returning, including when the padding check in the final
    // step fails.
    OPENSSL_cleanse(clear.data(), clear.size());
    return {Kind::Unreadable, {}};
  }
  Opened opened{Kind::Protected, std::string(reinterpret_cast<char*>(clear.data()), static_cast<std::size_t>(written + last))};
  // Only the working buffer is wiped; the returned string keeps the password.
  OPENSSL_cleanse(clear.data(), clear.size());
  return opened;
}

}  // namespace patchwarden
