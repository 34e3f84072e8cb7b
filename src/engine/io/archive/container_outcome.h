// How reading a container or one of its members ended. Hostile or broken input ends in one of
// these, never in an exception or a crash.
#pragma once

#include <cstdint>
#include <string_view>

enum class ContainerOutcome : std::uint8_t {
  Ok,
  Encrypted,       // the member (or the archive's list of members) needs a passphrase
  Damaged,         // not a container of its kind, truncated or garbled
  TooDeep,         // an archive nested deeper than the archives that are opened
  ExpansionLimit,  // the outermost file's output passed its budget
  MemberTooLarge,  // the member put out more than the size limit the reader was given
  Cancelled,       // the run was asked to stop
};

// The reason as the skip counts and the statistics name it; empty for Ok and Cancelled, and for
// a member over the size limit, which counts as a file too large.
std::string_view OutcomeLabel(ContainerOutcome outcome);
