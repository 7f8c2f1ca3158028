#pragma once
// EventTally: collects behaviour events as tag=value records and turns them into compressed
// reports that are sent in packets; the parser reads such reports back into records.
// Both classes run on their callers' threads and lock their own state.
#include <cstddef>
#include <list>
#include <memory>
#include <string>

// One field of an event.
struct _BA_FIELD {
  unsigned int nTag = 0;
  std::string strValue;
};

struct _BA_VERSION {
  int nMajor;
  int nMinor;
  int nRelease;
  int nBuild;
  int nDate;  // yyyymmdd
};
static_assert(sizeof(_BA_VERSION) == 20);
static_assert(offsetof(_BA_VERSION, nMajor) == 0);
static_assert(offsetof(_BA_VERSION, nMinor) == 4);
static_assert(offsetof(_BA_VERSION, nRelease) == 8);
static_assert(offsetof(_BA_VERSION, nBuild) == 12);
static_assert(offsetof(_BA_VERSION, nDate) == 16);

class CNoCopyable {
 public:
  CNoCopyable(const CNoCopyable&) = delete;
  CNoCopyable& operator=(const CNoCopyable&) = delete;

 protected:
  CNoCopyable() {}
  ~CNoCopyable() {}
};

class BACollectorImpl;
class BAParserImpl;

class IBACollector : public CNoCopyable {
 public:
  IBACollector();
  ~IBACollector();

  void SetSwitch(bool on);
  // Makes a record of `fields` (time stamp first) and keeps it for the next report. With the
  // switch off nothing is kept and the result is true. Fields with the reserved tags 5 to 10 or
  // 60, with an empty value, or with a value holding the bytes 0x00 or 0x01 are left out.
  bool AddRecord(const std::list<_BA_FIELD>& fields);
  // Takes every pending record into a new report cut into packets of `packetSize` bytes (the
  // 9-byte header included). Null for a packet size of 9 or less (nothing is taken) or when
  // nothing is pending; when the build fails the records stay pending for the next report.
  // The caller owns the report until ReleasseReport.
  void* MakeReport(unsigned int packetSize);
  // Writes the report's next packet into `buffer`: the bytes written, 0 once the whole report
  // has been handed out, -1 without implementation, -2 for a null report, -3 for a missing
  // buffer or one of 9 bytes or less or smaller than the report's packet size.
  int ReadPacket(const void* report, unsigned int bufferSize, unsigned char* buffer);
  void ReleasseReport(const void* report);
  // The bytes of all packets of the report together.
  int GetReportSize(const void* report);
  unsigned int UnreportCount();
  static void GetVersion(_BA_VERSION& version);

 private:
  std::unique_ptr<BACollectorImpl> impl_;
};

class IBAParser : public CNoCopyable {
 public:
  IBAParser();
  ~IBAParser();

  // Reads one whole report (the pieces of its packets joined, headers removed) and keeps its
  // records. False when the report is refused or one of its records is bad; the records before
  // a bad one stay available.
  bool AddData(const unsigned char* data, unsigned int size);
  // Takes the oldest record: its fields, the time stamp (tag 60) first. False when none waits;
  // the list is then left as it was.
  bool ReadRecord(std::list<_BA_FIELD>& fields);
  // Takes the oldest record as its text followed by one zero byte, which counts in the length.
  bool ReadRecord(std::string& text);
  int GetRecordCount();
  static void GetVersion(_BA_VERSION& version);

 private:
  std::unique_ptr<BAParserImpl> impl_;
};
