/*
 * Checks which program the lookup records for each browser when it searches a single temporary bin
 * folder. Each test fills that folder with small executable scripts, runs the lookup on a path
 * list and compares the entries with full paths in the tree. The path list carries state from one
 * lookup to the next, which the last test relies on.
 */
#include "engine/launch/browser_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "temp_tree.h"

namespace {

// Firefox and Opera show "-" when nothing is found, Chrome an empty string.
struct Expected {
  std::string firefox, opera, chrome;  // program names in the tree's bin, "-" or "" for none
};

std::string Entry(const TempTree& tree, const std::string& name) {
  return name == "-" || name.empty() ? name : tree.Path("bin/" + name);
}

// The folder is made even for an empty list, so that case searches a folder that exists and holds
// nothing.
void Install(const TempTree& tree, const std::vector<std::string>& names) {
  tree.Dir("bin");
  for (const std::string& name : names) {
    tree.File("bin/" + name, "#!/bin/sh\n");
    std::filesystem::permissions(tree.Path("bin/" + name), std::filesystem::perms::owner_all);
  }
}

}  // namespace

TEST(LookUpBrowsers, TakesEachBrowsersFirstProgramName) {
  const struct {
    std::vector<std::string> installed;
    Expected expected;
  } cases[] = {
      {{}, {"-", "-", ""}},
      {{"firefox-esr"}, {"firefox-esr", "-", ""}},
      {{"firefox-esr", "firefox"}, {"firefox", "-", ""}},
      {{"opera"}, {"-", "opera", ""}},
      {{"chromium-browser"}, {"-", "-", "chromium-browser"}},
      {{"chromium-browser", "chromium"}, {"-", "-", "chromium"}},
      {{"chromium", "google-chrome"}, {"-", "-", "google-chrome"}},
      {{"iexplore", "iexplore.exe", "netscape", "chrome", "firefox.exe"}, {"-", "-", ""}},
      {{"firefox", "opera", "chromium"}, {"firefox", "opera", "chromium"}},
  };
  for (const auto& c : cases) {
    // Tree and path list are new for each case: Chrome's entry outlives a lookup, so a shared list
    // would carry it into the cases that expect "".
    TempTree tree;
    Install(tree, c.installed);
    BrowserPathList paths;

    LookUpBrowsers(paths, tree.Path("bin"));

    // front() on an empty vector is undefined, hence the separate label.
    const std::string label = c.installed.empty() ? "none" : c.installed.front();
    EXPECT_EQ(PathOf(paths, Browser::Firefox), Entry(tree, c.expected.firefox)) << label;
    EXPECT_EQ(PathOf(paths, Browser::Opera), Entry(tree, c.expected.opera)) << label;
    EXPECT_EQ(PathOf(paths, Browser::Chrome), Entry(tree, c.expected.chrome)) << label;
    EXPECT_EQ(PathOf(paths, Browser::InternetExplorer), "-") << label;
    EXPECT_EQ(PathOf(paths, Browser::Netscape), "-") << label;
  }
}

// Every lookup forgets what the last one found, except Chrome's program.
TEST(LookUpBrowsers, KeepsOnlyChromeFromAnEarlierLookup) {
  TempTree before;
  Install(before, {"firefox", "opera", "chromium"});
  TempTree after;
  Install(after, {});
  BrowserPathList paths;

  LookUpBrowsers(paths, before.Path("bin"));
  LookUpBrowsers(paths, after.Path("bin"));

  EXPECT_EQ(PathOf(paths, Browser::Firefox), "-");
  EXPECT_EQ(PathOf(paths, Browser::Opera), "-");
  // The second folder has no Chrome program, so the entry still names the one in the first.
  EXPECT_EQ(PathOf(paths, Browser::Chrome), before.Path("bin/chromium"));
}
