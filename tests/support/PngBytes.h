#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A PNG file's bytes for width x height pixels given as RGBA bytes, top row
// first, so tests can make pictures in memory.
std::string fEncodePng(int width, int height, const unsigned char* rgba);

// Keeps a picture for a person to look at, as <build>/<folder>/<name>.png:
// pixels as 0xRRGGBB (a top byte is not read: the picture is opaque), top
// row first.
void fKeepPicture(const std::string& name, int width, int height, const std::vector<std::uint32_t>& pixels,
                  const std::string& folder = "screens");
