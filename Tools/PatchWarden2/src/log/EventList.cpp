/*
 * Keeps event rows newest first, holding fewer than kRowLimit rows.
 */
#include "PatchWarden/EventList.h"

namespace patchwarden {

void CEventList::InsertTop(EventRow row) {
  rows_.push_front(std::move(row));
  if (rows_.size() >= kRowLimit) rows_.pop_back();
}

}  // namespace patchwarden
