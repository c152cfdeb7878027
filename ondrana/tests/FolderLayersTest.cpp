// The folders of the profiling program stand in layers, each including only
// the layers below it: the shared code and the colour values at the bottom,
// the engine binding, the file formats, the program's parts, the pages, the
// main frame on top. The includes from a lower folder to a higher one that
// still stand are listed in upward-includes.txt, to be cut; the test fails
// on a new one, and on a listed one that no longer stands, so the list only
// shrinks and always says what is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <unistd.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each folder's layer, from the bottom up. A folder missing here fails the
// test: a new folder says where it stands.
const std::map<std::string, int>& layers() {
  static const std::map<std::string, int> table = {
      // Shared code and the records, no widgets.
      {"common", 0}, {"core", 0},
      // The engine binding.
      {"engine", 1},
      // The file formats: records in and out.
      {"formats", 2},
      // The profile builds: one job per kind on a copy of its records.
      {"build", 3},
      // The program's parts the pages share.
      {"settings", 4}, {"instruments", 4}, {"widgets", 4}, {"workflow", 4}, {"printqa", 4},
      // The pages.
      {"analysis", 5}, {"assets", 5}, {"charts", 5}, {"devicelink", 5}, {"display", 5},
      {"displayhardware", 5}, {"displayprofile", 5}, {"measurement", 5},
      {"patchsets", 5}, {"printerprofile", 5}, {"printing", 5}, {"profileviews", 5},
      {"scanner", 5}, {"transmissive", 5}, {"uniformity", 5},
      // The main frame.
      {"app", 6},
      // No code.
      {"help", 6}, {"translations", 6}, {"tests", 6},
  };
  return table;
}

bool isSource(const fs::path& p) {
  const std::string e = p.extension().string();
  return e == ".h" || e == ".cpp" || e == ".hpp";
}

// Tests, benchmarks and build-time tools may use what they check.
bool isProgramCode(const fs::path& relative) {
  for (const fs::path& part : relative)
    if (part == "tests" || part == "benchmarks" || part == "bench" || part == "tools") return false;
  return true;
}

struct Tree {
  fs::path root;                                   // ondrana/
  std::map<std::string, std::string> headerFolder;  // header name -> its top folder
  std::vector<fs::path> files;                     // program code, relative to root
};

Tree readTree(const fs::path& root) {
  Tree t;
  t.root = root;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (!it->is_regular_file() || !isSource(it->path())) continue;
    const fs::path relative = fs::relative(it->path(), root);
    if (relative.begin() == relative.end() || std::next(relative.begin()) == relative.end()) continue;
    if (!isProgramCode(relative)) continue;
    t.files.push_back(relative);
    if (it->path().extension() == ".h") t.headerFolder.emplace(it->path().filename().string(), relative.begin()->string());
  }
  std::sort(t.files.begin(), t.files.end());
  return t;
}

// The top folder of the header an include line names, as the shared include
// path finds it: beside the including file, as a path from ondrana/ ("core/
// Product.h"), or by its name in any folder; empty for what is not ours.
std::string folderOf(const Tree& t, const fs::path& file, const std::string& name) {
  if (fs::exists(t.root / file.parent_path() / name)) return file.begin()->string();
  const fs::path asPath(name);
  if (std::distance(asPath.begin(), asPath.end()) > 1 && fs::exists(t.root / asPath)) return asPath.begin()->string();
  const auto it = t.headerFolder.find(asPath.filename().string());
  return it == t.headerFolder.end() ? std::string() : it->second;
}

// The name in a line `#include "name"`.
bool quotedInclude(const std::string& line, std::string& name) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return false;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || line[i] != '"') return false;
  const size_t end = line.find('"', i + 1);
  if (end == std::string::npos) return false;
  name = line.substr(i + 1, end - i - 1);
  return true;
}

// "<file> <header's folder>/<header>" for every include of a higher folder.
std::set<std::string> upwardIncludes(const Tree& t, std::set<std::string>& unknownFolders) {
  std::set<std::string> out;
  for (const fs::path& file : t.files) {
    const std::string from = file.begin()->string();
    const auto fromLayer = layers().find(from);
    if (fromLayer == layers().end()) {
      unknownFolders.insert(from);
      continue;
    }
    std::ifstream in(t.root / file);
    std::string line;
    while (std::getline(in, line)) {
      std::string name;
      if (!quotedInclude(line, name)) continue;
      const std::string to = folderOf(t, file, name);
      if (to.empty() || to == from) continue;
      const auto toLayer = layers().find(to);
      if (toLayer == layers().end()) {
        unknownFolders.insert(to);
        continue;
      }
      if (toLayer->second > fromLayer->second)
        out.insert(file.generic_string() + " " + to + "/" + fs::path(name).filename().string());
    }
  }
  return out;
}

// Which folders each folder's program code includes (itself left out).
std::map<std::string, std::set<std::string>> folderIncludes(const Tree& t) {
  std::map<std::string, std::set<std::string>> out;
  for (const fs::path& file : t.files) {
    const std::string from = file.begin()->string();
    std::ifstream in(t.root / file);
    std::string line;
    while (std::getline(in, line)) {
      std::string name;
      if (!quotedInclude(line, name)) continue;
      const std::string to = folderOf(t, file, name);
      if (!to.empty() && to != from) out[from].insert(to);
    }
  }
  return out;
}

// The circles of folders that include each other, each as "a -> b -> a",
// found by one walk in name order: every include that leads back to a
// folder still on the walk closes one.
std::set<std::string> circles(const std::map<std::string, std::set<std::string>>& includes) {
  std::set<std::string> out;
  std::map<std::string, int> state;  // 1 on the walk, 2 done
  std::vector<std::string> walk;
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    state[folder] = 1;
    walk.push_back(folder);
    const auto it = includes.find(folder);
    if (it != includes.end()) {
      for (const std::string& next : it->second) {
        if (state[next] == 1) {
          std::string circle;
          for (auto at = std::find(walk.begin(), walk.end(), next); at != walk.end(); ++at) circle += *at + " -> ";
          out.insert(circle + next);
        } else if (state[next] == 0) {
          visit(next);
        }
      }
    }
    walk.pop_back();
    state[folder] = 2;
  };
  for (const auto& entry : includes)
    if (state[entry.first] == 0) visit(entry.first);
  return out;
}

std::set<std::string> listed(const fs::path& list) {
  std::set<std::string> out;
  std::ifstream in(list);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') out.insert(line);
  return out;
}

std::string lines(const std::vector<std::string>& items) {
  std::ostringstream s;
  for (const std::string& i : items) s << "  " << i << "\n";
  return s.str();
}

}  // namespace

TEST(FolderLayers, NoFolderIncludesAHigherOneBeyondTheListedIncludesAndEveryListedOneStillStands) {
  const fs::path root = fs::path(VDT_SOURCE_DIR) / "ondrana";
  const Tree tree = readTree(root);
  ASSERT_GT(tree.files.size(), 100u) << root;
  std::set<std::string> unknown;
  const std::set<std::string> found = upwardIncludes(tree, unknown);
  EXPECT_TRUE(unknown.empty()) << "folders without a layer: " << *unknown.begin();
  const std::set<std::string> known = listed(root / "tests" / "upward-includes.txt");
  std::vector<std::string> added, gone;
  std::set_difference(found.begin(), found.end(), known.begin(), known.end(), std::back_inserter(added));
  std::set_difference(known.begin(), known.end(), found.begin(), found.end(), std::back_inserter(gone));
  EXPECT_TRUE(added.empty()) << "includes of a higher folder (include something lower, or name a hook):\n"
                             << lines(added);
  EXPECT_TRUE(gone.empty()) << "listed includes that no longer stand (take them off the list):\n" << lines(gone);
}

// Above the layers, the folders of one layer include each other in one
// direction only: no two include each other, none stand in a circle.
TEST(FolderLayers, NoFoldersIncludeEachOtherRoundACircle) {
  const fs::path root = fs::path(VDT_SOURCE_DIR) / "ondrana";
  const Tree tree = readTree(root);
  ASSERT_GT(tree.files.size(), 100u) << root;
  const std::set<std::string> found = circles(folderIncludes(tree));
  EXPECT_TRUE(found.empty()) << "folders that include each other round a circle (include something lower, or name "
                                "a hook):\n"
                             << lines(std::vector<std::string>(found.begin(), found.end()));
}

// The records, the engine binding, the file formats and the builds include
// nothing above themselves: the list holds no include of theirs to cut.
TEST(FolderLayers, TheBottomLayersHaveNoUpwardIncludeLeft) {
  const fs::path root = fs::path(VDT_SOURCE_DIR) / "ondrana";
  for (const std::string& entry : listed(root / "tests" / "upward-includes.txt")) {
    const std::string folder = entry.substr(0, entry.find('/'));
    const auto layer = layers().find(folder);
    ASSERT_NE(layer, layers().end()) << entry;
    EXPECT_GT(layer->second, layers().at("build")) << entry;
  }
}

// Every include of one of the program's own headers names its path from
// ondrana/, in the tests too: a header is found by its folder, never by a
// shared include path or beside the file only.
TEST(FolderLayers, EveryIncludeOfTheProgramsHeadersNamesItsPathFromTheProgramsFolder) {
  const fs::path root = fs::path(VDT_SOURCE_DIR) / "ondrana";
  std::map<std::string, std::string> headers;  // name -> its path from ondrana/
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (!it->is_regular_file() || !isSource(it->path())) continue;
    const fs::path relative = fs::relative(it->path(), root);
    files.push_back(relative);
    if (it->path().extension() != ".cpp") headers.emplace(it->path().filename().string(), relative.generic_string());
  }
  ASSERT_GT(headers.size(), 100u) << root;
  std::vector<std::string> unnamed;
  for (const fs::path& file : files) {
    std::ifstream in(root / file);
    std::string line;
    while (std::getline(in, line)) {
      std::string name;
      if (!quotedInclude(line, name)) continue;
      const auto header = headers.find(fs::path(name).filename().string());
      if (header != headers.end() && name != header->second)
        unnamed.push_back(file.generic_string() + ": \"" + name + "\" is \"" + header->second + "\"");
    }
  }
  std::sort(unnamed.begin(), unnamed.end());
  EXPECT_TRUE(unnamed.empty()) << "includes to name by their path from ondrana/:\n" << lines(unnamed);
}

// The resolution the test relies on, on a tree of its own.
TEST(FolderLayers, AnIncludeIsFoundBesideItsFileByItsFolderPathOrByItsName) {
  const fs::path root = fs::temp_directory_path() / ("folder-layers-" + std::to_string(::getpid()));
  fs::remove_all(root);
  auto write = [&](const std::string& path, const std::string& text) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path) << text;
  };
  write("core/Record.h", "#include \"Page.h\"\n#include <vector>\n");
  write("core/Record.cpp", "#include \"Record.h\"\n#include \"app/Frame.h\"\n#include \"ui_Nothing.h\"\n");
  write("display/Page.h", "#include \"core/Record.h\"\n");
  write("display/tests/PageTest.cpp", "#include \"Frame.h\"\n");
  write("app/Frame.h", "#include \"Page.h\"\n");
  const Tree tree = readTree(root);
  std::set<std::string> unknown;
  const std::set<std::string> found = upwardIncludes(tree, unknown);
  EXPECT_TRUE(unknown.empty());
  EXPECT_EQ(found, (std::set<std::string>{"core/Record.cpp app/Frame.h", "core/Record.h display/Page.h"}));
  // Walked from app: app -> display -> core -> app, then display -> core ->
  // display; the test's own include of the frame counts for nothing.
  EXPECT_EQ(circles(folderIncludes(tree)),
            (std::set<std::string>{"app -> display -> core -> app", "display -> core -> display"}));
  fs::remove_all(root);
}
