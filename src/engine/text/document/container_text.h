// The text the viewer shows for a file that is opened rather than read: a document's extracted
// text, a compressed file's content, or a member inside an archive (nested archives included),
// given by the archive's path and the chain of member paths as the result lines keep it. A
// member's bytes are decoded as a file's would be; nothing is written to disk, and a member's
// name is only ever compared, never opened as a path.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/io/file_system.h"
#include "engine/text/document/document_outcome.h"
#include "engine/text/document/pdf_text_source.h"

enum class ContainerTextOutcome : std::uint8_t {
  Ok,
  Unreadable,  // the file itself could not be opened or read (Error tells why)
  Missing,     // no member of that path, or a chain that leads through no archive
  Encrypted,
  Damaged,
  TooDeep,
  ExpansionLimit,  // past the unpacking budget, or a document's text past the text limit
  NoText,          // a PDF without a text layer, or PDFs cannot be read here
  Cancelled,
};

struct ContainerTextRequest {
  // The most bytes of a member kept; the rest is cut off (Cut).
  std::uint64_t TextLimit = UINT64_MAX;
  // The member is read as a binary file: every byte kept, no encoding named.
  bool Binary = false;
  // Where a PDF's text comes from, as for the search; none: a PDF has no text here.
  PdfTextSource* Pdf = nullptr;
  const std::atomic<bool>* Cancel = nullptr;
};

struct ContainerText {
  ContainerTextOutcome Outcome = ContainerTextOutcome::Ok;
  int Error = 0;     // an errno value, for Unreadable
  std::string Text;  // UTF-8, as the viewer shows it
  // For the encoding panel: a document's format ("DOCX", "PDF"), or for a member the format of
  // the archive it lies in with the member's encoding ("zip: UTF-8", "tar.gz").
  std::string Format;
  bool Cut = false;  // the member went on past the text limit
};

// Whether the viewer shows fileName through ContainerTextOf: a member of an archive, or, while
// archives and documents are searched, a document or a compressed file itself.
bool ShowsContainerText(std::string_view fileName, std::span<const std::string> members,
                        bool searchDocuments);

// members: outermost first, each as stored in its archive; the one member of a compressed file
// is not named, as the result lines leave it out. Empty for a document or a compressed file.
ContainerText ContainerTextOf(FileSystem& files, const std::string& path,
                              std::span<const std::string> members,
                              const ContainerTextRequest& request);
