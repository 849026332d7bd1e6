/*
 * Checks the resource directory on disk against two text lists: the paths the game asks for and
 * the manifest kept in the tree itself. Both go through the same line reader, and file contents
 * are read whole as byte strings, from which headers are checked at fixed offsets or hashes
 * compared. The tests share no state beyond the root path and only read, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = MENDORA_RESOURCE_DIR;

// A file that cannot be opened gives an empty list rather than an error, so callers that need
// entries assert on the size first.
std::vector<std::string> lines(const fs::path& p) {
  std::ifstream f(p);
  std::vector<std::string> out;
  for (std::string l; std::getline(f, l);)
    if (!l.empty() && l[0] != '#') out.push_back(l);
  return out;
}

std::string bytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The engine looks in "Images" first, then at the root.
bool resolves(const std::string& path) { return fs::is_regular_file(kRoot / "Images" / path) || fs::is_regular_file(kRoot / path); }

// Each char goes through uint8_t first because a signed char of 0x80 or more would spread its sign
// over the higher bytes. The bytes 00 00 01 2C give 300. The caller makes sure that at + 3 is
// inside the string.
uint32_t be32(const std::string& s, size_t at) {
  return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) | (uint32_t(uint8_t(s[at + 2])) << 8) |
         uint32_t(uint8_t(s[at + 3]));
}

}  // namespace

TEST(ResourceTree, EveryPathTheGameNamesExists) {
  std::vector<std::string> named = lines(MENDORA_RESOURCE_PATHS);
  ASSERT_GT(named.size(), 300u);
  std::vector<std::string> missing;
  for (const std::string& p : named)
    if (!resolves(p)) missing.push_back(p);
  std::string list;
  for (const std::string& m : missing) list += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing:" << list;
}

TEST(ResourceTree, ManifestListsExactlyTheGeneratedFiles) {
  std::vector<std::string> manifest = lines(kRoot / "manifest.txt");
  ASSERT_FALSE(manifest.empty());
  std::set<std::string> listed(manifest.begin(), manifest.end());
  // This direction finds listed files that do not exist; the walk below finds files that are not
  // listed.
  for (const std::string& p : manifest) EXPECT_TRUE(fs::is_regular_file(kRoot / p)) << p;
  for (const auto& e : fs::recursive_directory_iterator(kRoot)) {
    if (!e.is_regular_file()) continue;
    // Forward slashes on every platform, as a string comparison with the manifest needs.
    std::string rel = fs::relative(e.path(), kRoot).generic_string();
    if (rel == "manifest.txt") continue;
    EXPECT_TRUE(listed.count(rel)) << "stray file not made by the generator: " << rel;
  }
}

TEST(ResourceTree, PicturesArePngsAndSoundsAre16BitPcm) {
  for (const std::string& p : lines(kRoot / "manifest.txt")) {
    std::string b = bytes(kRoot / p);
    if (p.size() > 4 && p.substr(p.size() - 4) == ".png") {
      // An assertion, not an expectation: the reads below reach byte 23, so a shorter file has to
      // end the test here.
      ASSERT_GT(b.size(), 24u) << p;
      EXPECT_EQ(b.substr(1, 3), "PNG") << p;
      // In a PNG the width is at offset 16 and the height at 20, both big-endian.
      EXPECT_GT(be32(b, 16), 0u) << p;
      EXPECT_GT(be32(b, 20), 0u) << p;
    } else if (p.size() > 4 && p.substr(p.size() - 4) == ".wav") {
      ASSERT_GT(b.size(), 44u) << p;
      EXPECT_EQ(b.substr(0, 4), "RIFF") << p;
      EXPECT_EQ(b.substr(8, 8), "WAVEfmt ") << p;
      EXPECT_EQ(uint8_t(b[20]), 1) << p << " is not PCM";
      EXPECT_EQ(uint8_t(b[34]), 16) << p << " is not 16-bit";
      EXPECT_GT(b.size(), 44u + 2000u) << p << " is nearly silent or empty";
    }
  }
}

TEST(ResourceTree, CatalogueItemsAreAllDifferent) {
  struct Kind {
    std::string pattern;  // %d is the item number
    int count;
  };
  const Kind kinds[] = {
      {.pattern = "Images/15_DressupScene/Shirts/shirt_%d.png", .count = 15},
      {.pattern = "Images/15_DressupScene/Shirts/shirt_%d_grid.png", .count = 15},
      {.pattern = "Images/15_DressupScene/Pents/pents_%d.png", .count = 15},
      {.pattern = "Images/15_DressupScene/Pents/pents_%d_grid.png", .count = 15},
      {.pattern = "Images/15_DressupScene/Shoes/shoes_%d.png", .count = 12},
      {.pattern = "Images/15_DressupScene/Shoes/shoes_%d_grid.png", .count = 12},
      {.pattern = "Images/15_DressupScene/Costumes/costumes_%d_top.png", .count = 10},
      {.pattern = "Images/15_DressupScene/Costumes/costumes_%d_bottom.png", .count = 10},
      {.pattern = "Images/15_DressupScene/Adsons/adson_%d.png", .count = 29},
      {.pattern = "Images/15_DressupScene/Adsons/adson_%d_grid.png", .count = 29},
      {.pattern = "Images/ClotheSelection/ClotheGrid/cloth_%d_grid.png", .count = 8},
      {.pattern = "Images/ShirtSewing/Grid/thread_%d.png", .count = 9},
      {.pattern = "Sounds/sound_%d.wav", .count = 6},
  };
  for (const Kind& k : kinds) {
    // A fresh map for each pattern, so an item may equal its own grid picture but not another item
    // of its kind.
    std::map<size_t, int> seen;
    for (int i = 1; i <= k.count; ++i) {
      std::string p = k.pattern;
      p.replace(p.find("%d"), 2, std::to_string(i));
      size_t h = std::hash<std::string>{}(bytes(kRoot / p));
      // When the hash is already there nothing is inserted and the iterator points at the earlier
      // entry: if items 3 and 7 match, the message for 7 names 3.
      auto [it, fresh] = seen.emplace(h, i);
      EXPECT_TRUE(fresh) << p << " is the same picture as item " << it->second;
    }
  }
}
