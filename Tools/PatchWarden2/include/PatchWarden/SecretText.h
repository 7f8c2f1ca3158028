#pragma once
// A password in memory: its bytes are cleared whenever a copy lets go of them (destruction,
// assignment, a move's source), so a copy made for one call lives only as long as that call.
#include <string>
#include <string_view>

namespace patchwarden {

class SecretText {
 public:
  SecretText() = default;
  SecretText(std::string text) : text_(std::move(text)) {}  // NOLINT: set from plain text
  SecretText(const char* text) : text_(text) {}              // NOLINT
  SecretText(const SecretText& other) : text_(other.text_) {}
  SecretText(SecretText&& other) noexcept : text_(other.text_) { other.Wipe(); }
  SecretText& operator=(const SecretText& other) {
    if (this != &other) {
      Wipe();
      text_ = other.text_;
    }
    return *this;
  }
  SecretText& operator=(SecretText&& other) noexcept {
    if (this != &other) {
      Wipe();
      text_ = other.text_;
      other.Wipe();
    }
    return *this;
  }
  ~SecretText() { Wipe(); }

  const std::string& str() const { return text_; }
  const char* c_str() const { return text_.c_str(); }
  bool empty() const { return text_.empty(); }
  friend bool operator==(const SecretText& a, std::string_view b) { return a.text_ == b; }

  // Clears the bytes, then the text.
  void Wipe() {
    volatile char* bytes = text_.data();
    for (std::size_t i = 0; i < text_.capacity(); ++i) bytes[i] = 0;
    text_.clear();
  }

 private:
  std::string text_;
};

// Clears a plain string's bytes, then the string.
inline void WipeString(std::string& text) {
  volatile char* bytes = text.data();
  for (std::size_t i = 0; i < text.capacity(); ++i) bytes[i] = 0;
  text.clear();
}

}  // namespace patchwarden
