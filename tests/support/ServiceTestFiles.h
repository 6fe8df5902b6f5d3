#pragma once

#include <filesystem>
#include <string>

// Test helpers for files: a fresh folder of the test's own under the temp
// folder, and a file's whole content as bytes.
std::filesystem::path fMakeServiceTestFolder(const std::string& prefix);
std::string fReadServiceTestFile(const std::filesystem::path& path);
