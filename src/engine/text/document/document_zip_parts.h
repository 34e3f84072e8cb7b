// A packaged document's parts read from its zip, held in memory or open as a descriptor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/document/document_parts.h"

class ZipDocumentParts final : public DocumentParts {
 public:
  enum class Opening : std::uint8_t { Ok, Damaged };

  // The bytes must outlive the parts.
  static std::unique_ptr<ZipDocumentParts> FromMemory(std::string_view bytes, Opening& opening);
  // The descriptor stays the caller's; it must be a regular file, read from its start.
  static std::unique_ptr<ZipDocumentParts> FromDescriptor(int fd, Opening& opening);

  ~ZipDocumentParts() override;

  const std::vector<std::string>& Names() const override { return names_; }
  PartRead Read(std::string_view name, std::uint64_t cap,
                const std::function<bool(std::string_view)>& consume,
                std::uint64_t& bytesRead) override;

 private:
  ZipDocumentParts(std::string_view bytes, int fd) : bytes_(bytes), fd_(fd) {}
  struct archive* OpenArchive();
  Opening ListNames();

  std::string_view bytes_;
  int fd_;
  std::vector<std::string> names_;
  std::vector<char> scratch_;
};
