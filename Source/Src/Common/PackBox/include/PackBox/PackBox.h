#pragma once
// PackBox: packs a file or a folder tree into one archive ("KWTZIP") and unpacks it, and
// compresses single files with the LZHUF coder.
#include <cstddef>

// The parameter block of DLLPackfile and DLLUnpackfile, passed by value.
struct PackParam {
  char source[260];  // packing: the file or folder to pack; unpacking: the archive
  char second[260];  // packing: the archive to write; unpacking: the target folder ("." when empty)
  char prefix[260];  // packing: put before every relative name
  int notify;        // progress records carry their kind
  int recurse;       // descend into subfolders
  int relative;      // store names relative to the source folder, behind the prefix
  int solid;         // pack every file into one container, compressed as one entry
};
static_assert(sizeof(PackParam) == 796);
static_assert(offsetof(PackParam, source) == 0);
static_assert(offsetof(PackParam, second) == 260);
static_assert(offsetof(PackParam, prefix) == 520);
static_assert(offsetof(PackParam, notify) == 780);
static_assert(offsetof(PackParam, recurse) == 784);
static_assert(offsetof(PackParam, relative) == 788);
static_assert(offsetof(PackParam, solid) == 792);

// Progress of a job, handed by value to the job's progress function; -1 from it cancels.
struct PackProgress {
  int kind;  // 1 file packed, 2 entry unpacked, 3 solid item split off, 0 otherwise
  int percent;
  char current[260];
  char target[260];
};
static_assert(sizeof(PackProgress) == 528);
static_assert(offsetof(PackProgress, kind) == 0);
static_assert(offsetof(PackProgress, percent) == 4);
static_assert(offsetof(PackProgress, current) == 8);
static_assert(offsetof(PackProgress, target) == 268);

// Results of DLLPackfile and DLLUnpackfile.
enum PackResult : int {
  PACK_DONE = 0,
  PACK_BAD_ARCHIVE = 1,       // length, check byte, magic or version wrong
  PACK_BAD_ENTRY = 3,         // an entry name or an entry's data that cannot be decoded
  PACK_OPEN_FAILED = 5,       // archive, temporary or source file cannot be opened or created
  PACK_BAD_PARAM = 6,         // bad parameters, or the solid container cannot be created
  PACK_WRITE_FAILED = 7,      // an entry's data cannot be written
  PACK_COMPRESS_FAILED = 9,   // a file cannot be compressed (also: 4 GiB or more)
  PACK_CANCELLED = -1,
};

// Results of S_Zip and S_UnZip.
enum LzhufResult : int {
  LZHUF_DONE = 0,
  LZHUF_SOURCE_FAILED = 1,   // no source path, or the source cannot be opened or read
  LZHUF_TARGET_FAILED = 2,   // no target path, or the target cannot be created
  LZHUF_WRITE_FAILED = 3,    // the output cannot be written (also: a source of 4 GiB or more)
  LZHUF_DAMAGED_STREAM = 4,  // the stream ends before the length it states
};

// Called about every 4098 coded symbols; its result is ignored.
typedef int (*LzhufProgressFunc)();

extern "C" {
int DLLPackfile(PackParam param);
int DLLUnpackfile(PackParam param);
int S_Zip(const char* source, const char* target, LzhufProgressFunc progress);
int S_UnZip(const char* source, const char* target, LzhufProgressFunc progress);
// The folder for temporary files; empty (the default) means the current directory.
void packbox_SetTempDir(const char* folder);
}
