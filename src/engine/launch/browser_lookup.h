// The five web browsers the information window knows, and where their programs are: each is
// looked up by its program names on the search path.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class Browser : std::uint8_t { Firefox, Opera, InternetExplorer, Chrome, Netscape };

inline constexpr std::size_t kBrowserCount = 5;

// One program path per browser, indexed by Browser; kBrowserMissing (or, for Chrome before it
// was ever found, "") when the browser is not installed. Neither can be started.
using BrowserPathList = std::array<std::string, kBrowserCount>;
inline constexpr std::string_view kBrowserMissing = "-";

// The order in which a page is offered to the browsers.
inline constexpr std::array<Browser, kBrowserCount> kBrowserLaunchOrder = {
    Browser::InternetExplorer, Browser::Chrome, Browser::Firefox, Browser::Netscape,
    Browser::Opera};

inline std::string& PathOf(BrowserPathList& paths, Browser browser) {
  return paths[static_cast<std::size_t>(browser)];
}

// Fills paths from the program names on searchPath (the PATH variable's form): Firefox is
// "firefox" or else "firefox-esr", Opera "opera", Chrome "google-chrome", else "chromium", else
// "chromium-browser"; Internet Explorer and Netscape do not exist here. All but Chrome start as
// missing; Chrome keeps its previous path when none of its names is found.
void LookUpBrowsers(BrowserPathList& paths, std::string_view searchPath);
