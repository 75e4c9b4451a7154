// Following a link looks the page up by name: a binary search over the index
// sorted once per load. Lookups in a full index of 1000 pages should stay far
// below a microsecond; a load of the whole index is measured alongside.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos_directory.h"
#include "support/page_index.h"

namespace bench {
namespace {

// A directory holding "libro.pgx" with 1000 pages, current while it lives.
class IndexFile {
 public:
  IndexFile() : saved_(pc::currentDirectory()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "nuvra-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    std::ofstream out(std::filesystem::path(path_) / "libro.pgx", std::ios::binary);
    for (int i = 0; i < nuvra::PageIndex::kReaderCapacity; ++i) {
      names.push_back("p" + std::to_string(i * 7919 % 100000));
      out << names.back() << " sfondo" << i % 10 << "\r\n";
    }
    out.close();
    pc::changeDirectory(path_);
  }
  ~IndexFile() {
    pc::changeDirectory(saved_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  std::vector<std::string> names;

 private:
  std::string saved_;
  std::string path_;
};

void BM_FindInFullIndex(benchmark::State& state) {
  IndexFile file;
  nuvra::PageIndex index(nuvra::PageIndex::kReaderCapacity);
  const nuvra::BookArchive noArchive;
  if (index.load(noArchive, "libro") == 0 || index.count() != nuvra::PageIndex::kReaderCapacity) {
    state.SkipWithError("the index did not load");
    return;
  }
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(index.find(file.names[i]));
    i = (i + 1) % file.names.size();
  }
}
BENCHMARK(BM_FindInFullIndex);

void BM_LoadFullIndex(benchmark::State& state) {
  IndexFile file;
  nuvra::PageIndex index(nuvra::PageIndex::kReaderCapacity);
  const nuvra::BookArchive noArchive;
  for (auto _ : state)
    benchmark::DoNotOptimize(index.load(noArchive, "libro"));
}
BENCHMARK(BM_LoadFullIndex);

}  // namespace
}  // namespace bench
