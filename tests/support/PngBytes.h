#pragma once

#include <string>

// A PNG file's bytes for width x height pixels given as RGBA bytes, top row
// first, so tests can make pictures in memory.
std::string fEncodePng(int width, int height, const unsigned char* rgba);
