#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/read_scratch.h"
#include "engine/io/read_sizes.h"
#include "numbered_name.h"
#include "temp_tree.h"

namespace {

struct Start {
  std::string Directory, Name;
  std::int64_t Expected;      // bytes read, -1 for none
  std::int64_t ExpectedSize;  // size told, -1 for none
};

// Reads the starts through the system's batched reads; false when this kernel has none.
bool ReadAll(std::vector<Start>& starts, std::vector<std::int64_t>& results,
             std::vector<std::string>& bytes, std::vector<std::int64_t>* sizes = nullptr,
             std::vector<bool>* ended = nullptr) {
  std::vector<std::vector<char>> buffers(starts.size(), std::vector<char>(kReadPiece));
  std::vector<StartRead> reads;
  for (std::size_t i = 0; i < starts.size(); ++i)
    reads.push_back({&starts[i].Directory, &starts[i].Name, buffers[i].data(), kReadPiece});
  ReadScratch scratch;
  if (!SystemFileSystem().ReadStarts(reads, scratch)) return false;
  for (std::size_t i = 0; i < reads.size(); ++i) {
    results.push_back(reads[i].Result);
    if (sizes) sizes->push_back(reads[i].FileSize);
    if (ended) ended->push_back(reads[i].Ended);
    bytes.emplace_back(buffers[i].data(),
                       static_cast<std::size_t>(std::max<std::int64_t>(reads[i].Result, 0)));
  }
  return true;
}

TEST(ReadStarts, ReadsSmallFilesWholeAndLeavesTheLargerOnesUnended) {
  TempTree tree;
  tree.Dir("a");
  tree.Dir("b");
  std::vector<Start> starts;
  // More files than one batch, across directories, in and out of order; the empty one too.
  for (int i = 0; i < 40; ++i) {
    const std::string directory = tree.Path(i % 3 == 0 ? "a/" : "b/");
    const std::string name = NumberedName("f", i);
    tree.File(directory.substr(tree.Root().size()) + name, std::string(i * 7, 'a' + i % 26));
    starts.push_back({directory, name, i * 7, i * 7});
  }
  // A file larger than one read is not known to have ended: it is read again the ordinary way,
  // and its size is not told. One that fills the read exactly has ended.
  const auto piece = static_cast<std::int64_t>(kReadPiece);
  tree.File("a/big", std::string(kReadPiece + 10, 'x'));
  starts.push_back({tree.Path("a/"), "big", piece, -1});
  tree.File("a/piece", std::string(kReadPiece, 'y'));
  starts.push_back({tree.Path("a/"), "piece", piece, piece});
  starts.push_back({tree.Path("a/"), "missing", -1, -1});
  starts.push_back({tree.Path("gone/"), "f1", -1, -1});
  // A directory where the listing saw a file: nothing read, nothing told.
  starts.push_back({tree.Root(), "a", -1, -1});

  std::vector<std::int64_t> results, sizes;
  std::vector<std::string> bytes;
  std::vector<bool> ended;
  if (!ReadAll(starts, results, bytes, &sizes, &ended))
    GTEST_SKIP() << "no batched reads on this system";
  for (std::size_t i = 0; i < starts.size(); ++i) {
    SCOPED_TRACE(starts[i].Directory + starts[i].Name);
    EXPECT_EQ(results[i], starts[i].Expected);
    EXPECT_EQ(sizes[i], starts[i].ExpectedSize);
    // A file is had whole exactly where its size is told.
    EXPECT_EQ(ended[i], starts[i].ExpectedSize >= 0);
    if (i < 40) {
      EXPECT_EQ(bytes[i], std::string(i * 7, static_cast<char>('a' + i % 26)));
    }
  }
}

TEST(ReadStarts, AFifoWithAWriterDoesNotHang) {
  // A FIFO put where the listing saw a file: its read would wait for the writer forever.
  TempTree tree;
  const std::string fifo = tree.Path("pipe.txt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  tree.File("after.txt", "text");
  std::vector<Start> starts = {{tree.Root(), "pipe.txt", -1, -1}, {tree.Root(), "after.txt", 4, 4}};
  std::vector<std::int64_t> results;
  std::vector<std::string> bytes;
  const bool batched = ReadAll(starts, results, bytes);
  ::close(writer);
  if (!batched) GTEST_SKIP() << "no batched reads on this system";
  EXPECT_EQ(results[0], -1);
  // What the cancel cut off is read again on its own; what came back is kept.
  EXPECT_TRUE(results[1] == 4 || results[1] == -1);
}

}  // namespace
