/*
 * Each dialog's template id goes to its CDialog constructor. The control ids appear both in that
 * dialog's template registration and in its DDX calls and message map, so a change here must keep
 * them matching.
 */
#pragma once
// Template and control ids of the option service dialogs.
#include "Win32/Types.h"

namespace option_ids {

// The exercise dialog.
inline constexpr UINT kExerciseTemplate = 19630;
// Ids need to be unique only within one template. 2079 serves both here and as kGiveUpQuery, and
// 2105 both as kVolumeEdit and kCoverVolume.
inline constexpr UINT kPositionList = 2123;
inline constexpr UINT kExecOrderList = 2122;
inline constexpr UINT kRefreshExecButton = 2079;
inline constexpr UINT kSellerNote = 2124;  // "期权卖方持仓不行权", created hidden
inline constexpr UINT kSeparator = 2125;

// The quantity dialog.
inline constexpr UINT kVolumeTemplate = 2033;
inline constexpr UINT kVolumeCaption = 2158;
inline constexpr UINT kVolumeEdit = 2105;
inline constexpr UINT kVolumeSpin = 2156;
inline constexpr UINT kVolumeLimit = 2157;

// The give-up dialog.
inline constexpr UINT kGiveUpTemplate = 19627;
inline constexpr UINT kGiveUpQuery = 2079;
inline constexpr UINT kGiveUpAll = 2080;
inline constexpr UINT kGiveUpChecked = 2081;
inline constexpr UINT kGiveUpList = 2082;

// The covered-stock dialog.
inline constexpr UINT kCoverTemplate = 2023;
inline constexpr UINT kCoverCode = 2146;
inline constexpr UINT kCoverCodeLabel = 2137;
inline constexpr UINT kCoverVolume = 2105;
inline constexpr UINT kCoverVolumeLabel = 2138;
inline constexpr UINT kCoverLock = 2098;
inline constexpr UINT kCoverUnlock = 2099;
inline constexpr UINT kCoverQueryStock = 2101;
inline constexpr UINT kCoverQueryLocks = 2100;
inline constexpr UINT kCoverStockList = 2140;
inline constexpr UINT kCoverLockList = 2141;
inline constexpr UINT kCoverMaxLockLabel = 2142;
inline constexpr UINT kCoverMaxLockEdit = 2143;
inline constexpr UINT kCoverMaxLockQuery = 2102;
inline constexpr UINT kCoverMaxUnlockLabel = 2144;
inline constexpr UINT kCoverMaxUnlockEdit = 2145;
inline constexpr UINT kCoverMaxUnlockQuery = 2103;
// Created without WS_VISIBLE, so this edit never appears on the dialog.
inline constexpr UINT kCoverHiddenEdit = 2139;

}  // namespace option_ids
