#pragma once
// The request a list of answers belongs to: the last one sent to fill it. Rows of any other
// request (a late answer of a query that timed out, or of one sent before the last) are not the
// list's, nor are rows after its request's last one (an answer delivered twice). Kept under the
// lock of the list it guards.

namespace tradecore {

class ListRequest {
 public:
  // A query to fill the list goes out as `requestId`.
  void Begin(int requestId) { requestId_ = requestId; }
  // The list was set otherwise (a known list put back): it takes no answer until the next query.
  void Close() { requestId_ = 0; }
  // Whether an answer of `requestId` belongs to the list; its last one (the counter's last mark)
  // closes it.
  bool Answer(int requestId, bool isLast) {
    if (requestId_ == 0 || requestId != requestId_) return false;
    if (isLast) requestId_ = 0;
    return true;
  }

 private:
  int requestId_ = 0;
};

}  // namespace tradecore
