#include "TradeDesk/OrderSettings.h"

#include "Afx/AfxModule.h"
#include "ModuleAux/AutoDllResource.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderSettingsPages.h"
#include "TradeDesk/src/Shared/SettingsSave.h"
#include "TreePropSheet/TreePropSheet.h"
#include "Win32/LastError.h"

namespace {

// The settings the sheet's pages edit, as TradeCore holds them.
struct OrderSettingValues {
  int closeMode = 0;
  float closePercent = 0;
  long quickOrderVolume = 0;
  long quickOrderPriceUnit = 0;
  int orderBefore = 0;
  int positionAfterOrder = 0;
  int direction = 0;
  int dblClickCancel = 0;
  int cancelBefore = 0;
  int changeBefore = 0;
  int clearOrderType = 0;
  int advanceDays = 0;

  static OrderSettingValues Held() {
    return {Order_iGetClosePercent(),      Order_fGetClosePercent(),  Order_nGetQuickOrderDefVol(),
            Order_nGetQuickOrderPriceUnit(), Order_bIsOrderBefore(),   Order_iGetiPosiAfterOrder(),
            Order_iGetDirection(),         Order_bIsDblClickCancel(), Order_bIsCancelOrderBefore(),
            Order_bIsChangeOrderBefore(),  Order_iGetClearOrderType(), Order_iGetAnvanceDate()};
  }
  // Hands them to TradeCore, in the setters' order.
  void Apply() const {
    Order_iSetClosePercent(closeMode);
    Order_fSetClosePercent(closePercent);
    Order_nSetQuickOrderDefVol(quickOrderVolume);
    Order_nSetQuickOrderPriceUnit(quickOrderPriceUnit);
    Order_SetOrderBeforeType(orderBefore);
    Order_iSetiPosiAfterOrder(positionAfterOrder);
    Order_iSetDirectionType(direction);
    Order_bSetDblClickCancelStatus(dblClickCancel);
    Order_bSetCancelOrderBeforeStatus(cancelBefore);
    Order_bSetChangeOrderBeforeStatus(changeBefore);
    Order_iSetClearOrderType(clearOrderType);
    Order_iSetAnvanceDate(advanceDays);
  }
};

// The sheet stores what its pages hold when OK is pressed, and closes only when the settings file
// took them: a refused save is told, TradeCore keeps what the file holds, and the sheet stays up.
class OrderSettingsSheet : public CTreePropSheet {
 public:
  OrderSettingsSheet(CWnd* parent, CPageXiaDan& xiaDan, CPageXiaDanLie& xiaDanLie, CPageMouseClick& mouseClick,
                     CPageCancel& cancel, CPageRisk& risk, CPageExpDate& expDate)
      : CTreePropSheet("选项设置", parent, 0),
        xiaDan_(xiaDan),
        xiaDanLie_(xiaDanLie),
        mouseClick_(mouseClick),
        cancel_(cancel),
        risk_(risk),
        expDate_(expDate) {}

  void OnOK() override {
    // The page shown takes its values first; one it refuses keeps the user there.
    CPropertyPage* shown = GetActivePage();
    if (shown != nullptr && shown->GetSafeHwnd() != nullptr && !shown->OnKillActive()) return;
    const OrderSettingValues held = OrderSettingValues::Held();
    Edited().Apply();
    if (!Order_SaveInit()) {
      const DWORD error = GetLastError();
      held.Apply();
      tradedesk::TellSettingsNotSaved(this, error);
      return;
    }
    CTreePropSheet::OnOK();
  }

 private:
  OrderSettingValues Edited() const {
    return {xiaDan_.m_nCloseMode,
            static_cast<float>(xiaDan_.m_nClosePercent * 0.01),
            xiaDan_.m_nQuickOrderDefVol,
            xiaDan_.m_nQuickOrderPriceUnit,
            xiaDanLie_.m_bOrderBefore,
            xiaDanLie_.m_nPosiAfterOrder,
            mouseClick_.m_nDirection,
            cancel_.m_bDblClickCancel,
            cancel_.m_bCancelBefore,
            cancel_.m_bChangeBefore,
            risk_.m_nClearOrderType,
            expDate_.m_nAdvanceDays};
  }

  CPageXiaDan& xiaDan_;
  CPageXiaDanLie& xiaDanLie_;
  CPageMouseClick& mouseClick_;
  CPageCancel& cancel_;
  CPageRisk& risk_;
  CPageExpDate& expDate_;
};

}  // namespace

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
  OrderSettingsSheet sheet(parent, xiaDan, xiaDanLie, mouseClick, cancel, risk, expDate);
  sheet.SetTreeViewMode(TRUE, FALSE, FALSE);
  for (CPropertyPage* page : {static_cast<CPropertyPage*>(&xiaDan), static_cast<CPropertyPage*>(&xiaDanLie),
                              static_cast<CPropertyPage*>(&mouseClick), static_cast<CPropertyPage*>(&cancel),
                              static_cast<CPropertyPage*>(&risk), static_cast<CPropertyPage*>(&expDate)}) {
    sheet.AddPage(page);
  }
  // OK stored the settings; the sheet closed with it only when the file took them.
  return sheet.DoModal();
}
