/*
 * Maps an outcome to its German label, a view of a string literal.
 */
#include "engine/io/archive/container_outcome.h"

std::string_view OutcomeLabel(ContainerOutcome outcome) {
  switch (outcome) {
    case ContainerOutcome::Encrypted:
      return "verschlüsselt";
    case ContainerOutcome::Damaged:
      return "beschädigt";
    case ContainerOutcome::TooDeep:
      return "zu tief verschachtelt";
    case ContainerOutcome::ExpansionLimit:
      return "Entpackgrenze";
    // Named one by one without a default, so a compiler can warn when a new outcome has no case.
    case ContainerOutcome::Ok:
    case ContainerOutcome::MemberTooLarge:
    case ContainerOutcome::Cancelled:
      break;
  }
  return {};
}
