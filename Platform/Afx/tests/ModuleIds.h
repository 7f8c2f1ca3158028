#pragma once
// Resource ids shared by the module tests and their extension module.
constexpr unsigned IDS_PROBE_SHARED = 61001;
constexpr unsigned IDS_PROBE_OWN = 61002;
constexpr unsigned IDD_PROBE_OWN = 61003;
