#include "engine/resources/MR_ZIP_CRYPT.h"

#include <zlib.h>

#include <cstdint>

// minizip ships the PKWARE key schedule as static C functions in a header that
// still uses the "register" keyword; keep its warnings to this one file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wregister"
#define register
#include <minizip/crypt.h>
#undef register
#pragma GCC diagnostic pop

namespace MRV {
namespace {
// crypt.h wants zlib's CRC table as unsigned long entries.
struct MS_CRC_TABLE {
  unsigned long table[256];
  MS_CRC_TABLE() {
    const z_crc_t* source = get_crc_table();
    for (int i = 0; i < 256; ++i) table[i] = source[i];
  }
};

const unsigned long* fCrcTable() {
  static const MS_CRC_TABLE crcTable;
  return crcTable.table;
}
}  // namespace

void fZipCryptInit(MS_ZIP_KEYS& keys, const char* password) {
  init_keys(password ? password : "", keys.keys, fCrcTable());
}

// The cipher's per-byte step written out with the keys in locals: through
// the keys' array every step reloads them (the data may alias them), which
// makes decryption the slowest part of reading an entry.
void fZipDecrypt(MS_ZIP_KEYS& keys, unsigned char* data, size_t size) {
  const z_crc_t* table = get_crc_table();
  uint32_t key0 = static_cast<uint32_t>(keys.keys[0]);
  uint32_t key1 = static_cast<uint32_t>(keys.keys[1]);
  uint32_t key2 = static_cast<uint32_t>(keys.keys[2]);
  for (size_t i = 0; i < size; ++i) {
    uint32_t temp = (key2 & 0xffffu) | 2u;
    unsigned char plain = static_cast<unsigned char>(data[i] ^ ((temp * (temp ^ 1u)) >> 8));
    data[i] = plain;
    key0 = table[(key0 ^ plain) & 0xffu] ^ (key0 >> 8);
    key1 = (key1 + (key0 & 0xffu)) * 134775813u + 1u;
    key2 = table[(key2 ^ (key1 >> 24)) & 0xffu] ^ (key2 >> 8);
  }
  keys.keys[0] = key0;
  keys.keys[1] = key1;
  keys.keys[2] = key2;
}

void fZipEncrypt(MS_ZIP_KEYS& keys, unsigned char* data, size_t size) {
  const unsigned long* table = fCrcTable();
  for (size_t i = 0; i < size; ++i) {
    int t = 0;
    data[i] = static_cast<unsigned char>(zencode(keys.keys, table, data[i], t));
  }
}
}  // namespace MRV
