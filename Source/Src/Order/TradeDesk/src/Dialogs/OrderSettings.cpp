#include "TradeDesk/OrderSettings.h"

#include "Afx/AfxModule.h"
#include "ModuleAux/AutoDllResource.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderSettingsPages.h"
#include "TreePropSheet/TreePropSheet.h"

INT_PTR RunOrderSettings(CWnd* parent, HINSTANCE resourceModule) {
  // Declared first, so it goes last: the pages' templates come from the order views' module
  // for as long as any of them lives.
  CAutoDllResource useOwnResources(AfxGetResourceHandle(), resourceModule);

  CPageXiaDan xiaDan;
  CPageXiaDanLie xiaDanLie;
  CPageMouseClick mouseClick;
  CPageCancel cancel;
  CPageRisk risk;
  CPageExpDate expDate;
  CTreePropSheet sheet("选项设置", parent, 0);
  sheet.SetTreeViewMode(TRUE, FALSE, FALSE);
  for (CPropertyPage* page : {static_cast<CPropertyPage*>(&xiaDan), static_cast<CPropertyPage*>(&xiaDanLie),
                              static_cast<CPropertyPage*>(&mouseClick), static_cast<CPropertyPage*>(&cancel),
                              static_cast<CPropertyPage*>(&risk), static_cast<CPropertyPage*>(&expDate)}) {
    sheet.AddPage(page);
  }

  const INT_PTR result = sheet.DoModal();
  if (result == IDOK) {
    Order_iSetClosePercent(xiaDan.m_nCloseMode);
    Order_fSetClosePercent(static_cast<float>(xiaDan.m_nClosePercent * 0.01));
    Order_nSetQuickOrderDefVol(xiaDan.m_nQuickOrderDefVol);
    Order_nSetQuickOrderPriceUnit(xiaDan.m_nQuickOrderPriceUnit);
    Order_SetOrderBeforeType(xiaDanLie.m_bOrderBefore);
    Order_iSetiPosiAfterOrder(xiaDanLie.m_nPosiAfterOrder);
    Order_iSetDirectionType(mouseClick.m_nDirection);
    Order_bSetDblClickCancelStatus(cancel.m_bDblClickCancel);
    Order_bSetCancelOrderBeforeStatus(cancel.m_bCancelBefore);
    Order_bSetChangeOrderBeforeStatus(cancel.m_bChangeBefore);
    Order_iSetClearOrderType(risk.m_nClearOrderType);
    Order_iSetAnvanceDate(expDate.m_nAdvanceDays);
    Order_SaveInit();
  }
  return result;
}
