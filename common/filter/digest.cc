// The low-level init/update/final functions run the same accelerated block
// code as the EVP interface but skip the algorithm fetch and the heap context
// that the EVP one-shot functions pay on every call; one call per word is the
// hot path of every filter lookup, so they are used despite their deprecation.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "common/filter/digest.h"

#include <openssl/crypto.h>
#include <openssl/md4.h>
#include <openssl/sha.h>

#include "common/platform/wipe_memory.h"

void sha256_digest(const void* data, std::uint32_t length, std::uint8_t out[HASH_DIGESTSIZE]) {
  SHA256_CTX context;
  SHA256_Init(&context);
  SHA256_Update(&context, data, length);
  SHA256_Final(out, &context);
  OPENSSL_cleanse(&context, sizeof context);
}

void sha1_digest(const void* data, std::uint32_t length, std::uint8_t out[COMPATIBLE_DIGESTSIZE]) {
  SHA_CTX context;
  SHA1_Init(&context);
  SHA1_Update(&context, data, length);
  SHA1_Final(out, &context);
  OPENSSL_cleanse(&context, sizeof context);
}

static_assert(sizeof(SHA256_CTX) <= DigestStream::kContextSize && alignof(SHA256_CTX) <= 8 &&
              sizeof(SHA_CTX) <= DigestStream::kContextSize && alignof(SHA_CTX) <= 8);

DigestStream::DigestStream(Kind kind) : m_kind(kind) {
  if (m_kind == Kind::Sha256)
    SHA256_Init(reinterpret_cast<SHA256_CTX*>(m_context));
  else
    SHA1_Init(reinterpret_cast<SHA_CTX*>(m_context));
}

void DigestStream::Update(const void* data, std::size_t length) {
  if (m_kind == Kind::Sha256)
    SHA256_Update(reinterpret_cast<SHA256_CTX*>(m_context), data, length);
  else
    SHA1_Update(reinterpret_cast<SHA_CTX*>(m_context), data, length);
}

void DigestStream::Final(std::uint8_t* out) {
  if (m_kind == Kind::Sha256)
    SHA256_Final(out, reinterpret_cast<SHA256_CTX*>(m_context));
  else
    SHA1_Final(out, reinterpret_cast<SHA_CTX*>(m_context));
  OPENSSL_cleanse(m_context, sizeof m_context);
}

void md4_digest(const void* data, std::size_t length, std::uint8_t out[MD4_DIGESTSIZE]) {
  MD4_CTX context;
  MD4_Init(&context);
  MD4_Update(&context, data, length);
  MD4_Final(out, &context);
  OPENSSL_cleanse(&context, sizeof context);
  // The MD4 block function keeps the words of the block it codes in locals
  // that spill to its frame, and returns without clearing them: the last
  // bytes of a password's UTF-16 form would stay on the stack below here
  // until a deeper call overwrites them.
  WipeStackBelow();
}
