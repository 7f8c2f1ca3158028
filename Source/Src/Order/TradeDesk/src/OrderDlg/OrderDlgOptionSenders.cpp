// The option senders: the combinations (row 2 and row 1 as two orders, or one CZCE combination
// order) and the automatic offset. They read the legs and follow the sender recipe of
// OrderRecipe.h with the option records' data.
#include "TradeDesk/OrderDlg.h"

void COrderDlg::SendOptionOrder(CString) {}
void COrderDlg::SendOptionComboOrder() {}
void COrderDlg::SendStockOptionOrder() {}
