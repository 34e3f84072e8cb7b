// The text file the viewer benchmarks load: 20 MB of lines of 30 to 108 letters (69 on average)
// with "needle" spread evenly over them, written into a folder of the caller's.
#pragma once

#include <QFile>
#include <QString>
#include <string>

inline std::string ViewerBenchBytes() {
  constexpr int kHits = 2499;
  std::string text;
  text.reserve(21'000'000);
  unsigned seed = 12345;
  int line = 0;
  while (text.size() < 20'000'000) {
    seed = seed * 1103515245 + 12345;
    const int length = 30 + static_cast<int>((seed >> 16) % 79);
    for (int i = 0; i < length; ++i) text += static_cast<char>('a' + (seed >> (i % 24)) % 20);
    if (line++ % 116 == 0 && line / 116 < kHits) text += " needle";
    text += '\n';
  }
  return text;
}

inline void WriteViewerBenchFile(const QString& path) {
  const std::string bytes = ViewerBenchBytes();
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}
