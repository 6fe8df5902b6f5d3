#pragma once

// Ordering of float vectors by their lengths, shared by MS_VECTOR2 and
// MS_VECTOR3: between two vectors, and against an int (v < 3 means "shorter
// than 3"; v == 5 means "of length 5"). V provides fGetLength().
namespace MRV {

template <typename V>
struct MT_LENGTH_ORDERED {
  friend bool operator<(const V& a, const V& b) { return a.fGetLength() < b.fGetLength(); }
  friend bool operator>(const V& a, const V& b) { return a.fGetLength() > b.fGetLength(); }
  friend bool operator<=(const V& a, const V& b) { return a.fGetLength() <= b.fGetLength(); }
  friend bool operator>=(const V& a, const V& b) { return a.fGetLength() >= b.fGetLength(); }

  friend bool operator<(const V& a, int s) { return a.fGetLength() < static_cast<float>(s); }
  friend bool operator>(const V& a, int s) { return a.fGetLength() > static_cast<float>(s); }
  friend bool operator<=(const V& a, int s) { return a.fGetLength() <= static_cast<float>(s); }
  friend bool operator>=(const V& a, int s) { return a.fGetLength() >= static_cast<float>(s); }
  friend bool operator==(const V& a, int s) { return a.fGetLength() == static_cast<float>(s); }
  friend bool operator!=(const V& a, int s) { return a.fGetLength() != static_cast<float>(s); }
};

}  // namespace MRV
