// The low-level DES functions encrypt one block with the key schedules in
// place, far cheaper per 8-byte block than a cipher context, so they are used
// despite their deprecation.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "engine/triple_des.h"

#include <openssl/crypto.h>
#include <openssl/des.h>

#include <cstring>

struct TripleDes::Schedules {
  DES_key_schedule key[3];
};

TripleDes::TripleDes(const std::uint8_t* key) : m_schedules(std::make_unique<Schedules>()) {
  for (int i = 0; i < 3; ++i) {
    DES_cblock part;
    std::memcpy(part, key + 8 * i, sizeof part);
    DES_set_key_unchecked(&part, &m_schedules->key[i]);
    OPENSSL_cleanse(part, sizeof part);
  }
}

TripleDes::~TripleDes() { OPENSSL_cleanse(m_schedules.get(), sizeof(Schedules)); }

DesBlock TripleDes::Encrypt(DesBlock block) const {
  DES_cblock in, out;
  std::memcpy(in, &block, sizeof in);
  DES_ecb3_encrypt(&in, &out, &m_schedules->key[0], &m_schedules->key[1], &m_schedules->key[2],
                   DES_ENCRYPT);
  std::memcpy(&block, out, sizeof block);
  return block;
}
