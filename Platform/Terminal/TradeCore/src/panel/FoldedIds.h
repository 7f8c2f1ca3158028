#pragma once
// Instrument ids by their upper-case form, for a look-up that misses the exact id: the panel
// upper-cases what the user types, while SHFE and DCE ids are lower case. Only an id whose
// upper-case form no other id shares is found that way.
#include <cctype>
#include <string>
#include <unordered_map>

namespace tradecore {

class FoldedIds {
 public:
  static std::string Folded(std::string id) {
    for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return id;
  }

  void Clear() { ids_.clear(); }
  void Add(const std::string& id) {
    const auto [entry, added] = ids_.emplace(Folded(id), id);
    if (!added && entry->second != id) entry->second.clear();  // two ids fold alike: neither
  }
  // The one id that folds like `id`; empty when none or more than one does.
  std::string Find(const std::string& id) const {
    const auto entry = ids_.find(Folded(id));
    return entry == ids_.end() ? std::string() : entry->second;
  }

 private:
  std::unordered_map<std::string, std::string> ids_;
};

}  // namespace tradecore
