// Runs a fuzz target over the files named on the command line, and over every
// file of the directories named, in name order: the regression run of a
// corpus in builds without libFuzzer. Exit status 1 when nothing was run.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_support.h"

namespace fuzz {
namespace {

std::vector<std::filesystem::path> inputsOf(const char* argument) {
  std::vector<std::filesystem::path> paths;
  // Absolute, since the first run makes the scratch directory current.
  const std::filesystem::path path = std::filesystem::absolute(argument);
  if (std::filesystem::is_directory(path)) {
    for (const auto& entry : std::filesystem::directory_iterator(path))
      if (entry.is_regular_file()) paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
  } else {
    paths.push_back(path);
  }
  return paths;
}

int run(int argc, char** argv) {
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::vector<std::filesystem::path> named = inputsOf(argv[i]);
    inputs.insert(inputs.end(), named.begin(), named.end());
  }
  size_t runs = 0;
  for (const std::filesystem::path& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++runs;
  }
  std::printf("%zu inputs run\n", runs);
  return runs > 0 ? 0 : 1;
}

}  // namespace
}  // namespace fuzz

int main(int argc, char** argv) {
  return fuzz::run(argc, argv);
}
