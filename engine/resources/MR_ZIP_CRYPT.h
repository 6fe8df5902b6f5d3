#pragma once

#include <cstddef>
#include <cstdint>

namespace MRV {
// The three running keys of the traditional PKWARE ("ZipCrypto") stream
// cipher. One set of keys encrypts or decrypts one archive entry.
struct MS_ZIP_KEYS {
  unsigned long keys[3] = {0, 0, 0};
};

// Length of the random header that starts every encrypted entry.
constexpr int ZIP_CRYPT_HEADER_SIZE = 12;

// Sets the keys up from a password (a zero-terminated text).
void fZipCryptInit(MS_ZIP_KEYS& keys, const char* password);

// Decrypts / encrypts a block in place, advancing the keys.
void fZipDecrypt(MS_ZIP_KEYS& keys, unsigned char* data, size_t size);
void fZipEncrypt(MS_ZIP_KEYS& keys, unsigned char* data, size_t size);
}  // namespace MRV
