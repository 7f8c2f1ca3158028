#pragma once
// Checks of a request record built field by field from a client record: the client record is
// filled with sentinels, and each counter field must hold the client bytes it names (texts cut
// to the counter's width and terminated), every other counter byte zero.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace copy_check {

// A client record whose every byte is set: texts run to the end of their field, so each copy
// shows where it was cut.
template <class Record>
Record Sentinels() {
  Record record;
  auto* bytes = reinterpret_cast<unsigned char*>(&record);
  for (std::size_t i = 0; i < sizeof record; ++i) bytes[i] = static_cast<unsigned char>('A' + i % 26);
  return record;
}

struct FieldPlace {
  std::size_t counter;  // offset in the counter record
  std::size_t client;   // offset in the client record
  std::size_t width;    // bytes of the counter field, or of the client text plus its terminator
                        // where the client's text is the narrower
  bool text;            // a text: cut to width - 1 and terminated
};

template <class Counter, class Client>
void ExpectCopied(const Counter& sent, const Client& client, const std::vector<FieldPlace>& places) {
  const auto* to = reinterpret_cast<const unsigned char*>(&sent);
  const auto* from = reinterpret_cast<const unsigned char*>(&client);
  std::vector<bool> covered(sizeof sent, false);
  for (const FieldPlace& place : places) {
    SCOPED_TRACE(place.counter);
    const std::size_t copied = place.text ? place.width - 1 : place.width;
    EXPECT_EQ(std::memcmp(to + place.counter, from + place.client, copied), 0);
    if (place.text) {
      EXPECT_EQ(to[place.counter + copied], 0);
    }
    for (std::size_t i = 0; i < place.width; ++i) covered[place.counter + i] = true;
  }
  for (std::size_t i = 0; i < sizeof sent; ++i) {
    if (!covered[i]) {
      EXPECT_EQ(to[i], 0) << "byte " << i << " no field covers";
    }
  }
}

}  // namespace copy_check
