/*
 * Resets every entry but Chrome's to missing, then tries each browser's names in order and
 * overwrites the entry with the first path found. A second call therefore drops a browser that has
 * since gone.
 */
#include "engine/launch/browser_lookup.h"

#include <initializer_list>

#include "engine/launch/program_start.h"

namespace {

// entry becomes the first of names found on searchPath; it stays as it is when none is found.
void TakeFirstFound(std::string& entry, std::initializer_list<std::string_view> names,
                    std::string_view searchPath) {
  for (std::string_view name : names) {
    std::string path = FindExecutable(name, searchPath);
    // An empty path means not found, so a miss leaves entry alone: with only "firefox-esr"
    // installed, the first name is skipped and the second stored.
    if (!path.empty()) {
      entry = std::move(path);
      return;
    }
  }
}

}  // namespace

void LookUpBrowsers(BrowserPathList& paths, std::string_view searchPath) {
  for (Browser browser :
       {Browser::Firefox, Browser::Opera, Browser::InternetExplorer, Browser::Netscape}) {
    PathOf(paths, browser) = std::string(kBrowserMissing);
  }
  TakeFirstFound(PathOf(paths, Browser::Firefox), {"firefox", "firefox-esr"}, searchPath);
  TakeFirstFound(PathOf(paths, Browser::Opera), {"opera"}, searchPath);
  TakeFirstFound(PathOf(paths, Browser::Chrome), {"google-chrome", "chromium", "chromium-browser"},
                 searchPath);
}
