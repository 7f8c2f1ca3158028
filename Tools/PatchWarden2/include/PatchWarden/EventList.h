#pragma once
// The rows of the event list, newest first, at most 255 of them. Rows are added on the UI
// thread; other threads hand theirs over through the owner's window.
#include <deque>
#include <string>

namespace patchwarden {

struct EventRow {
  std::string time;   // "Time" column
  std::string event;  // "Event" column
};

class CEventList {
 public:
  static constexpr std::size_t kRowLimit = 256;  // reaching it deletes the last row

  void InsertTop(EventRow row);
  const std::deque<EventRow>& Rows() const { return rows_; }

 private:
  std::deque<EventRow> rows_;
};

}  // namespace patchwarden
