// Without libFuzzer: replays every file of the corpus folders given, or, with --mutate N, also
// runs N mutations of them (bit flips, byte changes, insertions, deletions, splices; seeded by
// --seed), so a build without clang still fuzzes, boundedly.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "fuzz_target.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<std::string> inputs;
  long mutations = 0;
  unsigned seed = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--mutate") == 0 && i + 1 < argc)
      mutations = std::atol(argv[++i]);
    else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
      seed = unsigned(std::atol(argv[++i]));
    else if (fs::is_directory(argv[i]))
      for (auto& e : fs::directory_iterator(argv[i])) inputs.push_back(e.path().string());
    else
      inputs.push_back(argv[i]);
  }
  std::vector<std::string> corpus;
  for (auto& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    corpus.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each input runs unchanged first, so a known failing file shows up before any mutation.
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(corpus.back().data()), corpus.back().size());
  }
  // With no inputs there is still one empty string for the mutations to grow from, and the final
  // count then says 1.
  if (corpus.empty()) corpus.emplace_back();
  // A seed repeats a run only with the same build and the same corpus order, and the order in
  // which a folder lists its files is unspecified.
  std::mt19937 rng(seed);
  // Zero for an empty range avoids a division by zero.
  auto pick = [&](size_t n) { return n ? size_t(rng() % n) : 0; };
  for (long m = 0; m < mutations; ++m) {
    std::string s = corpus[pick(corpus.size())];
    // One to four edits are stacked on each copy.
    for (int k = 1 + int(rng() % 4); k > 0; --k) {
      switch (rng() % 5) {
        case 0:
          if (!s.empty()) s[pick(s.size())] ^= char(1 << (rng() % 8));
          break;
        case 1:
          if (!s.empty()) s[pick(s.size())] = char(rng());
          break;
        case 2:
          // The literal has 12 characters, so index 12 picks its closing NUL and zero bytes are
          // inserted too. Asking for size plus one allows appending at the end.
          s.insert(pick(s.size() + 1), 1 + rng() % 8, "{}[]\",:09-e\n"[rng() % 13]);
          break;
        case 3:
          if (!s.empty()) s.erase(pick(s.size()), 1 + rng() % 8);
          break;
        default: {
          // The donor may be the same entry, and an empty one yields position 0, which is valid
          // for taking an empty piece.
          const std::string& o = corpus[pick(corpus.size())];
          size_t at = pick(o.size());
          s.insert(pick(s.size() + 1), o.substr(at, rng() % 64));
        }
      }
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  }
  // Reached only when no input has failed, since a failing target aborts the process.
  std::printf("%zu corpus input(s), %ld mutation(s): no failure\n", corpus.size(), mutations);
  return 0;
}
