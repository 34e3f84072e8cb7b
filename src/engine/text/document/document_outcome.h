// How reading a document's text ended. Anything but Ok leaves the document's content unsearched;
// the reasons are counted with the run's other skips.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

enum class DocumentOutcome : std::uint8_t {
  Ok,
  NoText,          // a PDF whose pages hold no text layer (scanned images)
  Encrypted,       // needs a password
  Damaged,         // not the format its name says, a part missing, broken markup
  ExpansionLimit,  // its text or its unpacked parts grew past the limits
  Cancelled,       // the run was cancelled while it was read
};

// The reason as the skip counts show it; empty for Ok and Cancelled.
std::string_view DocumentSkipReason(DocumentOutcome outcome);

// What the caller allows: the text's size (the content check's size limit) and the run's cancel
// flag, looked at between pieces of a part and between pages.
struct DocumentTextLimits {
  std::uint64_t textLimit = UINT64_MAX;
  const std::atomic<bool>* cancel = nullptr;
  // Called between a PDF's pages and a part's pieces, before the cancel flag is looked at, on
  // the reading thread: lets the caller's pending events run, which may set it.
  std::function<void()> betweenPieces{};
};

struct DocumentText {
  DocumentOutcome outcome = DocumentOutcome::Ok;
  std::string text;  // UTF-8, one line per paragraph, table row or sheet row
};
