#pragma once
// What the stock sink remembers of every instrument its instrument answers delivered, for its
// position-detail answers: product, start of delivery (the contract month the client sees),
// strike price and option type, under the vendor's InstrumentID.
//
// One entry per instrument; a later answer for the same id overwrites it. A look-up never adds
// an entry: an id no answer delivered reads as empty texts, 0 and NUL. Written and read on the
// vendor's callback thread only.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Vendors/Ctp/CtpTraderApi.h"

class StockInstrumentTables {
 public:
  struct Facts {
    char ProductID[31] = {};
    char StartDelivDate[9] = {};
    char OptionsType = '\0';
    double StrikePrice = 0.0;
  };

  // Counts the bytes the table's nodes take from the heap.
  template <class T>
  struct CountingAllocator {
    using value_type = T;
    std::size_t* bytes;
    explicit CountingAllocator(std::size_t* counter) : bytes(counter) {}
    template <class U>
    CountingAllocator(const CountingAllocator<U>& other) : bytes(other.bytes) {}
    T* allocate(std::size_t n) {
      *bytes += n * sizeof(T);
      return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) {
      *bytes -= n * sizeof(T);
      std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const CountingAllocator<U>& other) const { return bytes == other.bytes; }
  };

  StockInstrumentTables() = default;
  StockInstrumentTables(const StockInstrumentTables&) = delete;
  StockInstrumentTables& operator=(const StockInstrumentTables&) = delete;

  void Remember(const CThostFtdcInstrumentField& instrument);
  // The facts of `instrumentId`; the empty facts when no answer delivered it.
  const Facts& Find(std::string_view instrumentId) const;

  std::size_t Size() const { return m_facts.size(); }
  // Heap bytes held: the nodes and the keys too long for a string's own buffer.
  std::size_t HeapBytes() const { return m_nodeBytes + m_keyBytes; }

 private:
  using Map = std::map<std::string, Facts, std::less<>, CountingAllocator<std::pair<const std::string, Facts>>>;

  std::size_t m_nodeBytes = 0;
  std::size_t m_keyBytes = 0;
  Map m_facts{Map::allocator_type(&m_nodeBytes)};
};
