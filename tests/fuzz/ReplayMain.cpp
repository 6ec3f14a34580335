// Runs a fuzz target over the files of its seed corpus, so the plain test run checks every seed
// (valid and damaged) under the sanitizers even where no fuzzing time is spent.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    std::vector<fs::path> inputs;
    std::error_code ec;
    if (!fs::exists(argv[i], ec)) {
      // A target without seeds yet still gets the empty input.
      std::fprintf(stderr, "replay: no seeds at %s; trying the empty input\n", argv[i]);
      LLVMFuzzerTestOneInput(nullptr, 0);
      ++files;
      continue;
    }
    if (fs::is_directory(argv[i], ec)) {
      for (const auto& entry : fs::directory_iterator(argv[i], ec))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    } else {
      inputs.emplace_back(argv[i]);
    }
    for (const auto& path : inputs) {
      std::ifstream in(path, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
        return 1;
      }
      std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      ++files;
    }
  }
  if (files == 0) {
    std::fprintf(stderr, "replay: no seed files\n");
    return 1;
  }
  std::printf("replay: %d inputs\n", files);
  return 0;
}
