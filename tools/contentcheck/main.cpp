// contentcheck: checks the staged game data against everything the game relies on.
//
//   contentcheck <Resources folder>
//
// Lists every problem (one line each, naming the file) and fails when there is one. The
// archives are read with the game's own archive password; it is never printed.
#include "tools/contentcheck/ContentCheck.h"

#include "engine/resources/MR_ARCHIVE_PASSWORD.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: contentcheck RESOURCES_FOLDER\n");
    return 2;
  }
  std::vector<std::string> problems;
  const contentkit::ResourceTree tree =
      contentkit::ResourceTree::fLoad(argv[1], MRV::fGetArchivePassword(), problems);
  const contentkit::CheckReport report = contentkit::fCheckContent(tree);
  problems.insert(problems.end(), report.problems.begin(), report.problems.end());
  for (const std::string& note : report.notes) std::printf("note: %s\n", note.c_str());
  for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
  size_t files = 0;
  for (const contentkit::ResourceGroup& group : tree.fGroups()) files += group.files.size();
  std::printf("contentcheck: %zu files in %zu groups, %zu problems\n", files, tree.fGroups().size(),
              problems.size());
  return problems.empty() ? 0 : 1;
}
