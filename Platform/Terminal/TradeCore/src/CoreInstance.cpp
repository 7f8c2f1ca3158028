// The one TradeCore of the process: its Core and the trader spi that takes the trader object's
// callbacks into it. The spi stands on Core; Core knows it only as its trader objects' client.
#include "Core.h"
#include "TraderSpi.h"

namespace tradecore {

class CoreInstance {
 public:
  CoreInstance() : spi_(core_) { core_.spi_ = &spi_; }
  // The trader object's callbacks have stopped before the spi goes.
  ~CoreInstance() { core_.EndTrader(); }
  CoreInstance(const CoreInstance&) = delete;
  CoreInstance& operator=(const CoreInstance&) = delete;

  Core& core() { return core_; }

 private:
  Core core_;
  TraderSpi spi_;
};

Core& Core::Get() {
  static CoreInstance instance;
  return instance.core();
}

}  // namespace tradecore
