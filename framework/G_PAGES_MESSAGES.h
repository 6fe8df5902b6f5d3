#pragma once

#include <bit>
#include <cstdint>

// How a paged list packs values into the messages it sends its items
// (MC_BASE::fMessage): positions travel in a and b as the 32-bit patterns of
// their floats, and small integers (a button, a hot-spot code, a tile state)
// travel in param. Every item kind decodes them with the same helpers.
namespace MRV_GF {

inline int fPackFloat(float value) { return std::bit_cast<int>(value); }
inline float fUnpackFloat(int bits) { return std::bit_cast<float>(bits); }

inline void* fPackInt(int value) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(value)); }
inline int fUnpackInt(const void* param) { return static_cast<int>(reinterpret_cast<std::intptr_t>(param)); }

}  // namespace MRV_GF
