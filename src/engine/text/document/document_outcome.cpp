/*
 * Gives the skip counts their short German reasons.
 */
#include "engine/text/document/document_outcome.h"

std::string_view DocumentSkipReason(DocumentOutcome outcome) {
  // No default, so a compiler can point out a new outcome that has no reason yet.
  switch (outcome) {
    case DocumentOutcome::NoText:
      return "kein Text";
    case DocumentOutcome::Encrypted:
      return "verschlüsselt";
    case DocumentOutcome::Damaged:
      return "beschädigt";
    case DocumentOutcome::ExpansionLimit:
      return "Entpackgrenze";
    case DocumentOutcome::Ok:
    case DocumentOutcome::Cancelled:
      break;
  }
  return {};
}
