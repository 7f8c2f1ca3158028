// The byte layout of every client record: sizes, field offsets and field widths as the
// trading data layer and the order views rely on them. Everything here is checked at compile
// time; the file includes the records header alone, so it also proves that header
// self-contained. Fields named ReservedNNN are asserted where a range is given as never filled.
#include "CounterBridge/ThostFtdcUserApiStructEx.h"

#include <cstddef>
#include <type_traits>

// FIELD_AT expands to two static_asserts, so a moved field and a resized field fail separately.
// Each message is built by stringizing the names: a bad FIELD_AT(CThostFtdcUserLogoutFieldEx,
// UserID, 11, 17) reports "CThostFtdcUserLogoutFieldEx::UserID offset" or "... width". Field
// appears both in offsetof and as Record::Field inside sizeof, so it must name a direct member.
// For an array member sizeof gives the whole array's byte count. Each use supplies the closing
// semicolon.
#define FIELD_AT(Record, Field, Offset, Width)                                       \
  static_assert(offsetof(Record, Field) == (Offset), #Record "::" #Field " offset"); \
  static_assert(sizeof(Record::Field) == (Width), #Record "::" #Field " width")
// OFFSET_AT pins only where a member starts; its width, and therefore where the next bytes begin,
// stays free. The single use below is szSNo.
#define OFFSET_AT(Record, Field, Offset) \
  static_assert(offsetof(Record, Field) == (Offset), #Record "::" #Field " offset")

namespace {

// Records cross module boundaries as bytes: they are zeroed, copied and stepped through by size.
template <class Record>
constexpr bool kPlainRecord = std::is_standard_layout_v<Record> && std::is_trivially_copyable_v<Record> &&
                              std::is_aggregate_v<Record> && alignof(Record) <= 8;

// offsetof is only guaranteed for standard-layout classes, so that half of kPlainRecord is what
// gives every offset check below a defined meaning. Trivial copyability lets a record be moved
// with memcpy or cleared with memset. Being an aggregate lets Record r{} zero every member. A
// record that gains a virtual function, a user-provided copy, or a member such as std::string
// fails here before any offset is compared.
static_assert(kPlainRecord<CThostFtdcReqUserLoginFieldEx>);
static_assert(kPlainRecord<CThostFtdcUserLogoutFieldEx>);
static_assert(kPlainRecord<CThostFtdcUserPasswordUpdateFieldEx>);
static_assert(kPlainRecord<CThostFtdcTradingAccountPasswordUpdateFieldEx>);
static_assert(kPlainRecord<CThostFtdcInputOrderFieldEx>);
static_assert(kPlainRecord<CThostFtdcInputOrderActionFieldEx>);
static_assert(kPlainRecord<CThostFtdcRspInfoFieldEx>);
static_assert(kPlainRecord<CThostFtdcOrderFieldEx>);
static_assert(kPlainRecord<CThostFtdcTradeFieldEx>);
static_assert(kPlainRecord<CThostFtdcOrderActionFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryOrderFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryTradeFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryInvestorPositionFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryInvestorPositionCombineDetailFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryInvestorPositionDetailFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryTradingAccountFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryInstrumentFieldEx>);
static_assert(kPlainRecord<CThostFtdcSettlementInfoConfirmFieldEx>);
static_assert(kPlainRecord<CThostFtdcQrySettlementInfoConfirmFieldEx>);
static_assert(kPlainRecord<CThostFtdcQrySettlementInfoFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryNoticeFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryTradingNoticeFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryInstrumentMarginRateFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryInstrumentCommissionRateFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryOptionInstrCommRateFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryBrokerTradingParamsFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryOptionInstrTradeCostFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryInvestorFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryCFMMCTradingAccountKeyFieldEx>);
static_assert(kPlainRecord<CThostFtdcQueryCFMMCTradingAccountTokenFieldEx>);
static_assert(kPlainRecord<CThostFtdcInvestorPositionFieldEx>);
static_assert(kPlainRecord<CThostFtdcInvestorPositionDetailFieldEx>);
static_assert(kPlainRecord<CThostFtdcInvestorPositionCombineDetailFieldEx>);
static_assert(kPlainRecord<CThostFtdcTradingAccountFieldEx>);
static_assert(kPlainRecord<CThostFtdcInstrumentFieldEx>);
static_assert(kPlainRecord<CThostFtdcSettlementInfoFieldEx>);
static_assert(kPlainRecord<CThostFtdcInstrumentStatusFieldEx>);
static_assert(kPlainRecord<CThostFtdcNoticeFieldEx>);
static_assert(kPlainRecord<CThostFtdcTradingNoticeInfoFieldEx>);
static_assert(kPlainRecord<CThostFtdcTradingNoticeFieldEx>);
static_assert(kPlainRecord<CThostFtdcInstrumentMarginRateFieldEx>);
static_assert(kPlainRecord<CThostFtdcInstrumentCommissionRateFieldEx>);
static_assert(kPlainRecord<CThostFtdcOptionInstrCommRateFieldEx>);
static_assert(kPlainRecord<CThostFtdcBrokerTradingParamsFieldEx>);
static_assert(kPlainRecord<CThostFtdcOptionInstrTradeCostFieldEx>);
static_assert(kPlainRecord<CThostFtdcInvestorFieldEx>);
static_assert(kPlainRecord<CThostFtdcCFMMCTradingAccountTokenFieldEx>);
static_assert(kPlainRecord<CThostFtdcCFMMCTradingAccountKeyFieldEx>);
static_assert(kPlainRecord<CThostFtdcReqTransferFieldEx>);
static_assert(kPlainRecord<CThostFtdcReqQueryAccountFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryTransferBankFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryContractBankFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryTransferSerialFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryAccountregisterFieldEx>);
static_assert(kPlainRecord<CThostFtdcTransferBankFieldEx>);
static_assert(kPlainRecord<CThostFtdcContractBankFieldEx>);
static_assert(kPlainRecord<CThostFtdcRspTransferFieldEx>);
static_assert(kPlainRecord<CThostFtdcNotifyQueryAccountFieldEx>);
static_assert(kPlainRecord<CThostFtdcTransferSerialFieldEx>);
static_assert(kPlainRecord<CThostFtdcAccountregisterFieldEx>);
static_assert(kPlainRecord<CThostFtdcInputExecOrderFieldEx>);
static_assert(kPlainRecord<CThostFtdcInputExecOrderActionFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryExecOrderFieldEx>);
static_assert(kPlainRecord<CThostFtdcExecOrderFieldEx>);
static_assert(kPlainRecord<CThostFtdcExecOrderActionFieldEx>);
static_assert(kPlainRecord<CThostFtdcInputForQuoteFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryForQuoteFieldEx>);
static_assert(kPlainRecord<CThostFtdcForQuoteFieldEx>);
static_assert(kPlainRecord<CThostFtdcForQuoteRspFieldEx>);
static_assert(kPlainRecord<CThostFtdcParkedOrderFieldEx>);
static_assert(kPlainRecord<CThostFtdcParkedOrderActionFieldEx>);
static_assert(kPlainRecord<CThostFtdcRemoveParkedOrderFieldEx>);
static_assert(kPlainRecord<CThostFtdcRemoveParkedOrderActionFieldEx>);
static_assert(kPlainRecord<CThostFtdcQryParkedOrderFieldEx>);
// Nothing here walks the header's records on its own. A record added to the header needs its own
// line in this list and its own block of FIELD_AT lines below, or it is not checked at all.
static_assert(kPlainRecord<CThostFtdcQryParkedOrderActionFieldEx>);

// CThostFtdcReqUserLoginFieldEx
FIELD_AT(CThostFtdcReqUserLoginFieldEx, TradingDay, 0, 9);
// No sizeof check covers CThostFtdcReqUserLoginFieldEx, so only the asserted span is fixed. The
// fields run back to back with no gaps (0+9=9, 9+11=20, 20+17=37, 37+41=78, and on) up to
// szEncryptKey, which ends at 485+33=518. Bytes from 518 onward can change without failing this
// file.
FIELD_AT(CThostFtdcReqUserLoginFieldEx, BrokerID, 9, 11);
FIELD_AT(CThostFtdcReqUserLoginFieldEx, UserID, 20, 17);
FIELD_AT(CThostFtdcReqUserLoginFieldEx, Password, 37, 41);
FIELD_AT(CThostFtdcReqUserLoginFieldEx, UserProductInfo, 78, 11);
FIELD_AT(CThostFtdcReqUserLoginFieldEx, InterfaceProductInfo, 89, 11);
FIELD_AT(CThostFtdcReqUserLoginFieldEx, ProtocolInfo, 100, 11);
FIELD_AT(CThostFtdcReqUserLoginFieldEx, MacAddress, 111, 21);
FIELD_AT(CThostFtdcReqUserLoginFieldEx, OneTimePassword, 132, 41);
FIELD_AT(CThostFtdcReqUserLoginFieldEx, ClientIPAddress, 173, 16);
// szAcctType 189..191 is followed by szAcctId 192..224. The chUseScope, chAuthType, szAuthData,
// chEncryptType, szEncryptKey group sits at 225..517 here but at 120..669 in the two
// password-update records, so that group cannot be copied between login and password records by
// offset.
FIELD_AT(CThostFtdcReqUserLoginFieldEx, szAcctType, 189, 3);
FIELD_AT(CThostFtdcReqUserLoginFieldEx, szAcctId, 192, 33);
FIELD_AT(CThostFtdcReqUserLoginFieldEx, chUseScope, 225, 1);
FIELD_AT(CThostFtdcReqUserLoginFieldEx, chAuthType, 226, 1);
FIELD_AT(CThostFtdcReqUserLoginFieldEx, szAuthData, 227, 257);
FIELD_AT(CThostFtdcReqUserLoginFieldEx, chEncryptType, 484, 1);
// The last asserted byte is 517. Any member appended after szEncryptKey goes unchecked, because
// this record has no total-size assertion.
FIELD_AT(CThostFtdcReqUserLoginFieldEx, szEncryptKey, 485, 33);

// CThostFtdcUserLogoutFieldEx
static_assert(sizeof(CThostFtdcUserLogoutFieldEx) == 28);
// BrokerID covers 0..10 and UserID 11..27. Since 11+17=28 equals sizeof, the record has no
// trailing bytes, and widening either field breaks both the width check and the size check.
FIELD_AT(CThostFtdcUserLogoutFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcUserLogoutFieldEx, UserID, 11, 17);

// CThostFtdcUserPasswordUpdateFieldEx
static_assert(sizeof(CThostFtdcUserPasswordUpdateFieldEx) == 872);
// UserID is 16 wide here (11..26), while the login and logout records make it 17. Code copying
// UserID between these records has to bound the copy by the smaller width.
FIELD_AT(CThostFtdcUserPasswordUpdateFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcUserPasswordUpdateFieldEx, UserID, 11, 16);
FIELD_AT(CThostFtdcUserPasswordUpdateFieldEx, OldPassword, 27, 41);
FIELD_AT(CThostFtdcUserPasswordUpdateFieldEx, NewPassword, 68, 41);
// OldPassword covers 27..67 and NewPassword 68..108, ending at 109. llUserCode starts at 112, the
// next multiple of 8, so no asserted field covers bytes 109..111.
FIELD_AT(CThostFtdcUserPasswordUpdateFieldEx, llUserCode, 112, 8);
FIELD_AT(CThostFtdcUserPasswordUpdateFieldEx, chUseScope, 120, 1);
FIELD_AT(CThostFtdcUserPasswordUpdateFieldEx, chAuthType, 121, 1);
// The two auth blocks are each 257 wide: szOldAuthData 122+257=379 and szNewAuthData 379+257=636.
// chEncryptType takes byte 636 and szEncryptKey 637..669.
FIELD_AT(CThostFtdcUserPasswordUpdateFieldEx, szOldAuthData, 122, 257);
FIELD_AT(CThostFtdcUserPasswordUpdateFieldEx, szNewAuthData, 379, 257);
FIELD_AT(CThostFtdcUserPasswordUpdateFieldEx, chEncryptType, 636, 1);
FIELD_AT(CThostFtdcUserPasswordUpdateFieldEx, szEncryptKey, 637, 33);
// szMsgOk starts at 703, so bytes 670..702 (33 bytes) between szEncryptKey and szMsgOk belong to
// no asserted field. szCustCert then runs 736+136=872, meeting sizeof exactly.
FIELD_AT(CThostFtdcUserPasswordUpdateFieldEx, szMsgOk, 703, 33);
FIELD_AT(CThostFtdcUserPasswordUpdateFieldEx, szCustCert, 736, 136);

// CThostFtdcTradingAccountPasswordUpdateFieldEx
static_assert(sizeof(CThostFtdcTradingAccountPasswordUpdateFieldEx) == 784);
FIELD_AT(CThostFtdcTradingAccountPasswordUpdateFieldEx, BrokerID, 0, 11);
// AccountID is 13 wide (11..23), so the passwords shift to 24..64 and 65..105. CurrencyID fills
// 106..109, and bytes 110..111 are left before llUserCode.
FIELD_AT(CThostFtdcTradingAccountPasswordUpdateFieldEx, AccountID, 11, 13);
FIELD_AT(CThostFtdcTradingAccountPasswordUpdateFieldEx, OldPassword, 24, 41);
FIELD_AT(CThostFtdcTradingAccountPasswordUpdateFieldEx, NewPassword, 65, 41);
FIELD_AT(CThostFtdcTradingAccountPasswordUpdateFieldEx, CurrencyID, 106, 4);
// From llUserCode at 112 through szEncryptKey ending at 670, every offset and width equals
// CThostFtdcUserPasswordUpdateFieldEx. This 558-byte span (670-112) is laid out the same in both
// records even though their leading fields differ.
FIELD_AT(CThostFtdcTradingAccountPasswordUpdateFieldEx, llUserCode, 112, 8);
FIELD_AT(CThostFtdcTradingAccountPasswordUpdateFieldEx, chUseScope, 120, 1);
FIELD_AT(CThostFtdcTradingAccountPasswordUpdateFieldEx, chAuthType, 121, 1);
FIELD_AT(CThostFtdcTradingAccountPasswordUpdateFieldEx, szOldAuthData, 122, 257);
FIELD_AT(CThostFtdcTradingAccountPasswordUpdateFieldEx, szNewAuthData, 379, 257);
FIELD_AT(CThostFtdcTradingAccountPasswordUpdateFieldEx, chEncryptType, 636, 1);
FIELD_AT(CThostFtdcTradingAccountPasswordUpdateFieldEx, szEncryptKey, 637, 33);
// llCuacctCode starts at 672, skipping 670..671. szNewFundPwd ends at 713+33=746 against a sizeof
// of 784, so the last 38 bytes carry no asserted field.
FIELD_AT(CThostFtdcTradingAccountPasswordUpdateFieldEx, llCuacctCode, 672, 8);
FIELD_AT(CThostFtdcTradingAccountPasswordUpdateFieldEx, szOldFundPwd, 680, 33);
FIELD_AT(CThostFtdcTradingAccountPasswordUpdateFieldEx, szNewFundPwd, 713, 33);

// CThostFtdcInputOrderFieldEx
static_assert(sizeof(CThostFtdcInputOrderFieldEx) == 1696);
// The last asserted field, szOppLofCode, ends at 1689+7=1696, which is exactly sizeof, so nothing
// trails it. The gaps that do exist sit in the middle, wherever a 4- or 8-wide field starts at the
// next multiple of its width.
FIELD_AT(CThostFtdcInputOrderFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcInputOrderFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcInputOrderFieldEx, Password, 28, 41);
FIELD_AT(CThostFtdcInputOrderFieldEx, InstrumentID, 69, 35);
FIELD_AT(CThostFtdcInputOrderFieldEx, ExchangeID, 104, 9);
FIELD_AT(CThostFtdcInputOrderFieldEx, OrderPriceType, 113, 1);
FIELD_AT(CThostFtdcInputOrderFieldEx, Direction, 114, 1);
FIELD_AT(CThostFtdcInputOrderFieldEx, CombOffsetFlag, 115, 5);
FIELD_AT(CThostFtdcInputOrderFieldEx, CombHedgeFlag, 120, 5);
// CombOffsetFlag 115..119 and CombHedgeFlag 120..124 end at 125. LimitPrice starts at 128, so
// bytes 125..127 are unasserted.
FIELD_AT(CThostFtdcInputOrderFieldEx, LimitPrice, 128, 8);
FIELD_AT(CThostFtdcInputOrderFieldEx, VolumeTotalOriginal, 136, 4);
FIELD_AT(CThostFtdcInputOrderFieldEx, TimeCondition, 140, 1);
FIELD_AT(CThostFtdcInputOrderFieldEx, GTDDate, 141, 9);
// InsertTime is 26 wide here (159..184), ending at byte 185 where chFlag185 begins.
// CThostFtdcOrderFieldEx gives InsertTime only 9 bytes, so copying from this record into an order
// record must bound the copy by 9.
FIELD_AT(CThostFtdcInputOrderFieldEx, InsertDate, 150, 9);
FIELD_AT(CThostFtdcInputOrderFieldEx, InsertTime, 159, 26);
FIELD_AT(CThostFtdcInputOrderFieldEx, chFlag185, 185, 1);
FIELD_AT(CThostFtdcInputOrderFieldEx, VolumeCondition, 186, 1);
// VolumeCondition occupies byte 186, and MinVolume starts at 188, leaving byte 187 outside every
// asserted field.
FIELD_AT(CThostFtdcInputOrderFieldEx, MinVolume, 188, 4);
FIELD_AT(CThostFtdcInputOrderFieldEx, ContingentCondition, 192, 1);
FIELD_AT(CThostFtdcInputOrderFieldEx, StopPrice, 200, 8);
FIELD_AT(CThostFtdcInputOrderFieldEx, ForceCloseReason, 208, 1);
// ForceCloseReason sits at 208 and IsAutoSuspend at 212, leaving 209..211 open. From there,
// RequestID (216), UserForceClose (220) and OrderLocalID (224..242) follow with no gaps.
FIELD_AT(CThostFtdcInputOrderFieldEx, IsAutoSuspend, 212, 4);
FIELD_AT(CThostFtdcInputOrderFieldEx, RequestID, 216, 4);
FIELD_AT(CThostFtdcInputOrderFieldEx, UserForceClose, 220, 4);
FIELD_AT(CThostFtdcInputOrderFieldEx, OrderLocalID, 224, 19);
FIELD_AT(CThostFtdcInputOrderFieldEx, szText243, 243, 11);
// OrderRef is 13 wide here (254..266), against 14 in CThostFtdcOrderFieldEx, where it sits at 39.
FIELD_AT(CThostFtdcInputOrderFieldEx, OrderRef, 254, 13);
FIELD_AT(CThostFtdcInputOrderFieldEx, StatusMsg, 267, 257);
FIELD_AT(CThostFtdcInputOrderFieldEx, OrderStatus, 524, 1);
FIELD_AT(CThostFtdcInputOrderFieldEx, OrderSysID, 525, 21);
// OrderSysID covers 525..545, and llCustCode starts at 552, the next multiple of 8, leaving
// 546..551. llCuacctCode (560), iIntOrg (568) and szStkbd (572) then follow back to back.
FIELD_AT(CThostFtdcInputOrderFieldEx, llCustCode, 552, 8);
FIELD_AT(CThostFtdcInputOrderFieldEx, llCuacctCode, 560, 8);
FIELD_AT(CThostFtdcInputOrderFieldEx, iIntOrg, 568, 4);
FIELD_AT(CThostFtdcInputOrderFieldEx, szStkbd, 572, 3);
FIELD_AT(CThostFtdcInputOrderFieldEx, szTrdacct, 575, 11);
FIELD_AT(CThostFtdcInputOrderFieldEx, szOptNum, 586, 17);
FIELD_AT(CThostFtdcInputOrderFieldEx, szOrderPrice, 603, 13);
// szOrderPrice ends at 603+13=616, exactly where llOrderQty starts, so no gap is needed before
// this 8-wide field.
FIELD_AT(CThostFtdcInputOrderFieldEx, llOrderQty, 616, 8);
FIELD_AT(CThostFtdcInputOrderFieldEx, iStkBiz, 624, 4);
FIELD_AT(CThostFtdcInputOrderFieldEx, iStkBizAction, 628, 4);
// szStkpbu is 12 wide here (632..643). CThostFtdcQryInvestorPositionFieldEx and
// CThostFtdcInvestorPositionFieldEx give it 9, so the widths differ between records.
FIELD_AT(CThostFtdcInputOrderFieldEx, szStkpbu, 632, 12);
FIELD_AT(CThostFtdcInputOrderFieldEx, iOrderBsn, 644, 4);
// The client and security blocks run back to back: szClientInfo 648+257=905, chSecurityLevel at
// 905, szSecurityInfo 906+257=1163, then szOrderIdEx 1163+65=1228.
FIELD_AT(CThostFtdcInputOrderFieldEx, szClientInfo, 648, 257);
FIELD_AT(CThostFtdcInputOrderFieldEx, chSecurityLevel, 905, 1);
FIELD_AT(CThostFtdcInputOrderFieldEx, szSecurityInfo, 906, 257);
FIELD_AT(CThostFtdcInputOrderFieldEx, szOrderIdEx, 1163, 65);
// From szOrderId the fields stay contiguous: 1228+11=1239, chFlag1239, then 1240+33=1273,
// 1273+257=1530, 1530+9=1539, 1539+3=1542, 1542+6=1548. That lands iCuacctSn on a multiple of 4
// with no gap.
FIELD_AT(CThostFtdcInputOrderFieldEx, szOrderId, 1228, 11);
FIELD_AT(CThostFtdcInputOrderFieldEx, chFlag1239, 1239, 1);
FIELD_AT(CThostFtdcInputOrderFieldEx, szText1240, 1240, 33);
FIELD_AT(CThostFtdcInputOrderFieldEx, szText1273, 1273, 257);
FIELD_AT(CThostFtdcInputOrderFieldEx, szText1530, 1530, 9);
FIELD_AT(CThostFtdcInputOrderFieldEx, szText1539, 1539, 3);
FIELD_AT(CThostFtdcInputOrderFieldEx, szText1542, 1542, 6);
// iCuacctSn takes 1548..1551, chFlag1552 byte 1552, szText1553 1553..1563, and iNumber1564 starts
// right at 1564.
FIELD_AT(CThostFtdcInputOrderFieldEx, iCuacctSn, 1548, 4);
FIELD_AT(CThostFtdcInputOrderFieldEx, chFlag1552, 1552, 1);
FIELD_AT(CThostFtdcInputOrderFieldEx, szText1553, 1553, 11);
FIELD_AT(CThostFtdcInputOrderFieldEx, iNumber1564, 1564, 4);
FIELD_AT(CThostFtdcInputOrderFieldEx, szText1568, 1568, 9);
FIELD_AT(CThostFtdcInputOrderFieldEx, szTrdacctLink, 1577, 11);
// szInitTrdAmt runs 1588+24=1612, where iRepchDay begins. szLoanerTrdacct (1616..1626) and
// szRepaySno (1627..1659) bring iItemno to 1660.
FIELD_AT(CThostFtdcInputOrderFieldEx, szInitTrdAmt, 1588, 24);
FIELD_AT(CThostFtdcInputOrderFieldEx, iRepchDay, 1612, 4);
FIELD_AT(CThostFtdcInputOrderFieldEx, szLoanerTrdacct, 1616, 11);
FIELD_AT(CThostFtdcInputOrderFieldEx, szRepaySno, 1627, 33);
FIELD_AT(CThostFtdcInputOrderFieldEx, iItemno, 1660, 4);
// Three single-byte flags fill 1664..1666. The three closing text fields follow: 1667+11=1678,
// 1678+11=1689, 1689+7=1696.
FIELD_AT(CThostFtdcInputOrderFieldEx, chAutoBuyFlag, 1664, 1);
FIELD_AT(CThostFtdcInputOrderFieldEx, chCloseOutMode, 1665, 1);
FIELD_AT(CThostFtdcInputOrderFieldEx, chRtgsFlag, 1666, 1);
FIELD_AT(CThostFtdcInputOrderFieldEx, szMeetingSeq, 1667, 11);
FIELD_AT(CThostFtdcInputOrderFieldEx, szVoteId, 1678, 11);
FIELD_AT(CThostFtdcInputOrderFieldEx, szOppLofCode, 1689, 7);

// CThostFtdcInputOrderActionFieldEx
static_assert(sizeof(CThostFtdcInputOrderActionFieldEx) == 880);
// BrokerID, InvestorID and Password sit at 0/11/28, the same as in CThostFtdcInputOrderFieldEx.
// After Password ends at 69, this record leaves 69..71 unasserted and puts OrderActionRef at 72,
// while the order-input record puts InstrumentID at 69. The two records share no layout past byte
// 69.
FIELD_AT(CThostFtdcInputOrderActionFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcInputOrderActionFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcInputOrderActionFieldEx, Password, 28, 41);
FIELD_AT(CThostFtdcInputOrderActionFieldEx, OrderActionRef, 72, 4);
FIELD_AT(CThostFtdcInputOrderActionFieldEx, RequestID, 76, 4);
// InsertDate covers 80..88 and InsertTime 89..114, 26 wide as in the order-input record.
// ExchangeID 115..123 and OrderSysID 124..144 bring ActionFlag to 145.
FIELD_AT(CThostFtdcInputOrderActionFieldEx, InsertDate, 80, 9);
FIELD_AT(CThostFtdcInputOrderActionFieldEx, InsertTime, 89, 26);
FIELD_AT(CThostFtdcInputOrderActionFieldEx, ExchangeID, 115, 9);
FIELD_AT(CThostFtdcInputOrderActionFieldEx, OrderSysID, 124, 21);
FIELD_AT(CThostFtdcInputOrderActionFieldEx, ActionFlag, 145, 1);
// ActionFlag is byte 145, and LimitPrice starts at 152, so 146..151 has no asserted field here.
// CThostFtdcOrderActionFieldEx names its matching gap Reserved67.
FIELD_AT(CThostFtdcInputOrderActionFieldEx, LimitPrice, 152, 8);
FIELD_AT(CThostFtdcInputOrderActionFieldEx, VolumeChange, 160, 4);
// InstrumentID comes after VolumeChange here, at 164..198. OrderLocalID (199..217) and szText218
// (218..231) then bring llCuacctCode to the multiple of 8 at 232.
FIELD_AT(CThostFtdcInputOrderActionFieldEx, InstrumentID, 164, 35);
FIELD_AT(CThostFtdcInputOrderActionFieldEx, OrderLocalID, 199, 19);
FIELD_AT(CThostFtdcInputOrderActionFieldEx, szText218, 218, 14);
FIELD_AT(CThostFtdcInputOrderActionFieldEx, llCuacctCode, 232, 8);
FIELD_AT(CThostFtdcInputOrderActionFieldEx, iIntOrg, 240, 4);
FIELD_AT(CThostFtdcInputOrderActionFieldEx, szStkbd, 244, 3);
FIELD_AT(CThostFtdcInputOrderActionFieldEx, szOrderId, 247, 11);
// szOrderId ends at 247+11=258, and iOrderBsn starts at 260, leaving 258..259 unasserted.
FIELD_AT(CThostFtdcInputOrderActionFieldEx, iOrderBsn, 260, 4);
FIELD_AT(CThostFtdcInputOrderActionFieldEx, szClientInfo, 264, 257);
// szOrderIdEx ends at 521+65=586 against a sizeof of 880, so the last 294 bytes carry no asserted
// field.
FIELD_AT(CThostFtdcInputOrderActionFieldEx, szOrderIdEx, 521, 65);

// CThostFtdcRspInfoFieldEx
static_assert(sizeof(CThostFtdcRspInfoFieldEx) == 264);
// ErrorID covers 0..3, ErrorMsg 4..260, and Reserved261 fills 261..263 to reach sizeof 264. Every
// byte of this record is covered by an assertion.
FIELD_AT(CThostFtdcRspInfoFieldEx, ErrorID, 0, 4);
FIELD_AT(CThostFtdcRspInfoFieldEx, ErrorMsg, 4, 257);
FIELD_AT(CThostFtdcRspInfoFieldEx, Reserved261, 261, 3);

// CThostFtdcOrderFieldEx
static_assert(sizeof(CThostFtdcOrderFieldEx) == 936);
// The order record starts with InsertDate, not BrokerID, which sits at 72. Nothing lines up with
// CThostFtdcInputOrderFieldEx by offset, so filling one from the other has to go field by field.
FIELD_AT(CThostFtdcOrderFieldEx, InsertDate, 0, 9);
// Reserved9 covers 9..17, so OrderSysID starts at 18 and runs to 38.
FIELD_AT(CThostFtdcOrderFieldEx, Reserved9, 9, 9);
FIELD_AT(CThostFtdcOrderFieldEx, OrderSysID, 18, 21);
// Two widths differ from the input record: OrderRef is 14 wide here (39..52) against 13 there, and
// InvestorID is 18 wide (83..100) against 17.
FIELD_AT(CThostFtdcOrderFieldEx, OrderRef, 39, 14);
FIELD_AT(CThostFtdcOrderFieldEx, OrderLocalID, 53, 19);
FIELD_AT(CThostFtdcOrderFieldEx, BrokerID, 72, 11);
FIELD_AT(CThostFtdcOrderFieldEx, InvestorID, 83, 18);
FIELD_AT(CThostFtdcOrderFieldEx, ExchangeID, 101, 9);
FIELD_AT(CThostFtdcOrderFieldEx, InstrumentID, 110, 35);
// ProductID covers 145..179, InstrumentKind byte 180 and ExpireMonth 181..191. That places the
// 8-wide StrikePrice at 192 with no gap.
FIELD_AT(CThostFtdcOrderFieldEx, ProductID, 145, 35);
FIELD_AT(CThostFtdcOrderFieldEx, InstrumentKind, 180, 1);
FIELD_AT(CThostFtdcOrderFieldEx, ExpireMonth, 181, 11);
FIELD_AT(CThostFtdcOrderFieldEx, StrikePrice, 192, 8);
FIELD_AT(CThostFtdcOrderFieldEx, OptionsType, 200, 1);
FIELD_AT(CThostFtdcOrderFieldEx, Direction, 201, 1);
FIELD_AT(CThostFtdcOrderFieldEx, OrderPriceType, 202, 1);
FIELD_AT(CThostFtdcOrderFieldEx, TimeCondition, 203, 1);
// Reserved204 fills 204..207, so LimitPrice lands on 208 without leaving unasserted bytes.
FIELD_AT(CThostFtdcOrderFieldEx, Reserved204, 204, 4);
FIELD_AT(CThostFtdcOrderFieldEx, LimitPrice, 208, 8);
// CombOffsetFlag is 6 wide here (216..221), against 5 in the order-input and parked-order records.
// CombHedgeFlag keeps width 5 (222..226).
FIELD_AT(CThostFtdcOrderFieldEx, CombOffsetFlag, 216, 6);
FIELD_AT(CThostFtdcOrderFieldEx, CombHedgeFlag, 222, 5);
FIELD_AT(CThostFtdcOrderFieldEx, ContingentCondition, 227, 1);
// The three volume counts sit at 228, 232 and 236. Reserved240 then covers 240..251, which brings
// OrderStatus to 252.
FIELD_AT(CThostFtdcOrderFieldEx, VolumeTotal, 228, 4);
FIELD_AT(CThostFtdcOrderFieldEx, VolumeTotalOriginal, 232, 4);
FIELD_AT(CThostFtdcOrderFieldEx, VolumeTraded, 236, 4);
FIELD_AT(CThostFtdcOrderFieldEx, Reserved240, 240, 12);
FIELD_AT(CThostFtdcOrderFieldEx, OrderStatus, 252, 1);
// Reserved253 spans 21 bytes to OrderType at 274. Reserved275 spans 37 bytes (275..311) to
// ClientID at 312.
FIELD_AT(CThostFtdcOrderFieldEx, Reserved253, 253, 21);
FIELD_AT(CThostFtdcOrderFieldEx, OrderType, 274, 1);
FIELD_AT(CThostFtdcOrderFieldEx, Reserved275, 275, 37);
FIELD_AT(CThostFtdcOrderFieldEx, ClientID, 312, 11);
// InsertTime is 9 wide here (323..331). Reserved332 fills 332..340 before GTDDate at 341.
FIELD_AT(CThostFtdcOrderFieldEx, InsertTime, 323, 9);
FIELD_AT(CThostFtdcOrderFieldEx, Reserved332, 332, 9);
FIELD_AT(CThostFtdcOrderFieldEx, GTDDate, 341, 9);
FIELD_AT(CThostFtdcOrderFieldEx, VolumeCondition, 350, 1);
// Reserved351 and Reserved356 sit on either side of MinVolume (352..355), so StopPrice starts at
// 360 with every byte between asserted.
FIELD_AT(CThostFtdcOrderFieldEx, Reserved351, 351, 1);
FIELD_AT(CThostFtdcOrderFieldEx, MinVolume, 352, 4);
FIELD_AT(CThostFtdcOrderFieldEx, Reserved356, 356, 4);
FIELD_AT(CThostFtdcOrderFieldEx, StopPrice, 360, 8);
FIELD_AT(CThostFtdcOrderFieldEx, Reserved368, 368, 11);
// StatusMsg runs 379+257=636. IsCombination takes byte 636, and Reserved637 fills 637..647 up to
// StkBiz at 648.
FIELD_AT(CThostFtdcOrderFieldEx, StatusMsg, 379, 257);
FIELD_AT(CThostFtdcOrderFieldEx, IsCombination, 636, 1);
FIELD_AT(CThostFtdcOrderFieldEx, Reserved637, 637, 11);
FIELD_AT(CThostFtdcOrderFieldEx, StkBiz, 648, 4);
FIELD_AT(CThostFtdcOrderFieldEx, StkBizAction, 652, 4);
FIELD_AT(CThostFtdcOrderFieldEx, OptUndlCode, 656, 9);
FIELD_AT(CThostFtdcOrderFieldEx, OptUndlName, 665, 17);
// Six 22-wide amount fields run from 682: 682+6×22=814, exactly where OptTrdacct begins. Widening
// any one of them moves every later field.
FIELD_AT(CThostFtdcOrderFieldEx, OrderFrzAmt, 682, 22);
FIELD_AT(CThostFtdcOrderFieldEx, OrderUfzAmt, 704, 22);
FIELD_AT(CThostFtdcOrderFieldEx, MarginPreFrz, 726, 22);
FIELD_AT(CThostFtdcOrderFieldEx, MarginFrz, 748, 22);
FIELD_AT(CThostFtdcOrderFieldEx, MarginPreUfz, 770, 22);
FIELD_AT(CThostFtdcOrderFieldEx, MarginUfz, 792, 22);
FIELD_AT(CThostFtdcOrderFieldEx, OptTrdacct, 814, 19);
// CombNum, CombStraCode and Leg1Num..Leg3Num are each 17 wide from 833 (833, 850, 867, 884, 901).
// Leg4Num is 18 wide at 918, which reaches 936 = sizeof. CThostFtdcTradeFieldEx repeats the
// sequence from 353 but keeps Leg4Num at 17.
FIELD_AT(CThostFtdcOrderFieldEx, CombNum, 833, 17);
FIELD_AT(CThostFtdcOrderFieldEx, CombStraCode, 850, 17);
FIELD_AT(CThostFtdcOrderFieldEx, Leg1Num, 867, 17);
FIELD_AT(CThostFtdcOrderFieldEx, Leg2Num, 884, 17);
FIELD_AT(CThostFtdcOrderFieldEx, Leg3Num, 901, 17);
FIELD_AT(CThostFtdcOrderFieldEx, Leg4Num, 918, 18);

// CThostFtdcTradeFieldEx
static_assert(sizeof(CThostFtdcTradeFieldEx) == 480);
// TradingDay and TradeDate cover 0..17, BrokerID 18..28 and InvestorID 29..45. Reserved46 fills
// 46..54, and TradeID then spans 55..76, 22 wide.
FIELD_AT(CThostFtdcTradeFieldEx, TradingDay, 0, 9);
FIELD_AT(CThostFtdcTradeFieldEx, TradeDate, 9, 9);
FIELD_AT(CThostFtdcTradeFieldEx, BrokerID, 18, 11);
FIELD_AT(CThostFtdcTradeFieldEx, InvestorID, 29, 17);
FIELD_AT(CThostFtdcTradeFieldEx, Reserved46, 46, 9);
FIELD_AT(CThostFtdcTradeFieldEx, TradeID, 55, 22);
FIELD_AT(CThostFtdcTradeFieldEx, ExchangeID, 77, 9);
FIELD_AT(CThostFtdcTradeFieldEx, ProductID, 86, 35);
FIELD_AT(CThostFtdcTradeFieldEx, Direction, 121, 1);
// ExpireMonth covers 122..132, and Reserved133 fills 133..135, so StrikePrice lands on 136.
FIELD_AT(CThostFtdcTradeFieldEx, ExpireMonth, 122, 11);
FIELD_AT(CThostFtdcTradeFieldEx, Reserved133, 133, 3);
FIELD_AT(CThostFtdcTradeFieldEx, StrikePrice, 136, 8);
FIELD_AT(CThostFtdcTradeFieldEx, OptionsType, 144, 1);
FIELD_AT(CThostFtdcTradeFieldEx, HedgeFlag, 145, 1);
// Reserved146 pads from HedgeFlag (145) to Price at 152. Likewise Reserved161 pads from OffsetFlag
// (160) to Volume at 164.
FIELD_AT(CThostFtdcTradeFieldEx, Reserved146, 146, 6);
FIELD_AT(CThostFtdcTradeFieldEx, Price, 152, 8);
FIELD_AT(CThostFtdcTradeFieldEx, OffsetFlag, 160, 1);
FIELD_AT(CThostFtdcTradeFieldEx, Reserved161, 161, 3);
FIELD_AT(CThostFtdcTradeFieldEx, Volume, 164, 4);
// Reserved168 is a single byte. OrderSysID covers 169..189, and Reserved190 spans 21 bytes to
// ClientID at 211.
FIELD_AT(CThostFtdcTradeFieldEx, Reserved168, 168, 1);
FIELD_AT(CThostFtdcTradeFieldEx, OrderSysID, 169, 21);
FIELD_AT(CThostFtdcTradeFieldEx, Reserved190, 190, 21);
FIELD_AT(CThostFtdcTradeFieldEx, ClientID, 211, 11);
FIELD_AT(CThostFtdcTradeFieldEx, TradeTime, 222, 9);
FIELD_AT(CThostFtdcTradeFieldEx, OrderLocalID, 231, 19);
FIELD_AT(CThostFtdcTradeFieldEx, Reserved250, 250, 11);
FIELD_AT(CThostFtdcTradeFieldEx, TradeType, 261, 1);
// InstrumentID comes late here, at 262..296 right after TradeType. Reserved297 fills 297..299 to
// StkBiz at 300.
FIELD_AT(CThostFtdcTradeFieldEx, InstrumentID, 262, 35);
FIELD_AT(CThostFtdcTradeFieldEx, Reserved297, 297, 3);
FIELD_AT(CThostFtdcTradeFieldEx, StkBiz, 300, 4);
FIELD_AT(CThostFtdcTradeFieldEx, StkBizAction, 304, 4);
FIELD_AT(CThostFtdcTradeFieldEx, OptUndlCode, 308, 9);
FIELD_AT(CThostFtdcTradeFieldEx, OptUndlName, 317, 17);
FIELD_AT(CThostFtdcTradeFieldEx, OptTrdacct, 334, 19);
// Six 17-wide fields from CombNum at 353 end at 353+6×17=455. OptExtText (455..479) then closes
// the record at 480, leaving no unasserted byte.
FIELD_AT(CThostFtdcTradeFieldEx, CombNum, 353, 17);
FIELD_AT(CThostFtdcTradeFieldEx, CombStraCode, 370, 17);
FIELD_AT(CThostFtdcTradeFieldEx, Leg1Num, 387, 17);
FIELD_AT(CThostFtdcTradeFieldEx, Leg2Num, 404, 17);
FIELD_AT(CThostFtdcTradeFieldEx, Leg3Num, 421, 17);
FIELD_AT(CThostFtdcTradeFieldEx, Leg4Num, 438, 17);
FIELD_AT(CThostFtdcTradeFieldEx, OptExtText, 455, 25);

// CThostFtdcOrderActionFieldEx
static_assert(sizeof(CThostFtdcOrderActionFieldEx) == 488);
// Unlike CThostFtdcInputOrderActionFieldEx, this record has no Password, so OrderActionRef follows
// InvestorID directly at 28, and RequestID sits at 32.
FIELD_AT(CThostFtdcOrderActionFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcOrderActionFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcOrderActionFieldEx, OrderActionRef, 28, 4);
FIELD_AT(CThostFtdcOrderActionFieldEx, RequestID, 32, 4);
FIELD_AT(CThostFtdcOrderActionFieldEx, ExchangeID, 36, 9);
FIELD_AT(CThostFtdcOrderActionFieldEx, OrderSysID, 45, 21);
FIELD_AT(CThostFtdcOrderActionFieldEx, ActionFlag, 66, 1);
// Reserved67 covers 67..71, so LimitPrice starts at 72 and VolumeChange at 80.
FIELD_AT(CThostFtdcOrderActionFieldEx, Reserved67, 67, 5);
FIELD_AT(CThostFtdcOrderActionFieldEx, LimitPrice, 72, 8);
FIELD_AT(CThostFtdcOrderActionFieldEx, VolumeChange, 80, 4);
// From ActionDate at 84 to OrderActionStatus at 183, the fields are contiguous: 84+9=93, 93+9=102,
// 102+21=123, 123+19=142, 142+19=161, 161+11=172, 172+11=183.
FIELD_AT(CThostFtdcOrderActionFieldEx, ActionDate, 84, 9);
FIELD_AT(CThostFtdcOrderActionFieldEx, ActionTime, 93, 9);
FIELD_AT(CThostFtdcOrderActionFieldEx, TraderID, 102, 21);
FIELD_AT(CThostFtdcOrderActionFieldEx, OrderLocalID, 123, 19);
FIELD_AT(CThostFtdcOrderActionFieldEx, ActionLocalID, 142, 19);
FIELD_AT(CThostFtdcOrderActionFieldEx, ParticipantID, 161, 11);
FIELD_AT(CThostFtdcOrderActionFieldEx, ClientID, 172, 11);
FIELD_AT(CThostFtdcOrderActionFieldEx, OrderActionStatus, 183, 1);
// StatusMsg runs 184+257=441, InstrumentID covers 441..475, and Reserved476 fills to 488 = sizeof.
FIELD_AT(CThostFtdcOrderActionFieldEx, StatusMsg, 184, 257);
FIELD_AT(CThostFtdcOrderActionFieldEx, InstrumentID, 441, 35);
FIELD_AT(CThostFtdcOrderActionFieldEx, Reserved476, 476, 12);

// CThostFtdcQryOrderFieldEx
FIELD_AT(CThostFtdcQryOrderFieldEx, BrokerID, 0, 11);
// This query record has no total-size check. The assertions end with chFlag at 388, so anything
// from byte 389 on is free to change.
FIELD_AT(CThostFtdcQryOrderFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcQryOrderFieldEx, InstrumentID, 28, 35);
FIELD_AT(CThostFtdcQryOrderFieldEx, ExchangeID, 63, 9);
FIELD_AT(CThostFtdcQryOrderFieldEx, OrderSysID, 72, 21);
// OrderSysID ends at 72+21=93. Reserved93 spans 123 bytes (93..215), which places llCustCode on
// 216, a multiple of 8.
FIELD_AT(CThostFtdcQryOrderFieldEx, Reserved93, 93, 123);
FIELD_AT(CThostFtdcQryOrderFieldEx, llCustCode, 216, 8);
FIELD_AT(CThostFtdcQryOrderFieldEx, llCuacctCode, 224, 8);
FIELD_AT(CThostFtdcQryOrderFieldEx, szStkbd, 232, 3);
FIELD_AT(CThostFtdcQryOrderFieldEx, szTrdacct, 235, 11);
FIELD_AT(CThostFtdcQryOrderFieldEx, szOptNum, 246, 33);
FIELD_AT(CThostFtdcQryOrderFieldEx, szOptUndlCode, 279, 9);
FIELD_AT(CThostFtdcQryOrderFieldEx, szCombStraCode, 288, 17);
FIELD_AT(CThostFtdcQryOrderFieldEx, szOrderId, 305, 11);
FIELD_AT(CThostFtdcQryOrderFieldEx, iOrderBsn, 316, 4);
FIELD_AT(CThostFtdcQryOrderFieldEx, iStkBiz, 320, 4);
FIELD_AT(CThostFtdcQryOrderFieldEx, iStkBizAction, 324, 4);
// chOrderStatus occupies byte 328, which CThostFtdcQryTradeFieldEx does not have; there
// szOwnerType starts at 328 instead. szQryPos is 34 wide here from 334, but 35 wide there from
// 333. Both end at 368, so iQryNum and everything after it share offsets in the two records.
FIELD_AT(CThostFtdcQryOrderFieldEx, chOrderStatus, 328, 1);
FIELD_AT(CThostFtdcQryOrderFieldEx, szOwnerType, 329, 4);
FIELD_AT(CThostFtdcQryOrderFieldEx, chQueryFlag, 333, 1);
FIELD_AT(CThostFtdcQryOrderFieldEx, szQryPos, 334, 34);
// iQryNum sits at 368, szStkCode at 372..383, and iCuacctSn at 384..387.
FIELD_AT(CThostFtdcQryOrderFieldEx, iQryNum, 368, 4);
FIELD_AT(CThostFtdcQryOrderFieldEx, szStkCode, 372, 12);
FIELD_AT(CThostFtdcQryOrderFieldEx, iCuacctSn, 384, 4);
FIELD_AT(CThostFtdcQryOrderFieldEx, chFlag, 388, 1);

// CThostFtdcQryTradeFieldEx
FIELD_AT(CThostFtdcQryTradeFieldEx, BrokerID, 0, 11);
// TradeID takes the 72..92 slot that holds OrderSysID in CThostFtdcQryOrderFieldEx. From
// Reserved93 through iStkBizAction at 324 the offsets of the two query records match.
FIELD_AT(CThostFtdcQryTradeFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcQryTradeFieldEx, InstrumentID, 28, 35);
FIELD_AT(CThostFtdcQryTradeFieldEx, ExchangeID, 63, 9);
FIELD_AT(CThostFtdcQryTradeFieldEx, TradeID, 72, 21);
FIELD_AT(CThostFtdcQryTradeFieldEx, Reserved93, 93, 123);
FIELD_AT(CThostFtdcQryTradeFieldEx, llCustCode, 216, 8);
FIELD_AT(CThostFtdcQryTradeFieldEx, llCuacctCode, 224, 8);
FIELD_AT(CThostFtdcQryTradeFieldEx, szStkbd, 232, 3);
FIELD_AT(CThostFtdcQryTradeFieldEx, szTrdacct, 235, 11);
FIELD_AT(CThostFtdcQryTradeFieldEx, szOptNum, 246, 33);
FIELD_AT(CThostFtdcQryTradeFieldEx, szOptUndlCode, 279, 9);
FIELD_AT(CThostFtdcQryTradeFieldEx, szCombStraCode, 288, 17);
FIELD_AT(CThostFtdcQryTradeFieldEx, szOrderId, 305, 11);
FIELD_AT(CThostFtdcQryTradeFieldEx, iOrderBsn, 316, 4);
FIELD_AT(CThostFtdcQryTradeFieldEx, iStkBiz, 320, 4);
FIELD_AT(CThostFtdcQryTradeFieldEx, iStkBizAction, 324, 4);
FIELD_AT(CThostFtdcQryTradeFieldEx, szOwnerType, 328, 4);
FIELD_AT(CThostFtdcQryTradeFieldEx, chQueryFlag, 332, 1);
// szQryPos, 35 wide from 333, ends at 368 just like the order query's 34-wide szQryPos from 334.
// That is what keeps iQryNum, szStkCode, iCuacctSn and chFlag at 368/372/384/388 in both.
FIELD_AT(CThostFtdcQryTradeFieldEx, szQryPos, 333, 35);
FIELD_AT(CThostFtdcQryTradeFieldEx, iQryNum, 368, 4);
FIELD_AT(CThostFtdcQryTradeFieldEx, szStkCode, 372, 12);
FIELD_AT(CThostFtdcQryTradeFieldEx, iCuacctSn, 384, 4);
FIELD_AT(CThostFtdcQryTradeFieldEx, chFlag, 388, 1);

// CThostFtdcQryInvestorPositionFieldEx
FIELD_AT(CThostFtdcQryInvestorPositionFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcQryInvestorPositionFieldEx, InvestorID, 11, 17);
// InstrumentID ends at 63, but llCustCode starts at 136, so 73 bytes (63..135) are covered by no
// asserted field. No Reserved member names this range.
FIELD_AT(CThostFtdcQryInvestorPositionFieldEx, InstrumentID, 28, 35);
FIELD_AT(CThostFtdcQryInvestorPositionFieldEx, llCustCode, 136, 8);
FIELD_AT(CThostFtdcQryInvestorPositionFieldEx, llCuacctCode, 144, 8);
FIELD_AT(CThostFtdcQryInvestorPositionFieldEx, szStkbd, 152, 3);
FIELD_AT(CThostFtdcQryInvestorPositionFieldEx, szTrdacct, 155, 11);
FIELD_AT(CThostFtdcQryInvestorPositionFieldEx, szOptNum, 166, 17);
FIELD_AT(CThostFtdcQryInvestorPositionFieldEx, szOptUndlCode, 183, 9);
// szStkpbu is 9 wide here (192..200). Three single-byte flags follow at 201..203, then szQryPos
// spans 204..239 (36 wide).
FIELD_AT(CThostFtdcQryInvestorPositionFieldEx, szStkpbu, 192, 9);
FIELD_AT(CThostFtdcQryInvestorPositionFieldEx, chOptSide, 201, 1);
FIELD_AT(CThostFtdcQryInvestorPositionFieldEx, chOptCvdFlag, 202, 1);
FIELD_AT(CThostFtdcQryInvestorPositionFieldEx, chQueryFlag, 203, 1);
FIELD_AT(CThostFtdcQryInvestorPositionFieldEx, szQryPos, 204, 36);
FIELD_AT(CThostFtdcQryInvestorPositionFieldEx, iQryNum, 240, 4);
// szStkCode ends at 244+12=256. The record's total size is not asserted.
FIELD_AT(CThostFtdcQryInvestorPositionFieldEx, szStkCode, 244, 12);

// CThostFtdcQryInvestorPositionCombineDetailFieldEx
FIELD_AT(CThostFtdcQryInvestorPositionCombineDetailFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcQryInvestorPositionCombineDetailFieldEx, InvestorID, 11, 17);
// Only the BrokerID/InvestorID prefix and CombInstrumentID at 28..62 are checked for this query.
FIELD_AT(CThostFtdcQryInvestorPositionCombineDetailFieldEx, CombInstrumentID, 28, 35);

// CThostFtdcQryInvestorPositionDetailFieldEx
FIELD_AT(CThostFtdcQryInvestorPositionDetailFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcQryInvestorPositionDetailFieldEx, InvestorID, 11, 17);
// Same three offsets as the combine-detail query, with InstrumentID in the 28..62 slot.
FIELD_AT(CThostFtdcQryInvestorPositionDetailFieldEx, InstrumentID, 28, 35);

// CThostFtdcQryTradingAccountFieldEx
FIELD_AT(CThostFtdcQryTradingAccountFieldEx, BrokerID, 0, 11);
// InvestorID is 16 wide here, ending at 27. CurrencyID fills 27..30, and llCustCode starts at 32,
// leaving byte 31.
FIELD_AT(CThostFtdcQryTradingAccountFieldEx, InvestorID, 11, 16);
FIELD_AT(CThostFtdcQryTradingAccountFieldEx, CurrencyID, 27, 4);
FIELD_AT(CThostFtdcQryTradingAccountFieldEx, llCustCode, 32, 8);
FIELD_AT(CThostFtdcQryTradingAccountFieldEx, llCuacctCode, 40, 8);
// chCurrency is byte 48, and iValueFlag starts at 52, leaving 49..51 unasserted.
FIELD_AT(CThostFtdcQryTradingAccountFieldEx, chCurrency, 48, 1);
FIELD_AT(CThostFtdcQryTradingAccountFieldEx, iValueFlag, 52, 4);

// CThostFtdcQryInstrumentFieldEx
FIELD_AT(CThostFtdcQryInstrumentFieldEx, InstrumentID, 0, 35);
// This query starts with InstrumentID at 0 rather than BrokerID. ExchangeID covers 35..43 and
// ExchangeInstID 44..74.
FIELD_AT(CThostFtdcQryInstrumentFieldEx, ExchangeID, 35, 9);
FIELD_AT(CThostFtdcQryInstrumentFieldEx, ExchangeInstID, 44, 31);
// ProductID is 31 wide here (75..105), but 35 wide in the order, trade and instrument records.
// szStkbd starts at 110, leaving 106..109 unasserted.
FIELD_AT(CThostFtdcQryInstrumentFieldEx, ProductID, 75, 31);
FIELD_AT(CThostFtdcQryInstrumentFieldEx, szStkbd, 110, 3);
FIELD_AT(CThostFtdcQryInstrumentFieldEx, szOptNum, 113, 33);
FIELD_AT(CThostFtdcQryInstrumentFieldEx, szOptUndlCode, 146, 9);
FIELD_AT(CThostFtdcQryInstrumentFieldEx, chOptType, 155, 1);
FIELD_AT(CThostFtdcQryInstrumentFieldEx, chIsRemind, 156, 1);
FIELD_AT(CThostFtdcQryInstrumentFieldEx, chQueryFlag, 157, 1);
// szQryPos spans 158..191 (34 wide), and iQryNum sits at 192. szStkOptNum (196..204) is the last
// asserted field, and the total size is unchecked.
FIELD_AT(CThostFtdcQryInstrumentFieldEx, szQryPos, 158, 34);
FIELD_AT(CThostFtdcQryInstrumentFieldEx, iQryNum, 192, 4);
FIELD_AT(CThostFtdcQryInstrumentFieldEx, szStkOptNum, 196, 9);

// CThostFtdcSettlementInfoConfirmFieldEx
static_assert(sizeof(CThostFtdcSettlementInfoConfirmFieldEx) == 80);
// ConfirmTime ends at 37+9=46, and iTrdDate starts at 48, leaving 46..47.
FIELD_AT(CThostFtdcSettlementInfoConfirmFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcSettlementInfoConfirmFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcSettlementInfoConfirmFieldEx, ConfirmDate, 28, 9);
FIELD_AT(CThostFtdcSettlementInfoConfirmFieldEx, ConfirmTime, 37, 9);
FIELD_AT(CThostFtdcSettlementInfoConfirmFieldEx, iTrdDate, 48, 4);
// iTrdDate ends at 52, and llCuacctCode starts at 56, leaving 52..55. llCustCode sits at 64 and
// chCurrency at 72, so 73..79 trail to the sizeof of 80. Here llCuacctCode comes before
// llCustCode, the reverse of the order and trade query records.
FIELD_AT(CThostFtdcSettlementInfoConfirmFieldEx, llCuacctCode, 56, 8);
FIELD_AT(CThostFtdcSettlementInfoConfirmFieldEx, llCustCode, 64, 8);
FIELD_AT(CThostFtdcSettlementInfoConfirmFieldEx, chCurrency, 72, 1);

// CThostFtdcQrySettlementInfoConfirmFieldEx
FIELD_AT(CThostFtdcQrySettlementInfoConfirmFieldEx, BrokerID, 0, 11);
// Only the BrokerID/InvestorID prefix is checked.
FIELD_AT(CThostFtdcQrySettlementInfoConfirmFieldEx, InvestorID, 11, 17);

// CThostFtdcQrySettlementInfoFieldEx
FIELD_AT(CThostFtdcQrySettlementInfoFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcQrySettlementInfoFieldEx, InvestorID, 11, 17);
// TradingDay covers 28..36, and iTrdDate starts at 40, leaving 37..39. Each later field sits 8
// bytes earlier than in the confirm record: iTrdDate 40 vs 48, llCuacctCode 48 vs 56, llCustCode
// 56 vs 64, chCurrency 64 vs 72.
FIELD_AT(CThostFtdcQrySettlementInfoFieldEx, TradingDay, 28, 9);
FIELD_AT(CThostFtdcQrySettlementInfoFieldEx, iTrdDate, 40, 4);
FIELD_AT(CThostFtdcQrySettlementInfoFieldEx, llCuacctCode, 48, 8);
FIELD_AT(CThostFtdcQrySettlementInfoFieldEx, llCustCode, 56, 8);
FIELD_AT(CThostFtdcQrySettlementInfoFieldEx, chCurrency, 64, 1);

// CThostFtdcQryNoticeFieldEx
FIELD_AT(CThostFtdcQryNoticeFieldEx, BrokerID, 0, 11);

// CThostFtdcQryTradingNoticeFieldEx
FIELD_AT(CThostFtdcQryTradingNoticeFieldEx, BrokerID, 0, 11);
// Only the BrokerID/InvestorID prefix is checked.
FIELD_AT(CThostFtdcQryTradingNoticeFieldEx, InvestorID, 11, 17);

// CThostFtdcQryInstrumentMarginRateFieldEx
FIELD_AT(CThostFtdcQryInstrumentMarginRateFieldEx, BrokerID, 0, 11);
// HedgeFlag sits directly after InstrumentID, at 28+35=63.
FIELD_AT(CThostFtdcQryInstrumentMarginRateFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcQryInstrumentMarginRateFieldEx, InstrumentID, 28, 35);
FIELD_AT(CThostFtdcQryInstrumentMarginRateFieldEx, HedgeFlag, 63, 1);

// CThostFtdcQryInstrumentCommissionRateFieldEx
FIELD_AT(CThostFtdcQryInstrumentCommissionRateFieldEx, BrokerID, 0, 11);
// Same prefix and InstrumentID as the margin-rate query, without a HedgeFlag check.
FIELD_AT(CThostFtdcQryInstrumentCommissionRateFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcQryInstrumentCommissionRateFieldEx, InstrumentID, 28, 35);

// CThostFtdcQryOptionInstrCommRateFieldEx
FIELD_AT(CThostFtdcQryOptionInstrCommRateFieldEx, BrokerID, 0, 11);
// Laid out identically to the commission-rate query for the three asserted fields.
FIELD_AT(CThostFtdcQryOptionInstrCommRateFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcQryOptionInstrCommRateFieldEx, InstrumentID, 28, 35);

// CThostFtdcQryBrokerTradingParamsFieldEx
FIELD_AT(CThostFtdcQryBrokerTradingParamsFieldEx, BrokerID, 0, 11);
// CurrencyID takes 28..31 right after InvestorID.
FIELD_AT(CThostFtdcQryBrokerTradingParamsFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcQryBrokerTradingParamsFieldEx, CurrencyID, 28, 4);

// CThostFtdcQryOptionInstrTradeCostFieldEx
FIELD_AT(CThostFtdcQryOptionInstrTradeCostFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcQryOptionInstrTradeCostFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcQryOptionInstrTradeCostFieldEx, InstrumentID, 28, 35);
// HedgeFlag ends at 64, a multiple of 8, so InputPrice follows with no gap. UnderlyingPrice spans
// 72..79.
FIELD_AT(CThostFtdcQryOptionInstrTradeCostFieldEx, HedgeFlag, 63, 1);
FIELD_AT(CThostFtdcQryOptionInstrTradeCostFieldEx, InputPrice, 64, 8);
FIELD_AT(CThostFtdcQryOptionInstrTradeCostFieldEx, UnderlyingPrice, 72, 8);

// CThostFtdcQryInvestorFieldEx
FIELD_AT(CThostFtdcQryInvestorFieldEx, BrokerID, 0, 11);
// Only the BrokerID/InvestorID prefix is checked.
FIELD_AT(CThostFtdcQryInvestorFieldEx, InvestorID, 11, 17);

// CThostFtdcQryCFMMCTradingAccountKeyFieldEx
FIELD_AT(CThostFtdcQryCFMMCTradingAccountKeyFieldEx, BrokerID, 0, 11);
// Only the BrokerID/InvestorID prefix is checked.
FIELD_AT(CThostFtdcQryCFMMCTradingAccountKeyFieldEx, InvestorID, 11, 17);

// CThostFtdcQueryCFMMCTradingAccountTokenFieldEx
FIELD_AT(CThostFtdcQueryCFMMCTradingAccountTokenFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcQueryCFMMCTradingAccountTokenFieldEx, InvestorID, 11, 17);

// CThostFtdcInvestorPositionFieldEx
static_assert(sizeof(CThostFtdcInvestorPositionFieldEx) == 1304);
// The position record starts with InstrumentID at 0. BrokerID covers 35..45 and InvestorID 46..62.
FIELD_AT(CThostFtdcInvestorPositionFieldEx, InstrumentID, 0, 35);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, BrokerID, 35, 11);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, InvestorID, 46, 17);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, PosiDirection, 63, 1);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, HedgeFlag, 64, 1);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, PositionDate, 65, 1);
// PositionDate is byte 65 and YdPosition starts at 68, leaving 66..67. Position, LongFrozen and
// ShortFrozen run 72..83, and LongFrozenAmount starts at 88, leaving 84..87.
FIELD_AT(CThostFtdcInvestorPositionFieldEx, YdPosition, 68, 4);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, Position, 72, 4);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, LongFrozen, 76, 4);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, ShortFrozen, 80, 4);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, LongFrozenAmount, 88, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, ShortFrozenAmount, 96, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, OpenVolume, 104, 4);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, CloseVolume, 108, 4);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, OpenAmount, 112, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, CloseAmount, 120, 8);
// From OpenAmount at 112, fourteen 8-wide fields run back to back to SettlementPrice:
// 112+14×8=224, exactly where TradingDay begins.
FIELD_AT(CThostFtdcInvestorPositionFieldEx, PositionCost, 128, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, PreMargin, 136, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, UseMargin, 144, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, FrozenMargin, 152, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, FrozenCash, 160, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, FrozenCommission, 168, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, CashIn, 176, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, Commission, 184, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, CloseProfit, 192, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, PositionProfit, 200, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, PreSettlementPrice, 208, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, SettlementPrice, 216, 8);
// TradingDay covers 224..232, and SettlementID starts at 236, leaving 233..235.
FIELD_AT(CThostFtdcInvestorPositionFieldEx, TradingDay, 224, 9);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, SettlementID, 236, 4);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, OpenCost, 240, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, ExchangeMargin, 248, 8);
// The three Comb counts cover 256..267, and CloseProfitByDate starts at 272, leaving 268..271.
FIELD_AT(CThostFtdcInvestorPositionFieldEx, CombPosition, 256, 4);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, CombLongFrozen, 260, 4);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, CombShortFrozen, 264, 4);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, CloseProfitByDate, 272, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, CloseProfitByTrade, 280, 8);
// TodayPosition covers 288..291, and MarginRateByMoney starts at 296, leaving 292..295.
FIELD_AT(CThostFtdcInvestorPositionFieldEx, TodayPosition, 288, 4);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, MarginRateByMoney, 296, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, MarginRateByVolume, 304, 8);
// StrikeFrozen covers 312..315, and StrikeFrozenAmount starts at 320, leaving 316..319.
// AbandonFrozen (328..331) and Reserved332 (12 bytes) then bring ExchangeID to 344.
FIELD_AT(CThostFtdcInvestorPositionFieldEx, StrikeFrozen, 312, 4);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, StrikeFrozenAmount, 320, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, AbandonFrozen, 328, 4);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, Reserved332, 332, 12);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, ExchangeID, 344, 9);
// szQryPos is 39 wide here (353..391), while the query records give it 33 to 36. That width is
// what lands llCustCode on 392.
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szQryPos, 353, 39);
// llCustCode sits at 392, llCuacctCode at 400 and iIntOrg at 408. chStkex is byte 412, szStkbd
// covers 413..415, and szStkpbu 416..424 with width 9.
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llCustCode, 392, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llCuacctCode, 400, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, iIntOrg, 408, 4);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, chStkex, 412, 1);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szStkbd, 413, 3);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szStkpbu, 416, 9);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szTrdacct, 425, 11);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szSubacctCode, 436, 9);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szOptTrdacct, 445, 19);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, chCurrency, 464, 1);
// szOptNum (465..481), szOptCode (482..514) and szOptName (515..547) are followed by three
// single-byte flags at 548..550. llOptPrebln starts at 552, leaving byte 551.
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szOptNum, 465, 17);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szOptCode, 482, 33);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szOptName, 515, 33);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, chOptType, 548, 1);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, chOptSide, 549, 1);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, chOptCvdFlag, 550, 1);
// Twelve 8-wide fields from llOptPrebln to llOptClrOtd end at 552+12×8=648, exactly where
// szOptBcost begins.
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llOptPrebln, 552, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llOptBln, 560, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llOptAvl, 568, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llOptFrz, 576, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llOptUfz, 584, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llOptTrdFrz, 592, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llOptTrdUfz, 600, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llOptTrdOtd, 608, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llOptTrdBln, 616, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llOptClrFrz, 624, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llOptClrUfz, 632, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llOptClrOtd, 640, 8);
// Seven 22-wide fields run 648+7×22=802. llOptCvdAsset starts at 808, leaving 802..807.
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szOptBcost, 648, 22);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szOptBcostRlt, 670, 22);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szOptPlamt, 692, 22);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szOptPlamtRlt, 714, 22);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szOptMktVal, 736, 22);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szOptPremium, 758, 22);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szOptMargin, 780, 22);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llOptCvdAsset, 808, 8);
// Four 22-wide profit fields from 816 end at 816+4×22=904, where llOptRealPosi begins.
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szOptClsProfit, 816, 22);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szSumClsProfit, 838, 22);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szOptFloatProfit, 860, 22);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szOptTotalProfit, 882, 22);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llOptRealPosi, 904, 8);
// szOptUndlCode is 16 wide here (912..927). The position query and the order record give the
// matching code field 9.
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szOptUndlCode, 912, 16);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llOptClsUnmatched, 928, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llOptDailyOpenRlt, 936, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szStkCode, 944, 9);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szStkName, 953, 17);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, chStkPosFlag, 970, 1);
// Eight 8-wide stock counts from 976 end at 976+8×8=1040. Seven 22-wide fields, szStkBcost through
// szStkPosText2, then end at 1040+7×22=1194.
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llStkPrebln, 976, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llStkBln, 984, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llStkAvl, 992, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llStkFrz, 1000, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llStkUfz, 1008, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llStkTrdFrz, 1016, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llStkTrdUfz, 1024, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llStkTrdOtd, 1032, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szStkBcost, 1040, 22);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szStkBcostRlt, 1062, 22);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szStkPlamt, 1084, 22);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szStkPlamtRlt, 1106, 22);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szMktVal, 1128, 22);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szStkPosText1, 1150, 22);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szStkPosText2, 1172, 22);
// chStkPosFlag2 is byte 1194, and llStkPosNum1 starts at 1200, leaving 1195..1199.
FIELD_AT(CThostFtdcInvestorPositionFieldEx, chStkPosFlag2, 1194, 1);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llStkPosNum1, 1200, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szStkPosText3, 1208, 22);
// szStkPosText4 is 26 wide, from 1230 to 1256, which lands llStkPosNum2 on a multiple of 8 without
// a gap.
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szStkPosText4, 1230, 26);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llStkPosNum2, 1256, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llStkPosNum3, 1264, 8);
FIELD_AT(CThostFtdcInvestorPositionFieldEx, szStkPosText5, 1272, 24);
// llStkPosNum4 runs 1296+8=1304, matching sizeof, so the record has no trailing bytes.
FIELD_AT(CThostFtdcInvestorPositionFieldEx, llStkPosNum4, 1296, 8);

// CThostFtdcInvestorPositionDetailFieldEx
static_assert(sizeof(CThostFtdcInvestorPositionDetailFieldEx) == 392);
// OpenDate covers 0..8, TradeID 9..29 and InvestorID 30..46. Reserved47 fills 47..55, so BrokerID
// starts at 56.
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, OpenDate, 0, 9);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, TradeID, 9, 21);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, InvestorID, 30, 17);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, Reserved47, 47, 9);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, BrokerID, 56, 11);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, ExchangeID, 67, 9);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, ProductID, 76, 35);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, ContractMonth, 111, 9);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, StrikePrice, 120, 8);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, OptionsType, 128, 1);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, Direction, 129, 1);
// Direction is byte 129 and OpenPrice starts at 136, leaving 130..135. After HedgeFlag (144),
// Volume starts at 148, leaving 145..147.
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, OpenPrice, 136, 8);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, HedgeFlag, 144, 1);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, Volume, 148, 4);
// Reserved152 spans 32 bytes up to Margin at 184. Later, Reserved216 fills 216..231 before
// LastSettlementPrice.
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, Reserved152, 152, 32);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, Margin, 184, 8);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, ExchMargin, 192, 8);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, PositionProfitByTrade, 200, 8);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, PositionProfitByDate, 208, 8);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, Reserved216, 216, 16);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, LastSettlementPrice, 232, 8);
// InstrumentID covers 240..274, and Reserved275 fills 17 bytes to SettlementID at 292.
// CombInstrumentID spans 297..331, and CloseProfitByDate starts at 336, leaving 332..335.
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, InstrumentID, 240, 35);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, Reserved275, 275, 17);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, SettlementID, 292, 4);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, TradeType, 296, 1);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, CombInstrumentID, 297, 35);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, CloseProfitByDate, 336, 8);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, CloseProfitByTrade, 344, 8);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, MarginRateByMoney, 352, 8);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, MarginRateByVolume, 360, 8);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, SettlementPrice, 368, 8);
// CloseVolume covers 376..379, and CloseAmount starts at 384, leaving 380..383. 384+8=392 =
// sizeof.
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, CloseVolume, 376, 4);
FIELD_AT(CThostFtdcInvestorPositionDetailFieldEx, CloseAmount, 384, 8);

// CThostFtdcInvestorPositionCombineDetailFieldEx
static_assert(sizeof(CThostFtdcInvestorPositionCombineDetailFieldEx) == 224);
// TradingDay, OpenDate and ExchangeID fill 0..26, and SettlementID starts at 28, leaving byte 27.
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, TradingDay, 0, 9);
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, OpenDate, 9, 9);
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, ExchangeID, 18, 9);
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, SettlementID, 28, 4);
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, BrokerID, 32, 11);
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, InvestorID, 43, 17);
// ComTradeID (60..80) and TradeID (81..101) are both 21 wide. InstrumentID, HedgeFlag and
// Direction reach 138, and TotalAmt starts at 140, leaving 139.
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, ComTradeID, 60, 21);
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, TradeID, 81, 21);
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, InstrumentID, 102, 35);
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, HedgeFlag, 137, 1);
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, Direction, 138, 1);
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, TotalAmt, 140, 4);
// Four 8-wide fields cover 144..175, LegID and LegMultiple 176..183, and CombInstrumentID
// 184..218. TradeGroupID at 220 leaves 219 and ends at 224 = sizeof.
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, Margin, 144, 8);
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, ExchMargin, 152, 8);
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, MarginRateByMoney, 160, 8);
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, MarginRateByVolume, 168, 8);
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, LegID, 176, 4);
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, LegMultiple, 180, 4);
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, CombInstrumentID, 184, 35);
FIELD_AT(CThostFtdcInvestorPositionCombineDetailFieldEx, TradeGroupID, 220, 4);

// CThostFtdcTradingAccountFieldEx
static_assert(sizeof(CThostFtdcTradingAccountFieldEx) == 1152);
// CurrencyID is 16 wide here (24..39). The trading-account query, the broker-params records and
// the transfer records give CurrencyID 4.
FIELD_AT(CThostFtdcTradingAccountFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcTradingAccountFieldEx, AccountID, 11, 13);
FIELD_AT(CThostFtdcTradingAccountFieldEx, CurrencyID, 24, 16);
FIELD_AT(CThostFtdcTradingAccountFieldEx, PreCredit, 40, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, PreBalance, 48, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, PreMortgage, 56, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, Commission, 64, 8);
// Reserved72 covers 40 bytes (72..111) before NetDeposit. The other Reserved spans in this record
// fill 120..143, 152..175, 184..199, 216..247 and 256..263 the same way.
FIELD_AT(CThostFtdcTradingAccountFieldEx, Reserved72, 72, 40);
FIELD_AT(CThostFtdcTradingAccountFieldEx, NetDeposit, 112, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, Reserved120, 120, 24);
FIELD_AT(CThostFtdcTradingAccountFieldEx, TotalFrozen, 144, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, Reserved152, 152, 24);
FIELD_AT(CThostFtdcTradingAccountFieldEx, CloseProfit, 176, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, Reserved184, 184, 16);
FIELD_AT(CThostFtdcTradingAccountFieldEx, FloatProfit, 200, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, FloatLoss, 208, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, Reserved216, 216, 32);
FIELD_AT(CThostFtdcTradingAccountFieldEx, CurrMargin, 248, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, Reserved256, 256, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, FrozenMargin, 264, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, FrozenCommission, 272, 8);
// Reserved280 spans 64 bytes (280..343), placing Balance at 344.
FIELD_AT(CThostFtdcTradingAccountFieldEx, Reserved280, 280, 64);
FIELD_AT(CThostFtdcTradingAccountFieldEx, Balance, 344, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, Reserved352, 352, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, Available, 360, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, WithdrawQuota, 368, 8);
// Reserved376 is 49 wide, so TradingDay starts at 376+49=425 and ends at 433. DeliveryMargin
// starts at 440, leaving 434..439.
FIELD_AT(CThostFtdcTradingAccountFieldEx, Reserved376, 376, 49);
FIELD_AT(CThostFtdcTradingAccountFieldEx, TradingDay, 425, 9);
FIELD_AT(CThostFtdcTradingAccountFieldEx, DeliveryMargin, 440, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, ExchangeDeliveryMargin, 448, 8);
// Reserved456 spans 456..511 before WithdrawableFund. Reserved520 and Reserved544 each fill 8
// bytes, which keeps CashIn at 528 and llCustCode at 552.
FIELD_AT(CThostFtdcTradingAccountFieldEx, Reserved456, 456, 56);
FIELD_AT(CThostFtdcTradingAccountFieldEx, WithdrawableFund, 512, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, Reserved520, 520, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, CashIn, 528, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, ReserveBalance, 536, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, Reserved544, 544, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, llCustCode, 552, 8);
FIELD_AT(CThostFtdcTradingAccountFieldEx, llCuacctCode, 560, 8);
// chCurrency is byte 568, and iIntOrg starts at 572, leaving 569..571.
FIELD_AT(CThostFtdcTradingAccountFieldEx, chCurrency, 568, 1);
FIELD_AT(CThostFtdcTradingAccountFieldEx, iIntOrg, 572, 4);
// Twelve 22-wide fields from szMarketValue end at 576+12×22=840, exactly the byte chFundStatus
// takes.
FIELD_AT(CThostFtdcTradingAccountFieldEx, szMarketValue, 576, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szFundValue, 598, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szStkValue, 620, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szFundPrebln, 642, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szFundBln, 664, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szFundAvl, 686, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szFundFrz, 708, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szFundUfz, 730, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szFundTrdFrz, 752, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szFundTrdUfz, 774, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szFundTrdOtd, 796, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szFundTrdBln, 818, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, chFundStatus, 840, 1);
// Fourteen 22-wide fields from szMarginUsed end at 841+14×22=1149, where chCuacctAttr sits.
FIELD_AT(CThostFtdcTradingAccountFieldEx, szMarginUsed, 841, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szExeMargin, 863, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szFundExeFrz, 885, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szMarginInclRlt, 907, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szFundFeeFrz, 929, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szPayLater, 951, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szPreAdvaPay, 973, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szExpPenInt, 995, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szFundDraw, 1017, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szFundAvlRlt, 1039, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szMarginInclDyn, 1061, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szDailyInAmt, 1083, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szDailyOutAmt, 1105, 22);
FIELD_AT(CThostFtdcTradingAccountFieldEx, szStkFundText, 1127, 22);
// chCuacctAttr is the last asserted byte. sizeof is 1152, so 1150..1151 are unchecked.
FIELD_AT(CThostFtdcTradingAccountFieldEx, chCuacctAttr, 1149, 1);

// CThostFtdcInstrumentFieldEx
static_assert(sizeof(CThostFtdcInstrumentFieldEx) == 1080);
// InstrumentName is 32 wide (44..75). ExchangeInstID covers 76..106 and ProductID 107..141.
FIELD_AT(CThostFtdcInstrumentFieldEx, InstrumentID, 0, 35);
FIELD_AT(CThostFtdcInstrumentFieldEx, ExchangeID, 35, 9);
FIELD_AT(CThostFtdcInstrumentFieldEx, InstrumentName, 44, 32);
FIELD_AT(CThostFtdcInstrumentFieldEx, ExchangeInstID, 76, 31);
FIELD_AT(CThostFtdcInstrumentFieldEx, ProductID, 107, 35);
// ProductClass is byte 142, and DeliveryYear starts at 144, leaving 143. Seven 4-wide counts run
// to 144+7×4=172, and PriceTick starts at 176, leaving 172..175.
FIELD_AT(CThostFtdcInstrumentFieldEx, ProductClass, 142, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, DeliveryYear, 144, 4);
FIELD_AT(CThostFtdcInstrumentFieldEx, DeliveryMonth, 148, 4);
FIELD_AT(CThostFtdcInstrumentFieldEx, MaxMarketOrderVolume, 152, 4);
FIELD_AT(CThostFtdcInstrumentFieldEx, MinMarketOrderVolume, 156, 4);
FIELD_AT(CThostFtdcInstrumentFieldEx, MaxLimitOrderVolume, 160, 4);
FIELD_AT(CThostFtdcInstrumentFieldEx, MinLimitOrderVolume, 164, 4);
FIELD_AT(CThostFtdcInstrumentFieldEx, VolumeMultiple, 168, 4);
FIELD_AT(CThostFtdcInstrumentFieldEx, PriceTick, 176, 8);
// Five 9-wide dates from 184 end at 184+5×9=229, where InstLifePhase sits. IsTrading starts at
// 232, leaving 230..231.
FIELD_AT(CThostFtdcInstrumentFieldEx, CreateDate, 184, 9);
FIELD_AT(CThostFtdcInstrumentFieldEx, OpenDate, 193, 9);
FIELD_AT(CThostFtdcInstrumentFieldEx, ExpireDate, 202, 9);
FIELD_AT(CThostFtdcInstrumentFieldEx, StartDelivDate, 211, 9);
FIELD_AT(CThostFtdcInstrumentFieldEx, EndDelivDate, 220, 9);
FIELD_AT(CThostFtdcInstrumentFieldEx, InstLifePhase, 229, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, IsTrading, 232, 4);
// PositionType and PositionDateType take 236..237, and LongMarginRatio starts at 240, leaving
// 238..239.
FIELD_AT(CThostFtdcInstrumentFieldEx, PositionType, 236, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, PositionDateType, 237, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, LongMarginRatio, 240, 8);
FIELD_AT(CThostFtdcInstrumentFieldEx, ShortMarginRatio, 248, 8);
FIELD_AT(CThostFtdcInstrumentFieldEx, MaxMarginSideAlgorithm, 256, 1);
// UnderlyingInstrID covers 257..291, and StrikePrice starts at 296, leaving 292..295. OptionsType
// is byte 304, and UnderlyingMultiple starts at 312, leaving 305..311.
FIELD_AT(CThostFtdcInstrumentFieldEx, UnderlyingInstrID, 257, 35);
FIELD_AT(CThostFtdcInstrumentFieldEx, StrikePrice, 296, 8);
FIELD_AT(CThostFtdcInstrumentFieldEx, OptionsType, 304, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, UnderlyingMultiple, 312, 8);
FIELD_AT(CThostFtdcInstrumentFieldEx, CombinationType, 320, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, ExerciseStyle, 321, 1);
// Reserved322 is 41 wide, so chStkex lands on 363 and szStkbd on 364.
FIELD_AT(CThostFtdcInstrumentFieldEx, Reserved322, 322, 41);
FIELD_AT(CThostFtdcInstrumentFieldEx, chStkex, 363, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, szStkbd, 364, 3);
FIELD_AT(CThostFtdcInstrumentFieldEx, szOptNum, 367, 17);
FIELD_AT(CThostFtdcInstrumentFieldEx, szOptCode, 384, 33);
FIELD_AT(CThostFtdcInstrumentFieldEx, szOptName, 417, 33);
FIELD_AT(CThostFtdcInstrumentFieldEx, chOptType, 450, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, szOptUndlCode, 451, 9);
FIELD_AT(CThostFtdcInstrumentFieldEx, szOptUndlName, 460, 17);
FIELD_AT(CThostFtdcInstrumentFieldEx, chOptUndlCls, 477, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, chOptExeType, 478, 1);
// chOptExeType is byte 478 and llOptUnit starts at 480, leaving 479. szExepcisePrice (488..499)
// and four 4-wide dates (500..515) come next. chUpdVersion is byte 516, leaving 517..519 before
// llLeavesQty.
FIELD_AT(CThostFtdcInstrumentFieldEx, llOptUnit, 480, 8);
FIELD_AT(CThostFtdcInstrumentFieldEx, szExepcisePrice, 488, 12);
FIELD_AT(CThostFtdcInstrumentFieldEx, iStartDate, 500, 4);
FIELD_AT(CThostFtdcInstrumentFieldEx, iEndDate, 504, 4);
FIELD_AT(CThostFtdcInstrumentFieldEx, iExeRciseDate, 508, 4);
FIELD_AT(CThostFtdcInstrumentFieldEx, iExpireDate, 512, 4);
FIELD_AT(CThostFtdcInstrumentFieldEx, chUpdVersion, 516, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, llLeavesQty, 520, 8);
// Three 12-wide prices cover 528..563 and chPriceLmtType byte 564. Two more 12-wide prices cover
// 565..588, szMarginUnit 589..610, and the two ratios 611..634. llOptLotSize starts at 640,
// leaving 635..639.
FIELD_AT(CThostFtdcInstrumentFieldEx, szPreClosePx, 528, 12);
FIELD_AT(CThostFtdcInstrumentFieldEx, szPreSettPrice, 540, 12);
FIELD_AT(CThostFtdcInstrumentFieldEx, szUndlClsPrice, 552, 12);
FIELD_AT(CThostFtdcInstrumentFieldEx, chPriceLmtType, 564, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, szOptUplmtPrice, 565, 12);
FIELD_AT(CThostFtdcInstrumentFieldEx, szOptLwlmtPrice, 577, 12);
FIELD_AT(CThostFtdcInstrumentFieldEx, szMarginUnit, 589, 22);
FIELD_AT(CThostFtdcInstrumentFieldEx, szMarginRatio1, 611, 12);
FIELD_AT(CThostFtdcInstrumentFieldEx, szMarginRatio2, 623, 12);
// Five 8-wide quantities cover 640..679 and six single-byte flags 680..685. iOptExtra1 starts at
// 688, leaving 686..687.
FIELD_AT(CThostFtdcInstrumentFieldEx, llOptLotSize, 640, 8);
FIELD_AT(CThostFtdcInstrumentFieldEx, llOptLuplmtQty, 648, 8);
FIELD_AT(CThostFtdcInstrumentFieldEx, llOptLlwlmtQty, 656, 8);
FIELD_AT(CThostFtdcInstrumentFieldEx, llOptMuplmtQty, 664, 8);
FIELD_AT(CThostFtdcInstrumentFieldEx, llOptMlwlmtQty, 672, 8);
FIELD_AT(CThostFtdcInstrumentFieldEx, chOpenFlag, 680, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, chSuspendedFlag, 681, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, chExpireFlag, 682, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, chAdjustFlag, 683, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, chOptStatus, 684, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, chOptExtraFlag, 685, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, iOptExtra1, 688, 4);
FIELD_AT(CThostFtdcInstrumentFieldEx, iOptExtra2, 692, 4);
FIELD_AT(CThostFtdcInstrumentFieldEx, iOptExtra3, 696, 4);
// szQryPos is 33 wide here (700..732), against 34 in CThostFtdcQryInstrumentFieldEx.
FIELD_AT(CThostFtdcInstrumentFieldEx, szQryPos, 700, 33);
FIELD_AT(CThostFtdcInstrumentFieldEx, szStkCode, 733, 9);
FIELD_AT(CThostFtdcInstrumentFieldEx, szStkName, 742, 17);
FIELD_AT(CThostFtdcInstrumentFieldEx, chStkCls, 759, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, chStkStatus, 760, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, chCurrency, 761, 1);
// Four 22-wide limit fields end at 762+4×22=850. llStkUplmtQty starts at 856, leaving 850..855.
FIELD_AT(CThostFtdcInstrumentFieldEx, szStkUplmtRatio, 762, 22);
FIELD_AT(CThostFtdcInstrumentFieldEx, szStkLwlmtRatio, 784, 22);
FIELD_AT(CThostFtdcInstrumentFieldEx, szStkUplmtPrice, 806, 22);
FIELD_AT(CThostFtdcInstrumentFieldEx, szStkLwlmtPrice, 828, 22);
FIELD_AT(CThostFtdcInstrumentFieldEx, llStkUplmtQty, 856, 8);
FIELD_AT(CThostFtdcInstrumentFieldEx, llStkLwlmtQty, 864, 8);
FIELD_AT(CThostFtdcInstrumentFieldEx, llStkLotSize, 872, 8);
FIELD_AT(CThostFtdcInstrumentFieldEx, chStkLotFlag, 880, 1);
// szStkSpread covers 881..902, followed by two flags at 903..904 and szBondInt at 905..926.
// iBuyUnit starts at 928, leaving 927.
FIELD_AT(CThostFtdcInstrumentFieldEx, szStkSpread, 881, 22);
FIELD_AT(CThostFtdcInstrumentFieldEx, chStkCalMktval, 903, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, chStkSuspended, 904, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, szBondInt, 905, 22);
FIELD_AT(CThostFtdcInstrumentFieldEx, iBuyUnit, 928, 4);
FIELD_AT(CThostFtdcInstrumentFieldEx, iSaleUnit, 932, 4);
// chStkLevel is byte 936, and iStkDeadline starts at 940, leaving 937..939. szRemindMessage runs
// 944+136=1080 = sizeof.
FIELD_AT(CThostFtdcInstrumentFieldEx, chStkLevel, 936, 1);
FIELD_AT(CThostFtdcInstrumentFieldEx, iStkDeadline, 940, 4);
FIELD_AT(CThostFtdcInstrumentFieldEx, szRemindMessage, 944, 136);

// CThostFtdcSettlementInfoFieldEx
static_assert(sizeof(CThostFtdcSettlementInfoFieldEx) == 2552);
// TradingDay covers 0..8, and SettlementID starts at 12, leaving 9..11.
FIELD_AT(CThostFtdcSettlementInfoFieldEx, TradingDay, 0, 9);
FIELD_AT(CThostFtdcSettlementInfoFieldEx, SettlementID, 12, 4);
FIELD_AT(CThostFtdcSettlementInfoFieldEx, BrokerID, 16, 11);
FIELD_AT(CThostFtdcSettlementInfoFieldEx, InvestorID, 27, 17);
FIELD_AT(CThostFtdcSettlementInfoFieldEx, SequenceNo, 44, 4);
// Content is 2504 wide (48..2551) and ends the record. The notice records give their Content and
// FieldContent fields 2501 or 2504, so copies between them need the smaller bound.
FIELD_AT(CThostFtdcSettlementInfoFieldEx, Content, 48, 2504);

// CThostFtdcInstrumentStatusFieldEx
static_assert(sizeof(CThostFtdcInstrumentStatusFieldEx) == 104);
// The five fields run back to back to InstrumentStatus at 84. TradingSegmentSN starts at 88,
// leaving 85..87.
FIELD_AT(CThostFtdcInstrumentStatusFieldEx, ExchangeID, 0, 9);
FIELD_AT(CThostFtdcInstrumentStatusFieldEx, ExchangeInstID, 9, 31);
FIELD_AT(CThostFtdcInstrumentStatusFieldEx, SettlementGroupID, 40, 9);
FIELD_AT(CThostFtdcInstrumentStatusFieldEx, InstrumentID, 49, 35);
FIELD_AT(CThostFtdcInstrumentStatusFieldEx, InstrumentStatus, 84, 1);
FIELD_AT(CThostFtdcInstrumentStatusFieldEx, TradingSegmentSN, 88, 4);
FIELD_AT(CThostFtdcInstrumentStatusFieldEx, EnterTime, 92, 9);
// EnterReason is byte 101, the last asserted one. sizeof is 104, so 102..103 are unchecked.
FIELD_AT(CThostFtdcInstrumentStatusFieldEx, EnterReason, 101, 1);

// CThostFtdcNoticeFieldEx
static_assert(sizeof(CThostFtdcNoticeFieldEx) == 2514);
// sizeof must be a multiple of alignof, so a size of 2514 means this record aligns to 1 or 2.
// Content ends at 11+2501=2512, and SequenceLabel fills the last two bytes.
FIELD_AT(CThostFtdcNoticeFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcNoticeFieldEx, Content, 11, 2501);
FIELD_AT(CThostFtdcNoticeFieldEx, SequenceLabel, 2512, 2);

// CThostFtdcTradingNoticeInfoFieldEx
static_assert(sizeof(CThostFtdcTradingNoticeInfoFieldEx) == 2544);
FIELD_AT(CThostFtdcTradingNoticeInfoFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcTradingNoticeInfoFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcTradingNoticeInfoFieldEx, SendTime, 28, 9);
FIELD_AT(CThostFtdcTradingNoticeInfoFieldEx, FieldContent, 37, 2501);
FIELD_AT(CThostFtdcTradingNoticeInfoFieldEx, SequenceSeries, 2538, 2);
FIELD_AT(CThostFtdcTradingNoticeInfoFieldEx, SequenceNo, 2540, 4);

// CThostFtdcTradingNoticeFieldEx
static_assert(sizeof(CThostFtdcTradingNoticeFieldEx) == 2568);
// Reserved11 is a single byte, so InvestorID starts at 12 and is 20 wide (12..31).
// CThostFtdcTradingNoticeInfoFieldEx uses 17 for InvestorID. UserID covers 32..47.
FIELD_AT(CThostFtdcTradingNoticeFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcTradingNoticeFieldEx, Reserved11, 11, 1);
FIELD_AT(CThostFtdcTradingNoticeFieldEx, InvestorID, 12, 20);
FIELD_AT(CThostFtdcTradingNoticeFieldEx, UserID, 32, 16);
FIELD_AT(CThostFtdcTradingNoticeFieldEx, SendTime, 48, 9);
// SendTime ends at 57, and SequenceNo starts at 60, leaving 57..59. FieldContent then spans
// 64..2567.
FIELD_AT(CThostFtdcTradingNoticeFieldEx, SequenceNo, 60, 4);
FIELD_AT(CThostFtdcTradingNoticeFieldEx, FieldContent, 64, 2504);

// CThostFtdcInstrumentMarginRateFieldEx
static_assert(sizeof(CThostFtdcInstrumentMarginRateFieldEx) == 112);
FIELD_AT(CThostFtdcInstrumentMarginRateFieldEx, InstrumentID, 0, 35);
FIELD_AT(CThostFtdcInstrumentMarginRateFieldEx, InvestorRange, 35, 1);
FIELD_AT(CThostFtdcInstrumentMarginRateFieldEx, BrokerID, 36, 11);
FIELD_AT(CThostFtdcInstrumentMarginRateFieldEx, InvestorID, 47, 17);
FIELD_AT(CThostFtdcInstrumentMarginRateFieldEx, HedgeFlag, 64, 1);
FIELD_AT(CThostFtdcInstrumentMarginRateFieldEx, LongMarginRatioByMoney, 72, 8);
FIELD_AT(CThostFtdcInstrumentMarginRateFieldEx, LongMarginRatioByVolume, 80, 8);
FIELD_AT(CThostFtdcInstrumentMarginRateFieldEx, ShortMarginRatioByMoney, 88, 8);
FIELD_AT(CThostFtdcInstrumentMarginRateFieldEx, ShortMarginRatioByVolume, 96, 8);
// IsRelative covers 104..107. sizeof is 112, so 108..111 are unasserted.
FIELD_AT(CThostFtdcInstrumentMarginRateFieldEx, IsRelative, 104, 4);

// CThostFtdcInstrumentCommissionRateFieldEx
static_assert(sizeof(CThostFtdcInstrumentCommissionRateFieldEx) == 128);
// The first four fields take the same offsets as the margin-rate record (0/35/36/47). The six
// ratios then start at 64, where the margin record has HedgeFlag, and end at 112. Reserved112
// fills out to 128.
FIELD_AT(CThostFtdcInstrumentCommissionRateFieldEx, InstrumentID, 0, 35);
FIELD_AT(CThostFtdcInstrumentCommissionRateFieldEx, InvestorRange, 35, 1);
FIELD_AT(CThostFtdcInstrumentCommissionRateFieldEx, BrokerID, 36, 11);
FIELD_AT(CThostFtdcInstrumentCommissionRateFieldEx, InvestorID, 47, 17);
FIELD_AT(CThostFtdcInstrumentCommissionRateFieldEx, OpenRatioByMoney, 64, 8);
FIELD_AT(CThostFtdcInstrumentCommissionRateFieldEx, OpenRatioByVolume, 72, 8);
FIELD_AT(CThostFtdcInstrumentCommissionRateFieldEx, CloseRatioByMoney, 80, 8);
FIELD_AT(CThostFtdcInstrumentCommissionRateFieldEx, CloseRatioByVolume, 88, 8);
FIELD_AT(CThostFtdcInstrumentCommissionRateFieldEx, CloseTodayRatioByMoney, 96, 8);
FIELD_AT(CThostFtdcInstrumentCommissionRateFieldEx, CloseTodayRatioByVolume, 104, 8);
FIELD_AT(CThostFtdcInstrumentCommissionRateFieldEx, Reserved112, 112, 16);

// CThostFtdcOptionInstrCommRateFieldEx
static_assert(sizeof(CThostFtdcOptionInstrCommRateFieldEx) == 144);
// Every offset and width up to CloseTodayRatioByVolume (ending at 112) equals the commission-rate
// record. The two Strike ratios take 112..127, where that record has Reserved112, and Reserved128
// then extends the record to 144.
FIELD_AT(CThostFtdcOptionInstrCommRateFieldEx, InstrumentID, 0, 35);
FIELD_AT(CThostFtdcOptionInstrCommRateFieldEx, InvestorRange, 35, 1);
FIELD_AT(CThostFtdcOptionInstrCommRateFieldEx, BrokerID, 36, 11);
FIELD_AT(CThostFtdcOptionInstrCommRateFieldEx, InvestorID, 47, 17);
FIELD_AT(CThostFtdcOptionInstrCommRateFieldEx, OpenRatioByMoney, 64, 8);
FIELD_AT(CThostFtdcOptionInstrCommRateFieldEx, OpenRatioByVolume, 72, 8);
FIELD_AT(CThostFtdcOptionInstrCommRateFieldEx, CloseRatioByMoney, 80, 8);
FIELD_AT(CThostFtdcOptionInstrCommRateFieldEx, CloseRatioByVolume, 88, 8);
FIELD_AT(CThostFtdcOptionInstrCommRateFieldEx, CloseTodayRatioByMoney, 96, 8);
FIELD_AT(CThostFtdcOptionInstrCommRateFieldEx, CloseTodayRatioByVolume, 104, 8);
FIELD_AT(CThostFtdcOptionInstrCommRateFieldEx, StrikeRatioByMoney, 112, 8);
FIELD_AT(CThostFtdcOptionInstrCommRateFieldEx, StrikeRatioByVolume, 120, 8);
FIELD_AT(CThostFtdcOptionInstrCommRateFieldEx, Reserved128, 128, 16);

// CThostFtdcBrokerTradingParamsFieldEx
static_assert(sizeof(CThostFtdcBrokerTradingParamsFieldEx) == 36);
// All fields are contiguous: 11+17=28, three flags fill 28..30, CurrencyID covers 31..34 and
// OptionRoyaltyPriceType byte 35. A size of 36 is not a multiple of 8, so this record aligns to at
// most 4.
FIELD_AT(CThostFtdcBrokerTradingParamsFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcBrokerTradingParamsFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcBrokerTradingParamsFieldEx, MarginPriceType, 28, 1);
FIELD_AT(CThostFtdcBrokerTradingParamsFieldEx, Algorithm, 29, 1);
FIELD_AT(CThostFtdcBrokerTradingParamsFieldEx, AvailIncludeCloseProfit, 30, 1);
FIELD_AT(CThostFtdcBrokerTradingParamsFieldEx, CurrencyID, 31, 4);
FIELD_AT(CThostFtdcBrokerTradingParamsFieldEx, OptionRoyaltyPriceType, 35, 1);

// CThostFtdcOptionInstrTradeCostFieldEx
static_assert(sizeof(CThostFtdcOptionInstrTradeCostFieldEx) == 120);
// The first 64 bytes match CThostFtdcQryOptionInstrTradeCostFieldEx, with HedgeFlag at 63. Five
// 8-wide amounts cover 64..103, and Reserved104 fills out to 120.
FIELD_AT(CThostFtdcOptionInstrTradeCostFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcOptionInstrTradeCostFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcOptionInstrTradeCostFieldEx, InstrumentID, 28, 35);
FIELD_AT(CThostFtdcOptionInstrTradeCostFieldEx, HedgeFlag, 63, 1);
FIELD_AT(CThostFtdcOptionInstrTradeCostFieldEx, FixedMargin, 64, 8);
FIELD_AT(CThostFtdcOptionInstrTradeCostFieldEx, MiniMargin, 72, 8);
FIELD_AT(CThostFtdcOptionInstrTradeCostFieldEx, Royalty, 80, 8);
FIELD_AT(CThostFtdcOptionInstrTradeCostFieldEx, ExchFixedMargin, 88, 8);
FIELD_AT(CThostFtdcOptionInstrTradeCostFieldEx, ExchMiniMargin, 96, 8);
FIELD_AT(CThostFtdcOptionInstrTradeCostFieldEx, Reserved104, 104, 16);

// CThostFtdcInvestorFieldEx
static_assert(sizeof(CThostFtdcInvestorFieldEx) == 412);
// InvestorID comes first here (0..16), with BrokerID at 17..27. InvestorGroupID covers 28..44 and
// InvestorName 45..125 (81 wide).
FIELD_AT(CThostFtdcInvestorFieldEx, InvestorID, 0, 17);
FIELD_AT(CThostFtdcInvestorFieldEx, BrokerID, 17, 11);
FIELD_AT(CThostFtdcInvestorFieldEx, InvestorGroupID, 28, 17);
FIELD_AT(CThostFtdcInvestorFieldEx, InvestorName, 45, 81);
FIELD_AT(CThostFtdcInvestorFieldEx, IdentifiedCardType, 126, 1);
// IdentifiedCardNo spans 127..177, and IsActive starts at 180, leaving 178..179.
FIELD_AT(CThostFtdcInvestorFieldEx, IdentifiedCardNo, 127, 51);
FIELD_AT(CThostFtdcInvestorFieldEx, IsActive, 180, 4);
FIELD_AT(CThostFtdcInvestorFieldEx, Telephone, 184, 41);
FIELD_AT(CThostFtdcInvestorFieldEx, Address, 225, 101);
// OpenDate, Mobile, CommModelID and MarginModelID run contiguously to 410. sizeof is 412, so
// 410..411 are unasserted, and the size of 412 means this record aligns to at most 4.
FIELD_AT(CThostFtdcInvestorFieldEx, OpenDate, 326, 9);
FIELD_AT(CThostFtdcInvestorFieldEx, Mobile, 335, 41);
FIELD_AT(CThostFtdcInvestorFieldEx, CommModelID, 376, 17);
FIELD_AT(CThostFtdcInvestorFieldEx, MarginModelID, 393, 17);

// CThostFtdcCFMMCTradingAccountTokenFieldEx
static_assert(sizeof(CThostFtdcCFMMCTradingAccountTokenFieldEx) == 64);
// ParticipantID covers 11..21, and AccountID is 14 wide here (22..35), against 13 in the account
// and transfer records. KeyID covers 36..39 and Token 40..60, with 61..63 left before the sizeof
// of 64.
FIELD_AT(CThostFtdcCFMMCTradingAccountTokenFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcCFMMCTradingAccountTokenFieldEx, ParticipantID, 11, 11);
FIELD_AT(CThostFtdcCFMMCTradingAccountTokenFieldEx, AccountID, 22, 14);
FIELD_AT(CThostFtdcCFMMCTradingAccountTokenFieldEx, KeyID, 36, 4);
FIELD_AT(CThostFtdcCFMMCTradingAccountTokenFieldEx, Token, 40, 21);

// CThostFtdcCFMMCTradingAccountKeyFieldEx
static_assert(sizeof(CThostFtdcCFMMCTradingAccountKeyFieldEx) == 64);
// Same offsets and widths as the token record, with CurrentKey in Token's place. A value can move
// between the two by offset.
FIELD_AT(CThostFtdcCFMMCTradingAccountKeyFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcCFMMCTradingAccountKeyFieldEx, ParticipantID, 11, 11);
FIELD_AT(CThostFtdcCFMMCTradingAccountKeyFieldEx, AccountID, 22, 14);
FIELD_AT(CThostFtdcCFMMCTradingAccountKeyFieldEx, KeyID, 36, 4);
FIELD_AT(CThostFtdcCFMMCTradingAccountKeyFieldEx, CurrentKey, 40, 21);

// CThostFtdcReqTransferFieldEx
static_assert(sizeof(CThostFtdcReqTransferFieldEx) == 704);
// The transfer records start with TradeCode, BankID and BankBranchID (0..15), so BrokerID sits at
// 16 here, not 0, and BrokerBranchID spans 27..57.
FIELD_AT(CThostFtdcReqTransferFieldEx, TradeCode, 0, 7);
FIELD_AT(CThostFtdcReqTransferFieldEx, BankID, 7, 4);
FIELD_AT(CThostFtdcReqTransferFieldEx, BankBranchID, 11, 5);
FIELD_AT(CThostFtdcReqTransferFieldEx, BrokerID, 16, 11);
FIELD_AT(CThostFtdcReqTransferFieldEx, BrokerBranchID, 27, 31);
FIELD_AT(CThostFtdcReqTransferFieldEx, TradeDate, 58, 9);
FIELD_AT(CThostFtdcReqTransferFieldEx, TradeTime, 67, 9);
FIELD_AT(CThostFtdcReqTransferFieldEx, BankSerial, 76, 13);
// TradingDay covers 89..97, and PlateSerial starts at 100, leaving 98..99. LastFragment is byte
// 104, and SessionID starts at 108, leaving 105..107.
FIELD_AT(CThostFtdcReqTransferFieldEx, TradingDay, 89, 9);
FIELD_AT(CThostFtdcReqTransferFieldEx, PlateSerial, 100, 4);
FIELD_AT(CThostFtdcReqTransferFieldEx, LastFragment, 104, 1);
FIELD_AT(CThostFtdcReqTransferFieldEx, SessionID, 108, 4);
FIELD_AT(CThostFtdcReqTransferFieldEx, CustomerName, 112, 51);
FIELD_AT(CThostFtdcReqTransferFieldEx, IdCardType, 163, 1);
FIELD_AT(CThostFtdcReqTransferFieldEx, IdentifiedCardNo, 164, 51);
FIELD_AT(CThostFtdcReqTransferFieldEx, CustType, 215, 1);
FIELD_AT(CThostFtdcReqTransferFieldEx, BankAccount, 216, 41);
FIELD_AT(CThostFtdcReqTransferFieldEx, BankPassWord, 257, 41);
FIELD_AT(CThostFtdcReqTransferFieldEx, AccountID, 298, 13);
FIELD_AT(CThostFtdcReqTransferFieldEx, Password, 311, 41);
// InstallID comes before FutureSerial here (352, 356). CThostFtdcReqQueryAccountFieldEx and
// CThostFtdcNotifyQueryAccountFieldEx swap them (352, 356), so the two fields cannot be copied
// across by position.
FIELD_AT(CThostFtdcReqTransferFieldEx, InstallID, 352, 4);
FIELD_AT(CThostFtdcReqTransferFieldEx, FutureSerial, 356, 4);
FIELD_AT(CThostFtdcReqTransferFieldEx, UserID, 360, 16);
FIELD_AT(CThostFtdcReqTransferFieldEx, VerifyCertNoFlag, 376, 1);
FIELD_AT(CThostFtdcReqTransferFieldEx, CurrencyID, 377, 4);
// CurrencyID covers 377..380, and TradeAmount starts at 384, leaving 381..383. FeePayFlag is byte
// 400, and CustFee starts at 408, leaving 401..407.
FIELD_AT(CThostFtdcReqTransferFieldEx, TradeAmount, 384, 8);
FIELD_AT(CThostFtdcReqTransferFieldEx, FutureFetchAmount, 392, 8);
FIELD_AT(CThostFtdcReqTransferFieldEx, FeePayFlag, 400, 1);
FIELD_AT(CThostFtdcReqTransferFieldEx, CustFee, 408, 8);
FIELD_AT(CThostFtdcReqTransferFieldEx, BrokerFee, 416, 8);
// Message is 129 wide (424..552). Digest covers 553..588, and the bank fields that follow run
// contiguously to SecuPwdFlag at 669.
FIELD_AT(CThostFtdcReqTransferFieldEx, Message, 424, 129);
FIELD_AT(CThostFtdcReqTransferFieldEx, Digest, 553, 36);
FIELD_AT(CThostFtdcReqTransferFieldEx, BankAccType, 589, 1);
FIELD_AT(CThostFtdcReqTransferFieldEx, DeviceID, 590, 3);
FIELD_AT(CThostFtdcReqTransferFieldEx, BankSecuAccType, 593, 1);
FIELD_AT(CThostFtdcReqTransferFieldEx, BrokerIDByBank, 594, 33);
FIELD_AT(CThostFtdcReqTransferFieldEx, BankSecuAcc, 627, 41);
FIELD_AT(CThostFtdcReqTransferFieldEx, BankPwdFlag, 668, 1);
FIELD_AT(CThostFtdcReqTransferFieldEx, SecuPwdFlag, 669, 1);
// OperNo spans 670..686, and RequestID starts at 688, leaving 687. TID sits at 692 and
// TransferStatus at 696, leaving 697..703 before the sizeof of 704.
FIELD_AT(CThostFtdcReqTransferFieldEx, OperNo, 670, 17);
FIELD_AT(CThostFtdcReqTransferFieldEx, RequestID, 688, 4);
FIELD_AT(CThostFtdcReqTransferFieldEx, TID, 692, 4);
FIELD_AT(CThostFtdcReqTransferFieldEx, TransferStatus, 696, 1);

// CThostFtdcReqQueryAccountFieldEx
static_assert(sizeof(CThostFtdcReqQueryAccountFieldEx) == 1080);
// From TradeCode through Password (0..351), offsets and widths match CThostFtdcReqTransferFieldEx.
// Only the FutureSerial/InstallID pair at 352/356 is swapped.
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, TradeCode, 0, 7);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, BankID, 7, 4);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, BankBranchID, 11, 5);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, BrokerID, 16, 11);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, BrokerBranchID, 27, 31);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, TradeDate, 58, 9);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, TradeTime, 67, 9);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, BankSerial, 76, 13);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, TradingDay, 89, 9);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, PlateSerial, 100, 4);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, LastFragment, 104, 1);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, SessionID, 108, 4);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, CustomerName, 112, 51);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, IdCardType, 163, 1);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, IdentifiedCardNo, 164, 51);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, CustType, 215, 1);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, BankAccount, 216, 41);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, BankPassWord, 257, 41);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, AccountID, 298, 13);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, Password, 311, 41);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, FutureSerial, 352, 4);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, InstallID, 356, 4);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, UserID, 360, 16);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, VerifyCertNoFlag, 376, 1);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, CurrencyID, 377, 4);
// Digest follows CurrencyID directly at 381, because this record has no amount or fee fields. From
// Digest through TID, every offset is 172 lower than in the transfer request: Digest 553→381,
// OperNo 670→498, RequestID 688→516, TID 692→520.
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, Digest, 381, 36);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, BankAccType, 417, 1);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, DeviceID, 418, 3);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, BankSecuAccType, 421, 1);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, BrokerIDByBank, 422, 33);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, BankSecuAcc, 455, 41);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, BankPwdFlag, 496, 1);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, SecuPwdFlag, 497, 1);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, OperNo, 498, 17);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, RequestID, 516, 4);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, TID, 520, 4);
// szText524 covers 524..556 and chFlag557 byte 557. llCuacctCode starts at 560, leaving 558..559.
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, szText524, 524, 33);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, chFlag557, 557, 1);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, llCuacctCode, 560, 8);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, iNumber568, 568, 4);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, szText572, 572, 33);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, szText605, 605, 33);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, chFlag638, 638, 1);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, szText639, 639, 33);
// szBankCustNum is 201 wide (672..872). szText873, szText1002, szBankCode and szText1040 then run
// back to back to 1040+40=1080 = sizeof.
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, szBankCustNum, 672, 201);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, szText873, 873, 129);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, szText1002, 1002, 33);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, szBankCode, 1035, 5);
FIELD_AT(CThostFtdcReqQueryAccountFieldEx, szText1040, 1040, 40);

// CThostFtdcQryTransferBankFieldEx
FIELD_AT(CThostFtdcQryTransferBankFieldEx, BankID, 0, 4);
// BankID covers 0..3 and BankBrchID 4..8. The total size is not asserted.
FIELD_AT(CThostFtdcQryTransferBankFieldEx, BankBrchID, 4, 5);

// CThostFtdcQryContractBankFieldEx
FIELD_AT(CThostFtdcQryContractBankFieldEx, BrokerID, 0, 11);
// BankID covers 11..14, BankBrchID 15..19 and chCurrency byte 20. llCuacctCode starts at 24,
// leaving 21..23.
FIELD_AT(CThostFtdcQryContractBankFieldEx, BankID, 11, 4);
FIELD_AT(CThostFtdcQryContractBankFieldEx, BankBrchID, 15, 5);
FIELD_AT(CThostFtdcQryContractBankFieldEx, chCurrency, 20, 1);
FIELD_AT(CThostFtdcQryContractBankFieldEx, llCuacctCode, 24, 8);

// CThostFtdcQryTransferSerialFieldEx
FIELD_AT(CThostFtdcQryTransferSerialFieldEx, BrokerID, 0, 11);
// AccountID covers 11..23 and BankID 24..27, and llSerialNo starts at 32, leaving 28..31.
// chCurrency is byte 40, and llCuacctCode starts at 48, leaving 41..47.
FIELD_AT(CThostFtdcQryTransferSerialFieldEx, AccountID, 11, 13);
FIELD_AT(CThostFtdcQryTransferSerialFieldEx, BankID, 24, 4);
FIELD_AT(CThostFtdcQryTransferSerialFieldEx, llSerialNo, 32, 8);
FIELD_AT(CThostFtdcQryTransferSerialFieldEx, chCurrency, 40, 1);
FIELD_AT(CThostFtdcQryTransferSerialFieldEx, llCuacctCode, 48, 8);
FIELD_AT(CThostFtdcQryTransferSerialFieldEx, llCustCode, 56, 8);
// llValue64 covers 64..71. The three text fields then run contiguously: 72+65=137, 137+17=154,
// 154+17=171.
FIELD_AT(CThostFtdcQryTransferSerialFieldEx, llValue64, 64, 8);
FIELD_AT(CThostFtdcQryTransferSerialFieldEx, szText72, 72, 65);
FIELD_AT(CThostFtdcQryTransferSerialFieldEx, szText137, 137, 17);
FIELD_AT(CThostFtdcQryTransferSerialFieldEx, szText154, 154, 17);
// szSNo starts at 171, right after szText154. Neither its width nor the record's end is fixed by
// this file.
OFFSET_AT(CThostFtdcQryTransferSerialFieldEx, szSNo, 171);

// CThostFtdcQryAccountregisterFieldEx
FIELD_AT(CThostFtdcQryAccountregisterFieldEx, BrokerID, 0, 11);
// AccountID covers 11..23 and BankID 24..27. The 5-wide bank branch field covers 28..32 and
// CurrencyID 33..36. The total size is not asserted.
FIELD_AT(CThostFtdcQryAccountregisterFieldEx, AccountID, 11, 13);
FIELD_AT(CThostFtdcQryAccountregisterFieldEx, BankID, 24, 4);
FIELD_AT(CThostFtdcQryAccountregisterFieldEx, BankBranchID, 28, 5);
FIELD_AT(CThostFtdcQryAccountregisterFieldEx, CurrencyID, 33, 4);

// CThostFtdcTransferBankFieldEx
static_assert(sizeof(CThostFtdcTransferBankFieldEx) == 116);
// BankName is 101 wide (9..109), and IsActive starts at 112, leaving 110..111. A size of 116 means
// the record aligns to at most 4.
FIELD_AT(CThostFtdcTransferBankFieldEx, BankID, 0, 4);
FIELD_AT(CThostFtdcTransferBankFieldEx, BankBrchID, 4, 5);
FIELD_AT(CThostFtdcTransferBankFieldEx, BankName, 9, 101);
FIELD_AT(CThostFtdcTransferBankFieldEx, IsActive, 112, 4);

// CThostFtdcContractBankFieldEx
static_assert(sizeof(CThostFtdcContractBankFieldEx) == 180);
// BankID, BankBrchID and BankName sit 11 bytes later than in CThostFtdcTransferBankFieldEx
// (11/15/20 vs 0/4/9), because BrokerID comes first here.
FIELD_AT(CThostFtdcContractBankFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcContractBankFieldEx, BankID, 11, 4);
FIELD_AT(CThostFtdcContractBankFieldEx, BankBrchID, 15, 5);
FIELD_AT(CThostFtdcContractBankFieldEx, BankName, 20, 101);
FIELD_AT(CThostFtdcContractBankFieldEx, chCurrency, 121, 1);
// chCurrency is byte 121, and iExtOrg starts at 124, leaving 122..123. szExtOrgName and szBankCode
// cover 128..165, six flags 166..171, iIntOrg 172..175 and chStatus byte 176, leaving 177..179.
FIELD_AT(CThostFtdcContractBankFieldEx, iExtOrg, 124, 4);
FIELD_AT(CThostFtdcContractBankFieldEx, szExtOrgName, 128, 33);
FIELD_AT(CThostFtdcContractBankFieldEx, szBankCode, 161, 5);
FIELD_AT(CThostFtdcContractBankFieldEx, chSourceType, 166, 1);
FIELD_AT(CThostFtdcContractBankFieldEx, chBankTranType, 167, 1);
FIELD_AT(CThostFtdcContractBankFieldEx, chFundPwdFlag, 168, 1);
FIELD_AT(CThostFtdcContractBankFieldEx, chBankPwdFlag, 169, 1);
FIELD_AT(CThostFtdcContractBankFieldEx, chCheckBankId, 170, 1);
FIELD_AT(CThostFtdcContractBankFieldEx, chCheckIdNo, 171, 1);
FIELD_AT(CThostFtdcContractBankFieldEx, iIntOrg, 172, 4);
FIELD_AT(CThostFtdcContractBankFieldEx, chStatus, 176, 1);

// CThostFtdcRspTransferFieldEx
static_assert(sizeof(CThostFtdcRspTransferFieldEx) == 968);
// From TradeCode through TransferStatus (0..696), offsets and widths equal
// CThostFtdcReqTransferFieldEx exactly. The first 697 bytes of a request therefore line up with a
// response.
FIELD_AT(CThostFtdcRspTransferFieldEx, TradeCode, 0, 7);
FIELD_AT(CThostFtdcRspTransferFieldEx, BankID, 7, 4);
FIELD_AT(CThostFtdcRspTransferFieldEx, BankBranchID, 11, 5);
FIELD_AT(CThostFtdcRspTransferFieldEx, BrokerID, 16, 11);
FIELD_AT(CThostFtdcRspTransferFieldEx, BrokerBranchID, 27, 31);
FIELD_AT(CThostFtdcRspTransferFieldEx, TradeDate, 58, 9);
FIELD_AT(CThostFtdcRspTransferFieldEx, TradeTime, 67, 9);
FIELD_AT(CThostFtdcRspTransferFieldEx, BankSerial, 76, 13);
FIELD_AT(CThostFtdcRspTransferFieldEx, TradingDay, 89, 9);
FIELD_AT(CThostFtdcRspTransferFieldEx, PlateSerial, 100, 4);
FIELD_AT(CThostFtdcRspTransferFieldEx, LastFragment, 104, 1);
FIELD_AT(CThostFtdcRspTransferFieldEx, SessionID, 108, 4);
FIELD_AT(CThostFtdcRspTransferFieldEx, CustomerName, 112, 51);
FIELD_AT(CThostFtdcRspTransferFieldEx, IdCardType, 163, 1);
FIELD_AT(CThostFtdcRspTransferFieldEx, IdentifiedCardNo, 164, 51);
FIELD_AT(CThostFtdcRspTransferFieldEx, CustType, 215, 1);
FIELD_AT(CThostFtdcRspTransferFieldEx, BankAccount, 216, 41);
FIELD_AT(CThostFtdcRspTransferFieldEx, BankPassWord, 257, 41);
FIELD_AT(CThostFtdcRspTransferFieldEx, AccountID, 298, 13);
FIELD_AT(CThostFtdcRspTransferFieldEx, Password, 311, 41);
FIELD_AT(CThostFtdcRspTransferFieldEx, InstallID, 352, 4);
FIELD_AT(CThostFtdcRspTransferFieldEx, FutureSerial, 356, 4);
FIELD_AT(CThostFtdcRspTransferFieldEx, UserID, 360, 16);
FIELD_AT(CThostFtdcRspTransferFieldEx, VerifyCertNoFlag, 376, 1);
FIELD_AT(CThostFtdcRspTransferFieldEx, CurrencyID, 377, 4);
FIELD_AT(CThostFtdcRspTransferFieldEx, TradeAmount, 384, 8);
FIELD_AT(CThostFtdcRspTransferFieldEx, FutureFetchAmount, 392, 8);
FIELD_AT(CThostFtdcRspTransferFieldEx, FeePayFlag, 400, 1);
FIELD_AT(CThostFtdcRspTransferFieldEx, CustFee, 408, 8);
FIELD_AT(CThostFtdcRspTransferFieldEx, BrokerFee, 416, 8);
FIELD_AT(CThostFtdcRspTransferFieldEx, Message, 424, 129);
FIELD_AT(CThostFtdcRspTransferFieldEx, Digest, 553, 36);
FIELD_AT(CThostFtdcRspTransferFieldEx, BankAccType, 589, 1);
FIELD_AT(CThostFtdcRspTransferFieldEx, DeviceID, 590, 3);
FIELD_AT(CThostFtdcRspTransferFieldEx, BankSecuAccType, 593, 1);
FIELD_AT(CThostFtdcRspTransferFieldEx, BrokerIDByBank, 594, 33);
FIELD_AT(CThostFtdcRspTransferFieldEx, BankSecuAcc, 627, 41);
FIELD_AT(CThostFtdcRspTransferFieldEx, BankPwdFlag, 668, 1);
FIELD_AT(CThostFtdcRspTransferFieldEx, SecuPwdFlag, 669, 1);
FIELD_AT(CThostFtdcRspTransferFieldEx, OperNo, 670, 17);
FIELD_AT(CThostFtdcRspTransferFieldEx, RequestID, 688, 4);
FIELD_AT(CThostFtdcRspTransferFieldEx, TID, 692, 4);
FIELD_AT(CThostFtdcRspTransferFieldEx, TransferStatus, 696, 1);
// ErrorID starts at 700, leaving 697..699 after TransferStatus. ErrorMsg spans 704..960, and
// sizeof 968 leaves 961..967.
FIELD_AT(CThostFtdcRspTransferFieldEx, ErrorID, 700, 4);
FIELD_AT(CThostFtdcRspTransferFieldEx, ErrorMsg, 704, 257);

// CThostFtdcNotifyQueryAccountFieldEx
static_assert(sizeof(CThostFtdcNotifyQueryAccountFieldEx) == 904);
// From TradeCode through TID (0..523), offsets and widths match CThostFtdcReqQueryAccountFieldEx,
// including FutureSerial at 352 and InstallID at 356.
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, TradeCode, 0, 7);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, BankID, 7, 4);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, BankBranchID, 11, 5);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, BrokerID, 16, 11);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, BrokerBranchID, 27, 31);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, TradeDate, 58, 9);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, TradeTime, 67, 9);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, BankSerial, 76, 13);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, TradingDay, 89, 9);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, PlateSerial, 100, 4);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, LastFragment, 104, 1);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, SessionID, 108, 4);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, CustomerName, 112, 51);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, IdCardType, 163, 1);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, IdentifiedCardNo, 164, 51);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, CustType, 215, 1);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, BankAccount, 216, 41);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, BankPassWord, 257, 41);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, AccountID, 298, 13);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, Password, 311, 41);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, FutureSerial, 352, 4);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, InstallID, 356, 4);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, UserID, 360, 16);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, VerifyCertNoFlag, 376, 1);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, CurrencyID, 377, 4);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, Digest, 381, 36);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, BankAccType, 417, 1);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, DeviceID, 418, 3);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, BankSecuAccType, 421, 1);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, BrokerIDByBank, 422, 33);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, BankSecuAcc, 455, 41);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, BankPwdFlag, 496, 1);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, SecuPwdFlag, 497, 1);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, OperNo, 498, 17);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, RequestID, 516, 4);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, TID, 520, 4);
// BankUseAmount starts at 528, leaving 524..527, and BankFetchAmount sits at 536. ErrorID takes
// 544 and ErrorMsg 548..804. llAnsSn starts at 808, leaving 805..807.
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, BankUseAmount, 528, 8);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, BankFetchAmount, 536, 8);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, ErrorID, 544, 4);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, ErrorMsg, 548, 257);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, llAnsSn, 808, 8);
// iSNo sits at 816, szErrorMsg spans 820..887 (68 wide) and iSysErrId 888..891. llFundEffect
// starts at 896, leaving 892..895, and ends at 904 = sizeof.
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, iSNo, 816, 4);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, szErrorMsg, 820, 68);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, iSysErrId, 888, 4);
FIELD_AT(CThostFtdcNotifyQueryAccountFieldEx, llFundEffect, 896, 8);

// CThostFtdcTransferSerialFieldEx
static_assert(sizeof(CThostFtdcTransferSerialFieldEx) == 2472);
// PlateSerial comes first at 0..3, followed by three 9-wide date and time fields (4..30) and
// TradeCode (31..37). SessionID starts at 40, leaving 38..39.
FIELD_AT(CThostFtdcTransferSerialFieldEx, PlateSerial, 0, 4);
FIELD_AT(CThostFtdcTransferSerialFieldEx, TradeDate, 4, 9);
FIELD_AT(CThostFtdcTransferSerialFieldEx, TradingDay, 13, 9);
FIELD_AT(CThostFtdcTransferSerialFieldEx, TradeTime, 22, 9);
FIELD_AT(CThostFtdcTransferSerialFieldEx, TradeCode, 31, 7);
FIELD_AT(CThostFtdcTransferSerialFieldEx, SessionID, 40, 4);
// The bank fields run contiguously from 44: BankID 44..47, BankBranchID 48..52, BankAccType 53,
// BankAccount 54..94, BankSerial 95..107. BrokerID then covers 108..118.
FIELD_AT(CThostFtdcTransferSerialFieldEx, BankID, 44, 4);
FIELD_AT(CThostFtdcTransferSerialFieldEx, BankBranchID, 48, 5);
FIELD_AT(CThostFtdcTransferSerialFieldEx, BankAccType, 53, 1);
FIELD_AT(CThostFtdcTransferSerialFieldEx, BankAccount, 54, 41);
FIELD_AT(CThostFtdcTransferSerialFieldEx, BankSerial, 95, 13);
FIELD_AT(CThostFtdcTransferSerialFieldEx, BrokerID, 108, 11);
FIELD_AT(CThostFtdcTransferSerialFieldEx, BrokerBranchID, 119, 31);
FIELD_AT(CThostFtdcTransferSerialFieldEx, FutureAccType, 150, 1);
FIELD_AT(CThostFtdcTransferSerialFieldEx, AccountID, 151, 13);
// InvestorID covers 164..180, and FutureSerial starts at 184, leaving 181..183.
FIELD_AT(CThostFtdcTransferSerialFieldEx, InvestorID, 164, 17);
FIELD_AT(CThostFtdcTransferSerialFieldEx, FutureSerial, 184, 4);
FIELD_AT(CThostFtdcTransferSerialFieldEx, IdCardType, 188, 1);
FIELD_AT(CThostFtdcTransferSerialFieldEx, IdentifiedCardNo, 189, 51);
// CurrencyID follows IdentifiedCardNo exactly at 189+51=240. TradeAmount starts at 248, leaving
// 244..247.
FIELD_AT(CThostFtdcTransferSerialFieldEx, CurrencyID, 240, 4);
FIELD_AT(CThostFtdcTransferSerialFieldEx, TradeAmount, 248, 8);
FIELD_AT(CThostFtdcTransferSerialFieldEx, CustFee, 256, 8);
FIELD_AT(CThostFtdcTransferSerialFieldEx, BrokerFee, 264, 8);
FIELD_AT(CThostFtdcTransferSerialFieldEx, AvailabilityFlag, 272, 1);
FIELD_AT(CThostFtdcTransferSerialFieldEx, OperatorCode, 273, 17);
// BankNewAccount spans 290..330, and ErrorID starts at 332, leaving 331. ErrorMsg covers 336..592,
// and llSerialNo starts at 600, leaving 593..599.
FIELD_AT(CThostFtdcTransferSerialFieldEx, BankNewAccount, 290, 41);
FIELD_AT(CThostFtdcTransferSerialFieldEx, ErrorID, 332, 4);
FIELD_AT(CThostFtdcTransferSerialFieldEx, ErrorMsg, 336, 257);
FIELD_AT(CThostFtdcTransferSerialFieldEx, llSerialNo, 600, 8);
FIELD_AT(CThostFtdcTransferSerialFieldEx, iSettDate, 608, 4);
FIELD_AT(CThostFtdcTransferSerialFieldEx, iOccurDate, 612, 4);
// szOccurTime is 36 wide (616..651), and iExtOrg and iIntOrg take 652..659. llCustCode starts at
// 664, leaving 660..663.
FIELD_AT(CThostFtdcTransferSerialFieldEx, szOccurTime, 616, 36);
FIELD_AT(CThostFtdcTransferSerialFieldEx, iExtOrg, 652, 4);
FIELD_AT(CThostFtdcTransferSerialFieldEx, iIntOrg, 656, 4);
FIELD_AT(CThostFtdcTransferSerialFieldEx, llCustCode, 664, 8);
FIELD_AT(CThostFtdcTransferSerialFieldEx, chUserType, 672, 1);
// szCustName is 39 wide (673..711), which lands llCuacctCode exactly on 712.
FIELD_AT(CThostFtdcTransferSerialFieldEx, szCustName, 673, 39);
FIELD_AT(CThostFtdcTransferSerialFieldEx, llCuacctCode, 712, 8);
FIELD_AT(CThostFtdcTransferSerialFieldEx, chCuacctAttr, 720, 1);
// szBankAcct, szBdmfAcct, szIdType and szIdCode run back to back over 721..822. chCurrency is byte
// 823 and szCubsbTrdId covers 824..826.
FIELD_AT(CThostFtdcTransferSerialFieldEx, szBankAcct, 721, 33);
FIELD_AT(CThostFtdcTransferSerialFieldEx, szBdmfAcct, 754, 33);
FIELD_AT(CThostFtdcTransferSerialFieldEx, szIdType, 787, 3);
FIELD_AT(CThostFtdcTransferSerialFieldEx, szIdCode, 790, 33);
FIELD_AT(CThostFtdcTransferSerialFieldEx, chCurrency, 823, 1);
FIELD_AT(CThostFtdcTransferSerialFieldEx, szCubsbTrdId, 824, 3);
// szText827 and szText849 are each 22 wide, and szText871 is 65 wide, ending at 936. Three flags
// fill 936..938, and llValue944 starts at 944, leaving 939..943.
FIELD_AT(CThostFtdcTransferSerialFieldEx, szText827, 827, 22);
FIELD_AT(CThostFtdcTransferSerialFieldEx, szText849, 849, 22);
FIELD_AT(CThostFtdcTransferSerialFieldEx, szText871, 871, 65);
FIELD_AT(CThostFtdcTransferSerialFieldEx, chCubsbTrdStatus, 936, 1);
FIELD_AT(CThostFtdcTransferSerialFieldEx, chCancelStatus, 937, 1);
FIELD_AT(CThostFtdcTransferSerialFieldEx, chFlag938, 938, 1);
FIELD_AT(CThostFtdcTransferSerialFieldEx, llValue944, 944, 8);
FIELD_AT(CThostFtdcTransferSerialFieldEx, llValue952, 952, 8);
// szText960 is 264 wide (960..1223), followed by two 8-wide values at 1224..1239. Two 257-wide
// texts then reach 1754, and szText1754 is 34 wide, ending at 1788.
FIELD_AT(CThostFtdcTransferSerialFieldEx, szText960, 960, 264);
FIELD_AT(CThostFtdcTransferSerialFieldEx, llValue1224, 1224, 8);
FIELD_AT(CThostFtdcTransferSerialFieldEx, llValue1232, 1232, 8);
FIELD_AT(CThostFtdcTransferSerialFieldEx, szText1240, 1240, 257);
FIELD_AT(CThostFtdcTransferSerialFieldEx, szText1497, 1497, 257);
FIELD_AT(CThostFtdcTransferSerialFieldEx, szText1754, 1754, 34);
FIELD_AT(CThostFtdcTransferSerialFieldEx, iNumber1788, 1788, 4);
// llValue1792 and the 264-wide szText1800 run to 2064. llValue2064 and chFlag2072 follow, then
// szText2073 (35 wide) reaches iNumber2108.
FIELD_AT(CThostFtdcTransferSerialFieldEx, llValue1792, 1792, 8);
FIELD_AT(CThostFtdcTransferSerialFieldEx, szText1800, 1800, 264);
FIELD_AT(CThostFtdcTransferSerialFieldEx, llValue2064, 2064, 8);
FIELD_AT(CThostFtdcTransferSerialFieldEx, chFlag2072, 2072, 1);
FIELD_AT(CThostFtdcTransferSerialFieldEx, szText2073, 2073, 35);
FIELD_AT(CThostFtdcTransferSerialFieldEx, iNumber2108, 2108, 4);
FIELD_AT(CThostFtdcTransferSerialFieldEx, szText2112, 2112, 33);
FIELD_AT(CThostFtdcTransferSerialFieldEx, chFlag2145, 2145, 1);
// szRemark is 130 wide (2146..2275), followed by iOperDate, iOperTime, szBankCode and chBankTranId
// up to 2289. iSNo starts at 2292, leaving 2290..2291.
FIELD_AT(CThostFtdcTransferSerialFieldEx, szRemark, 2146, 130);
FIELD_AT(CThostFtdcTransferSerialFieldEx, iOperDate, 2276, 4);
FIELD_AT(CThostFtdcTransferSerialFieldEx, iOperTime, 2280, 4);
FIELD_AT(CThostFtdcTransferSerialFieldEx, szBankCode, 2284, 5);
FIELD_AT(CThostFtdcTransferSerialFieldEx, chBankTranId, 2289, 1);
FIELD_AT(CThostFtdcTransferSerialFieldEx, iSNo, 2292, 4);
// llFundEffect and llFundBal take 2296..2311, two flags take 2312..2313, and szBankMsgId and
// szBankMsg cover 2314..2395. The szErrorMsg/iSysErrId pair that follows has the same 68-byte
// spacing as in CThostFtdcNotifyQueryAccountFieldEx.
FIELD_AT(CThostFtdcTransferSerialFieldEx, llFundEffect, 2296, 8);
FIELD_AT(CThostFtdcTransferSerialFieldEx, llFundBal, 2304, 8);
FIELD_AT(CThostFtdcTransferSerialFieldEx, chFlag2312, 2312, 1);
FIELD_AT(CThostFtdcTransferSerialFieldEx, chSourceType, 2313, 1);
FIELD_AT(CThostFtdcTransferSerialFieldEx, szBankMsgId, 2314, 17);
FIELD_AT(CThostFtdcTransferSerialFieldEx, szBankMsg, 2331, 65);
FIELD_AT(CThostFtdcTransferSerialFieldEx, szErrorMsg, 2396, 68);
// iSysErrId covers 2464..2467, the last asserted bytes. sizeof is 2472, so 2468..2471 are
// unchecked.
FIELD_AT(CThostFtdcTransferSerialFieldEx, iSysErrId, 2464, 4);

// CThostFtdcAccountregisterFieldEx
static_assert(sizeof(CThostFtdcAccountregisterFieldEx) == 248);
// TradeDay comes first at 0..8. The bank fields (9..58) precede BrokerID (59..69), BrokerBranchID
// (70..100) and AccountID (101..113).
FIELD_AT(CThostFtdcAccountregisterFieldEx, TradeDay, 0, 9);
FIELD_AT(CThostFtdcAccountregisterFieldEx, BankID, 9, 4);
FIELD_AT(CThostFtdcAccountregisterFieldEx, BankBranchID, 13, 5);
FIELD_AT(CThostFtdcAccountregisterFieldEx, BankAccount, 18, 41);
FIELD_AT(CThostFtdcAccountregisterFieldEx, BrokerID, 59, 11);
FIELD_AT(CThostFtdcAccountregisterFieldEx, BrokerBranchID, 70, 31);
FIELD_AT(CThostFtdcAccountregisterFieldEx, AccountID, 101, 13);
FIELD_AT(CThostFtdcAccountregisterFieldEx, IdCardType, 114, 1);
FIELD_AT(CThostFtdcAccountregisterFieldEx, IdentifiedCardNo, 115, 51);
FIELD_AT(CThostFtdcAccountregisterFieldEx, CustomerName, 166, 51);
FIELD_AT(CThostFtdcAccountregisterFieldEx, CurrencyID, 217, 4);
FIELD_AT(CThostFtdcAccountregisterFieldEx, OpenOrDestroy, 221, 1);
// RegDate and OutDate cover 222..239, TID 240..243, and CustType and BankAccType 244..245. Bytes
// 246..247 are left before the sizeof of 248.
FIELD_AT(CThostFtdcAccountregisterFieldEx, RegDate, 222, 9);
FIELD_AT(CThostFtdcAccountregisterFieldEx, OutDate, 231, 9);
FIELD_AT(CThostFtdcAccountregisterFieldEx, TID, 240, 4);
FIELD_AT(CThostFtdcAccountregisterFieldEx, CustType, 244, 1);
FIELD_AT(CThostFtdcAccountregisterFieldEx, BankAccType, 245, 1);

// CThostFtdcInputExecOrderFieldEx
static_assert(sizeof(CThostFtdcInputExecOrderFieldEx) == 136);
// The fields are contiguous from 0 to 127: 11, 28, 63, 76, 92, 96, 100, then six single-byte flags
// at 121..126.
FIELD_AT(CThostFtdcInputExecOrderFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcInputExecOrderFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcInputExecOrderFieldEx, InstrumentID, 28, 35);
FIELD_AT(CThostFtdcInputExecOrderFieldEx, ExecOrderRef, 63, 13);
FIELD_AT(CThostFtdcInputExecOrderFieldEx, UserID, 76, 16);
FIELD_AT(CThostFtdcInputExecOrderFieldEx, Volume, 92, 4);
FIELD_AT(CThostFtdcInputExecOrderFieldEx, RequestID, 96, 4);
FIELD_AT(CThostFtdcInputExecOrderFieldEx, BusinessUnit, 100, 21);
FIELD_AT(CThostFtdcInputExecOrderFieldEx, OffsetFlag, 121, 1);
FIELD_AT(CThostFtdcInputExecOrderFieldEx, HedgeFlag, 122, 1);
FIELD_AT(CThostFtdcInputExecOrderFieldEx, ActionType, 123, 1);
FIELD_AT(CThostFtdcInputExecOrderFieldEx, PosiDirection, 124, 1);
FIELD_AT(CThostFtdcInputExecOrderFieldEx, ReservePositionFlag, 125, 1);
// CloseFlag at 126 is the last asserted byte, and sizeof is 136, leaving 127..135.
// CThostFtdcExecOrderFieldEx puts ExecOrderLocalID at 127.
FIELD_AT(CThostFtdcInputExecOrderFieldEx, CloseFlag, 126, 1);

// CThostFtdcInputExecOrderActionFieldEx
static_assert(sizeof(CThostFtdcInputExecOrderActionFieldEx) == 144);
// ExecOrderActionRef sits at 28 and ExecOrderRef covers 32..44. RequestID starts at 48, leaving
// 45..47.
FIELD_AT(CThostFtdcInputExecOrderActionFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcInputExecOrderActionFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcInputExecOrderActionFieldEx, ExecOrderActionRef, 28, 4);
FIELD_AT(CThostFtdcInputExecOrderActionFieldEx, ExecOrderRef, 32, 13);
FIELD_AT(CThostFtdcInputExecOrderActionFieldEx, RequestID, 48, 4);
// FrontID and SessionID take 52..59, ExchangeID 60..68, ExecOrderSysID 69..89 and ActionFlag byte
// 90.
FIELD_AT(CThostFtdcInputExecOrderActionFieldEx, FrontID, 52, 4);
FIELD_AT(CThostFtdcInputExecOrderActionFieldEx, SessionID, 56, 4);
FIELD_AT(CThostFtdcInputExecOrderActionFieldEx, ExchangeID, 60, 9);
FIELD_AT(CThostFtdcInputExecOrderActionFieldEx, ExecOrderSysID, 69, 21);
FIELD_AT(CThostFtdcInputExecOrderActionFieldEx, ActionFlag, 90, 1);
// UserID covers 91..106 and InstrumentID 107..141, leaving 142..143 before the sizeof of 144.
// CThostFtdcExecOrderActionFieldEx puts ActionDate at 91, so the two records agree only on their
// first 91 bytes.
FIELD_AT(CThostFtdcInputExecOrderActionFieldEx, UserID, 91, 16);
FIELD_AT(CThostFtdcInputExecOrderActionFieldEx, InstrumentID, 107, 35);

// CThostFtdcQryExecOrderFieldEx
FIELD_AT(CThostFtdcQryExecOrderFieldEx, BrokerID, 0, 11);
// ExecOrderSysID covers 72..92, InsertTimeStart 93..101 and InsertTimeEnd 102..110. The total size
// is not asserted.
FIELD_AT(CThostFtdcQryExecOrderFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcQryExecOrderFieldEx, InstrumentID, 28, 35);
FIELD_AT(CThostFtdcQryExecOrderFieldEx, ExchangeID, 63, 9);
FIELD_AT(CThostFtdcQryExecOrderFieldEx, ExecOrderSysID, 72, 21);
FIELD_AT(CThostFtdcQryExecOrderFieldEx, InsertTimeStart, 93, 9);
FIELD_AT(CThostFtdcQryExecOrderFieldEx, InsertTimeEnd, 102, 9);

// CThostFtdcExecOrderFieldEx
static_assert(sizeof(CThostFtdcExecOrderFieldEx) == 632);
// BrokerID through CloseFlag take exactly the offsets and widths of
// CThostFtdcInputExecOrderFieldEx (0..126), so the first 127 bytes mirror the input record.
FIELD_AT(CThostFtdcExecOrderFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcExecOrderFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcExecOrderFieldEx, InstrumentID, 28, 35);
FIELD_AT(CThostFtdcExecOrderFieldEx, ExecOrderRef, 63, 13);
FIELD_AT(CThostFtdcExecOrderFieldEx, UserID, 76, 16);
FIELD_AT(CThostFtdcExecOrderFieldEx, Volume, 92, 4);
FIELD_AT(CThostFtdcExecOrderFieldEx, RequestID, 96, 4);
FIELD_AT(CThostFtdcExecOrderFieldEx, BusinessUnit, 100, 21);
FIELD_AT(CThostFtdcExecOrderFieldEx, OffsetFlag, 121, 1);
FIELD_AT(CThostFtdcExecOrderFieldEx, HedgeFlag, 122, 1);
FIELD_AT(CThostFtdcExecOrderFieldEx, ActionType, 123, 1);
FIELD_AT(CThostFtdcExecOrderFieldEx, PosiDirection, 124, 1);
FIELD_AT(CThostFtdcExecOrderFieldEx, ReservePositionFlag, 125, 1);
FIELD_AT(CThostFtdcExecOrderFieldEx, CloseFlag, 126, 1);
// ExecOrderLocalID through TraderID run contiguously from 127 to 228. InstallID starts at 232,
// leaving 229..231.
FIELD_AT(CThostFtdcExecOrderFieldEx, ExecOrderLocalID, 127, 19);
FIELD_AT(CThostFtdcExecOrderFieldEx, ExchangeID, 146, 9);
FIELD_AT(CThostFtdcExecOrderFieldEx, ParticipantID, 155, 11);
FIELD_AT(CThostFtdcExecOrderFieldEx, ClientID, 166, 11);
FIELD_AT(CThostFtdcExecOrderFieldEx, ExchangeInstID, 177, 31);
FIELD_AT(CThostFtdcExecOrderFieldEx, TraderID, 208, 21);
FIELD_AT(CThostFtdcExecOrderFieldEx, InstallID, 232, 4);
// OrderSubmitStatus is byte 236, and NotifySequence starts at 240, leaving 237..239. TradingDay
// covers 244..252, and SettlementID starts at 256, leaving 253..255.
FIELD_AT(CThostFtdcExecOrderFieldEx, OrderSubmitStatus, 236, 1);
FIELD_AT(CThostFtdcExecOrderFieldEx, NotifySequence, 240, 4);
FIELD_AT(CThostFtdcExecOrderFieldEx, TradingDay, 244, 9);
FIELD_AT(CThostFtdcExecOrderFieldEx, SettlementID, 256, 4);
// From ExecOrderSysID at 260 to SessionID at 328, the fields are contiguous: 260+21=281, +9=290,
// +9=299, +9=308, +1=309, +11=320.
FIELD_AT(CThostFtdcExecOrderFieldEx, ExecOrderSysID, 260, 21);
FIELD_AT(CThostFtdcExecOrderFieldEx, InsertDate, 281, 9);
FIELD_AT(CThostFtdcExecOrderFieldEx, InsertTime, 290, 9);
FIELD_AT(CThostFtdcExecOrderFieldEx, CancelTime, 299, 9);
FIELD_AT(CThostFtdcExecOrderFieldEx, ExecResult, 308, 1);
FIELD_AT(CThostFtdcExecOrderFieldEx, ClearingPartID, 309, 11);
FIELD_AT(CThostFtdcExecOrderFieldEx, SequenceNo, 320, 4);
FIELD_AT(CThostFtdcExecOrderFieldEx, FrontID, 324, 4);
FIELD_AT(CThostFtdcExecOrderFieldEx, SessionID, 328, 4);
FIELD_AT(CThostFtdcExecOrderFieldEx, UserProductInfo, 332, 11);
// StatusMsg spans 343..599 and ActiveUserID 600..615. BrokerExecOrderSeq takes 616..619, and
// Reserved620 fills out to 632.
FIELD_AT(CThostFtdcExecOrderFieldEx, StatusMsg, 343, 257);
FIELD_AT(CThostFtdcExecOrderFieldEx, ActiveUserID, 600, 16);
FIELD_AT(CThostFtdcExecOrderFieldEx, BrokerExecOrderSeq, 616, 4);
FIELD_AT(CThostFtdcExecOrderFieldEx, Reserved620, 620, 12);

// CThostFtdcExecOrderActionFieldEx
static_assert(sizeof(CThostFtdcExecOrderActionFieldEx) == 536);
// The first 91 bytes, through ActionFlag at 90, match CThostFtdcInputExecOrderActionFieldEx.
FIELD_AT(CThostFtdcExecOrderActionFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, ExecOrderActionRef, 28, 4);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, ExecOrderRef, 32, 13);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, RequestID, 48, 4);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, FrontID, 52, 4);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, SessionID, 56, 4);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, ExchangeID, 60, 9);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, ExecOrderSysID, 69, 21);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, ActionFlag, 90, 1);
// ActionDate and ActionTime cover 91..108 and TraderID 109..129. InstallID starts at 132, leaving
// 130..131.
FIELD_AT(CThostFtdcExecOrderActionFieldEx, ActionDate, 91, 9);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, ActionTime, 100, 9);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, TraderID, 109, 21);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, InstallID, 132, 4);
// ExecOrderLocalID and ActionLocalID cover 136..173, and ParticipantID, ClientID and BusinessUnit
// 174..216. OrderActionStatus is byte 217, and UserID covers 218..233.
FIELD_AT(CThostFtdcExecOrderActionFieldEx, ExecOrderLocalID, 136, 19);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, ActionLocalID, 155, 19);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, ParticipantID, 174, 11);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, ClientID, 185, 11);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, BusinessUnit, 196, 21);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, OrderActionStatus, 217, 1);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, UserID, 218, 16);
// StatusMsg spans 234..490 and InstrumentID 491..525. Reserved526 fills out to 536.
FIELD_AT(CThostFtdcExecOrderActionFieldEx, StatusMsg, 234, 257);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, InstrumentID, 491, 35);
FIELD_AT(CThostFtdcExecOrderActionFieldEx, Reserved526, 526, 10);

// CThostFtdcInputForQuoteFieldEx
static_assert(sizeof(CThostFtdcInputForQuoteFieldEx) == 101);
// A size of 101 is odd, and sizeof must be a multiple of alignof, so this record aligns to 1.
FIELD_AT(CThostFtdcInputForQuoteFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcInputForQuoteFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcInputForQuoteFieldEx, InstrumentID, 28, 35);
FIELD_AT(CThostFtdcInputForQuoteFieldEx, ForQuoteRef, 63, 13);
FIELD_AT(CThostFtdcInputForQuoteFieldEx, UserID, 76, 16);
// Reserved92 fills 92..100, which ends the record.
FIELD_AT(CThostFtdcInputForQuoteFieldEx, Reserved92, 92, 9);

// CThostFtdcQryForQuoteFieldEx
FIELD_AT(CThostFtdcQryForQuoteFieldEx, BrokerID, 0, 11);
// InsertTimeStart covers 72..80 and InsertTimeEnd 81..89. The total size is not asserted.
FIELD_AT(CThostFtdcQryForQuoteFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcQryForQuoteFieldEx, InstrumentID, 28, 35);
FIELD_AT(CThostFtdcQryForQuoteFieldEx, ExchangeID, 63, 9);
FIELD_AT(CThostFtdcQryForQuoteFieldEx, InsertTimeStart, 72, 9);
FIELD_AT(CThostFtdcQryForQuoteFieldEx, InsertTimeEnd, 81, 9);

// CThostFtdcForQuoteFieldEx
static_assert(sizeof(CThostFtdcForQuoteFieldEx) == 508);
// The first 92 bytes (BrokerID through UserID) match CThostFtdcInputForQuoteFieldEx.
// ForQuoteLocalID starts at 92, where that record has Reserved92.
FIELD_AT(CThostFtdcForQuoteFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcForQuoteFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcForQuoteFieldEx, InstrumentID, 28, 35);
FIELD_AT(CThostFtdcForQuoteFieldEx, ForQuoteRef, 63, 13);
FIELD_AT(CThostFtdcForQuoteFieldEx, UserID, 76, 16);
FIELD_AT(CThostFtdcForQuoteFieldEx, ForQuoteLocalID, 92, 19);
// ExchangeID through TraderID run contiguously from 111 to 193. InstallID starts at 196, leaving
// 194..195.
FIELD_AT(CThostFtdcForQuoteFieldEx, ExchangeID, 111, 9);
FIELD_AT(CThostFtdcForQuoteFieldEx, ParticipantID, 120, 11);
FIELD_AT(CThostFtdcForQuoteFieldEx, ClientID, 131, 11);
FIELD_AT(CThostFtdcForQuoteFieldEx, ExchangeInstID, 142, 31);
FIELD_AT(CThostFtdcForQuoteFieldEx, TraderID, 173, 21);
FIELD_AT(CThostFtdcForQuoteFieldEx, InstallID, 196, 4);
FIELD_AT(CThostFtdcForQuoteFieldEx, InsertDate, 200, 9);
FIELD_AT(CThostFtdcForQuoteFieldEx, InsertTime, 209, 9);
// ForQuoteStatus is byte 218, and FrontID starts at 220, leaving 219. StatusMsg spans 228..484 and
// ActiveUserID 485..500. BrokerForQutoSeq starts at 504, leaving 501..503, and ends at 508.
FIELD_AT(CThostFtdcForQuoteFieldEx, ForQuoteStatus, 218, 1);
FIELD_AT(CThostFtdcForQuoteFieldEx, FrontID, 220, 4);
FIELD_AT(CThostFtdcForQuoteFieldEx, SessionID, 224, 4);
FIELD_AT(CThostFtdcForQuoteFieldEx, StatusMsg, 228, 257);
FIELD_AT(CThostFtdcForQuoteFieldEx, ActiveUserID, 485, 16);
FIELD_AT(CThostFtdcForQuoteFieldEx, BrokerForQutoSeq, 504, 4);

// CThostFtdcForQuoteRspFieldEx
static_assert(sizeof(CThostFtdcForQuoteRspFieldEx) == 83);
// The fields are contiguous (9, 44, 65, 74, 83), and the odd size of 83 means this record aligns
// to 1.
FIELD_AT(CThostFtdcForQuoteRspFieldEx, TradingDay, 0, 9);
FIELD_AT(CThostFtdcForQuoteRspFieldEx, InstrumentID, 9, 35);
FIELD_AT(CThostFtdcForQuoteRspFieldEx, ForQuoteSysID, 44, 21);
FIELD_AT(CThostFtdcForQuoteRspFieldEx, ForQuoteTime, 65, 9);
FIELD_AT(CThostFtdcForQuoteRspFieldEx, ActionDay, 74, 9);

// CThostFtdcParkedOrderFieldEx
static_assert(sizeof(CThostFtdcParkedOrderFieldEx) == 480);
// InstrumentID sits at 28..62 here, where the order-input record has Password. OrderRef covers
// 63..75 and UserID 76..91.
FIELD_AT(CThostFtdcParkedOrderFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcParkedOrderFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcParkedOrderFieldEx, InstrumentID, 28, 35);
FIELD_AT(CThostFtdcParkedOrderFieldEx, OrderRef, 63, 13);
FIELD_AT(CThostFtdcParkedOrderFieldEx, UserID, 76, 16);
// CombHedgeFlag ends at 104, already a multiple of 8, so LimitPrice follows with no gap. The
// order-input record instead leaves 125..127 before its LimitPrice.
FIELD_AT(CThostFtdcParkedOrderFieldEx, OrderPriceType, 92, 1);
FIELD_AT(CThostFtdcParkedOrderFieldEx, Direction, 93, 1);
FIELD_AT(CThostFtdcParkedOrderFieldEx, CombOffsetFlag, 94, 5);
FIELD_AT(CThostFtdcParkedOrderFieldEx, CombHedgeFlag, 99, 5);
FIELD_AT(CThostFtdcParkedOrderFieldEx, LimitPrice, 104, 8);
FIELD_AT(CThostFtdcParkedOrderFieldEx, VolumeTotalOriginal, 112, 4);
// GTDDate covers 117..125 and VolumeCondition byte 126, and MinVolume starts at 128, leaving 127.
FIELD_AT(CThostFtdcParkedOrderFieldEx, TimeCondition, 116, 1);
FIELD_AT(CThostFtdcParkedOrderFieldEx, GTDDate, 117, 9);
FIELD_AT(CThostFtdcParkedOrderFieldEx, VolumeCondition, 126, 1);
FIELD_AT(CThostFtdcParkedOrderFieldEx, MinVolume, 128, 4);
// ContingentCondition is byte 132, and StopPrice starts at 136, leaving 133..135. ForceCloseReason
// is byte 144, and IsAutoSuspend starts at 148, leaving 145..147.
FIELD_AT(CThostFtdcParkedOrderFieldEx, ContingentCondition, 132, 1);
FIELD_AT(CThostFtdcParkedOrderFieldEx, StopPrice, 136, 8);
FIELD_AT(CThostFtdcParkedOrderFieldEx, ForceCloseReason, 144, 1);
FIELD_AT(CThostFtdcParkedOrderFieldEx, IsAutoSuspend, 148, 4);
// BusinessUnit spans 152..172, and RequestID starts at 176, leaving 173..175.
FIELD_AT(CThostFtdcParkedOrderFieldEx, BusinessUnit, 152, 21);
FIELD_AT(CThostFtdcParkedOrderFieldEx, RequestID, 176, 4);
FIELD_AT(CThostFtdcParkedOrderFieldEx, UserForceClose, 180, 4);
// ExchangeID, ParkedOrderID, UserType and Status run contiguously over 184..207, placing ErrorID
// on 208.
FIELD_AT(CThostFtdcParkedOrderFieldEx, ExchangeID, 184, 9);
FIELD_AT(CThostFtdcParkedOrderFieldEx, ParkedOrderID, 193, 13);
FIELD_AT(CThostFtdcParkedOrderFieldEx, UserType, 206, 1);
FIELD_AT(CThostFtdcParkedOrderFieldEx, Status, 207, 1);
FIELD_AT(CThostFtdcParkedOrderFieldEx, ErrorID, 208, 4);
// ErrorMsg spans 212..468, and IsSwapOrder starts at 472, leaving 469..471. sizeof is 480, so
// 476..479 are unasserted.
FIELD_AT(CThostFtdcParkedOrderFieldEx, ErrorMsg, 212, 257);
FIELD_AT(CThostFtdcParkedOrderFieldEx, IsSwapOrder, 472, 4);

// CThostFtdcParkedOrderActionFieldEx
static_assert(sizeof(CThostFtdcParkedOrderActionFieldEx) == 440);
// OrderActionRef through ActionFlag (28..90) take the same offsets as the matching slots in the
// exec-order action records.
FIELD_AT(CThostFtdcParkedOrderActionFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcParkedOrderActionFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcParkedOrderActionFieldEx, OrderActionRef, 28, 4);
FIELD_AT(CThostFtdcParkedOrderActionFieldEx, OrderRef, 32, 13);
FIELD_AT(CThostFtdcParkedOrderActionFieldEx, RequestID, 48, 4);
FIELD_AT(CThostFtdcParkedOrderActionFieldEx, FrontID, 52, 4);
FIELD_AT(CThostFtdcParkedOrderActionFieldEx, SessionID, 56, 4);
FIELD_AT(CThostFtdcParkedOrderActionFieldEx, ExchangeID, 60, 9);
FIELD_AT(CThostFtdcParkedOrderActionFieldEx, OrderSysID, 69, 21);
FIELD_AT(CThostFtdcParkedOrderActionFieldEx, ActionFlag, 90, 1);
// LimitPrice starts at 96, leaving 91..95 after ActionFlag. VolumeChange, UserID, InstrumentID and
// ParkedOrderActionID then run contiguously to 172.
FIELD_AT(CThostFtdcParkedOrderActionFieldEx, LimitPrice, 96, 8);
FIELD_AT(CThostFtdcParkedOrderActionFieldEx, VolumeChange, 104, 4);
FIELD_AT(CThostFtdcParkedOrderActionFieldEx, UserID, 108, 16);
FIELD_AT(CThostFtdcParkedOrderActionFieldEx, InstrumentID, 124, 35);
FIELD_AT(CThostFtdcParkedOrderActionFieldEx, ParkedOrderActionID, 159, 13);
// UserType and Status take 172..173, and ErrorID starts at 176, leaving 174..175. ErrorMsg spans
// 180..436, leaving 437..439 before the sizeof of 440.
FIELD_AT(CThostFtdcParkedOrderActionFieldEx, UserType, 172, 1);
FIELD_AT(CThostFtdcParkedOrderActionFieldEx, Status, 173, 1);
FIELD_AT(CThostFtdcParkedOrderActionFieldEx, ErrorID, 176, 4);
FIELD_AT(CThostFtdcParkedOrderActionFieldEx, ErrorMsg, 180, 257);

// CThostFtdcRemoveParkedOrderFieldEx
static_assert(sizeof(CThostFtdcRemoveParkedOrderFieldEx) == 41);
// 11+17=28 and 28+13=41 = sizeof, so every byte is asserted, and the odd size means this record
// aligns to 1.
FIELD_AT(CThostFtdcRemoveParkedOrderFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcRemoveParkedOrderFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcRemoveParkedOrderFieldEx, ParkedOrderID, 28, 13);

// CThostFtdcRemoveParkedOrderActionFieldEx
static_assert(sizeof(CThostFtdcRemoveParkedOrderActionFieldEx) == 41);
// Identical offsets and widths to the remove-parked-order record, with ParkedOrderActionID in
// ParkedOrderID's place.
FIELD_AT(CThostFtdcRemoveParkedOrderActionFieldEx, BrokerID, 0, 11);
FIELD_AT(CThostFtdcRemoveParkedOrderActionFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcRemoveParkedOrderActionFieldEx, ParkedOrderActionID, 28, 13);

// CThostFtdcQryParkedOrderFieldEx
FIELD_AT(CThostFtdcQryParkedOrderFieldEx, BrokerID, 0, 11);
// Only BrokerID, InvestorID, InstrumentID and ExchangeID (0/11/28/63) are checked, so bytes past
// 72 are free.
FIELD_AT(CThostFtdcQryParkedOrderFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcQryParkedOrderFieldEx, InstrumentID, 28, 35);
FIELD_AT(CThostFtdcQryParkedOrderFieldEx, ExchangeID, 63, 9);

// CThostFtdcQryParkedOrderActionFieldEx
FIELD_AT(CThostFtdcQryParkedOrderActionFieldEx, BrokerID, 0, 11);
// The same four offsets as the parked-order query. The total size is unchecked here too.
FIELD_AT(CThostFtdcQryParkedOrderActionFieldEx, InvestorID, 11, 17);
FIELD_AT(CThostFtdcQryParkedOrderActionFieldEx, InstrumentID, 28, 35);
FIELD_AT(CThostFtdcQryParkedOrderActionFieldEx, ExchangeID, 63, 9);

}  // namespace
