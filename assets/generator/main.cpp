// Resource generator: draws every picture, synthesises every sound, copies fonts, particle
// descriptions and data files into the resource tree, and writes its manifest.
//   mendora_assetgen --out DIR --source DIR --espeak PATH --font-display TTF --font-bold TTF
//                    --font-sans TTF --font-title TTF [--jobs N]
//   mendora_assetgen --contact-sheet OUT_DIR --out RESOURCE_DIR
//   mendora_assetgen --app-icons THEME_DIR --name ICON_NAME
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "AppIcons.h"
#include "Canvas.h"
#include "ContactSheet.h"
#include "Output.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

bool copyInto(Output& out, const std::string& from, const std::string& rel) {
  std::error_code ec;
  fs::copy_file(from, out.path(rel), fs::copy_options::overwrite_existing, ec);
  if (ec) std::fprintf(stderr, "assetgen: cannot copy %s to %s: %s\n", from.c_str(), rel.c_str(), ec.message().c_str());
  return !ec;
}

void runTasks(const TaskList& tasks, Output& out, unsigned jobs) {
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < tasks.size(); i = next++) tasks[i](out);
  };
  std::vector<std::thread> pool;
  for (unsigned j = 1; j < jobs; ++j) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> opt;
  for (int i = 1; i + 1 < argc; i += 2) opt[argv[i]] = argv[i + 1];
  if (opt.count("--app-icons")) {
    if (opt["--name"].empty()) {
      std::fprintf(stderr, "usage: %s --app-icons THEME_DIR --name ICON_NAME\n", argv[0]);
      return 2;
    }
    return writeAppIcons(opt["--app-icons"], opt["--name"]) ? 0 : 1;
  }
  if (!opt.count("--out")) {
    std::fprintf(stderr, "usage: %s --out DIR --source DIR --espeak PATH --font-... TTF [--jobs N]\n", argv[0]);
    return 2;
  }
  if (opt.count("--contact-sheet")) return writeContactSheets(opt["--out"], opt["--contact-sheet"]) ? 0 : 1;

  const std::string source = opt["--source"];
  initFonts(opt["--font-display"], opt["--font-bold"], opt["--font-sans"]);
  Output out(opt["--out"]);
  unsigned jobs = opt.count("--jobs") ? static_cast<unsigned>(std::atoi(opt["--jobs"].c_str())) : 2;
  if (jobs < 1) jobs = 1;

  TaskList tasks;
  addAudioTasks(tasks, opt["--espeak"]);  // the slowest first, so the pool stays busy
  addCharacterTasks(tasks);
  addWardrobeTasks(tasks);
  addSceneTasks(tasks);
  addPrepStationTasks(tasks);
  addMakingStationTasks(tasks);
  addPromoTasks(tasks);
  runTasks(tasks, out, jobs);
  TaskList afterwards;
  addSurroundTasks(afterwards, out.files());
  runTasks(afterwards, out, jobs);

  bool ok = true;
  ok &= copyInto(out, opt["--font-display"], "Fonts/GROBOLD.ttf");
  ok &= copyInto(out, opt["--font-bold"], "fonts/Roboto-Bold.ttf");
  ok &= copyInto(out, opt["--font-title"], "Images/CrossPromoX/Vani.ttf");
  // The label code resolves the system font name "Arial" to this metric-compatible face.
  ok &= copyInto(out, opt["--font-sans"], "fonts/system/Arial.ttf");
  for (const char* name : {"blue_particle", "stars_upward", "sparkles", "Spray_Particle"})
    ok &= copyInto(out, source + "/particles/" + name + ".plist", std::string("Particles/") + name + ".plist");
  ok &= copyInto(out, source + "/particles/stars.plist", "Images/CrossPromoX/stars.plist");
  ok &= copyInto(out, source + "/data/SampleJson.txt", "SampleJson.txt");

  // Files of an earlier run that this run no longer makes are removed, so the tree matches the manifest.
  const fs::path manifestPath = fs::path(out.root()) / "manifest.txt";
  {
    std::vector<std::string> now = out.files();
    std::ifstream old(manifestPath);
    for (std::string line; std::getline(old, line);)
      if (!line.empty() && !std::binary_search(now.begin(), now.end(), line)) fs::remove(fs::path(out.root()) / line);
  }
  std::ofstream manifest(manifestPath, std::ios::trunc);
  for (const std::string& f : out.files()) manifest << f << '\n';
  for (const std::string& f : out.files()) {
    if (!fs::exists(fs::path(out.root()) / f)) {
      std::fprintf(stderr, "assetgen: %s was not written\n", f.c_str());
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
