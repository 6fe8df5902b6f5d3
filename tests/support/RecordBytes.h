#pragma once

#include <cstdint>
#include <string>

#include "framework/G_BINARY_FILE.h"

// Byte helpers for binary records: what a record writes, as bytes or as
// spaced hex, and little-endian pieces to build records by hand.
namespace record_test {

template <class Record>
std::string fRecordBytes(const Record& record) {
  MRV_GF::G_BINARY_FILE file;
  file.fOpenMemory();
  record.fWriteBinary(file);
  return file.fGetMemory();
}

inline std::string fHex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  for (unsigned char c : bytes) {
    if (!text.empty()) text += ' ';
    text += digits[c >> 4];
    text += digits[c & 15];
  }
  return text;
}

inline std::string fLittle32(std::uint32_t n) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(n >> (8 * i));
  return bytes;
}

// Reads the bytes into a fresh record; the stream's state afterwards.
template <class Record>
bool fReadRecord(Record& record, const std::string& bytes) {
  MRV_GF::G_BINARY_FILE file;
  file.fOpenMemory(bytes);
  const bool read = record.fReadBinary(file);
  return read && file.fIsGood();
}

}  // namespace record_test
