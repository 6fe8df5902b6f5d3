/*
 * Makes a uniquely named folder under the system temp folder and reads a file back whole as binary
 * bytes.
 */
#include "support/ServiceTestFiles.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

std::filesystem::path fMakeServiceTestFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp rewrites the six X's in place, so pattern becomes the new folder's path; failure
  // throws.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a test folder from " + pattern);
  }
  return pattern;
}

std::string fReadServiceTestFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
