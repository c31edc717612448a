/*
 * Keeps the one registered circuit file link as a plain pointer, null at first, and never deletes
 * it.
 */
#include "libraries/circuit_file_link.h"

namespace {

CircuitFileLink*& Link() {
  static CircuitFileLink* link = nullptr;
  return link;
}

}  // namespace

CircuitFileLink* RegisterCircuitFileLink(CircuitFileLink* link) {
  CircuitFileLink* previous = Link();
  Link() = link;
  return previous;
}

CircuitFileLink* GetCircuitFileLink() { return Link(); }
