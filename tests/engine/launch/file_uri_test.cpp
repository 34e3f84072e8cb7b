// A path becomes the file: URI that names exactly it, whatever bytes its names hold.
#include "engine/launch/file_uri.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileUri, EncodesEveryByteButUnreservedAndSeparator) {
  const struct {
    std::string path;
    std::string uri;
  } cases[] = {
      {"/tmp/a-b_c.d~e/F9", "file:///tmp/a-b_c.d~e/F9"},
      {"/with blank/x", "file:///with%20blank/x"},
      {"/a#b?c%d&e+f", "file:///a%23b%3Fc%25d%26e%2Bf"},
      {"/gr\xC3\xB6\xC3\x9F"
       "e",
       "file:///gr%C3%B6%C3%9Fe"},
      {"/latin1 \xF6", "file:///latin1%20%F6"},
      {std::string("/nul\0x", 6), "file:///nul%00x"},
      {"/line\nbreak", "file:///line%0Abreak"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileUri(c.path), c.uri);
  }
}

}  // namespace
