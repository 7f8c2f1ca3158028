/*
 * Emulates global memory handles with a process-wide table, guarded by one mutex, that maps
 * integer keys to zero-filled heap vectors. GlobalAlloc issues the keys, GlobalLock returns the
 * vector's bytes directly, GlobalSize reports the length and GlobalFree erases the entry. A handle
 * is only a key into the table, never an address.
 */
#include "Win32/GlobalMemory.h"

#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "Win32/Window.h"

namespace {

struct Blocks {
  std::mutex mutex;
  std::map<std::uintptr_t, std::unique_ptr<std::vector<char>>> blocks;
  std::uintptr_t next = 0x1000;
};
Blocks& Table() {
  // The table is allocated and never destroyed, so it stays usable for calls made during static
  // destruction.
  static auto* table = new Blocks;
  return *table;
}

std::vector<char>* Find(Blocks& table, HGLOBAL handle) {
  const auto it = table.blocks.find(reinterpret_cast<std::uintptr_t>(handle));
  return it == table.blocks.end() ? nullptr : it->second.get();
}

}  // namespace

// The flags are ignored. A size the vector cannot hold returns null instead of throwing.
HGLOBAL GlobalAlloc(UINT, std::size_t dwBytes) {
  std::unique_ptr<std::vector<char>> block;
  try {
    block = std::make_unique<std::vector<char>>(dwBytes, '\0');
  } catch (const std::bad_alloc&) {
    return nullptr;
  } catch (const std::length_error&) {
    return nullptr;
  }
  Blocks& table = Table();
  std::lock_guard lock(table.mutex);
  const std::uintptr_t handle = table.next;
  // Keys go 0x1000, 0x1008 and so on and are never reused, so a freed handle stays unknown
  // afterwards.
  table.next += 8;
  table.blocks.emplace(handle, std::move(block));
  return reinterpret_cast<HGLOBAL>(handle);
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
  Blocks& table = Table();
  std::lock_guard lock(table.mutex);
  // Returns null when the handle was found and erased, and returns the handle itself when it was
  // unknown.
  return table.blocks.erase(reinterpret_cast<std::uintptr_t>(hMem)) ? nullptr : hMem;
}

LPVOID GlobalLock(HGLOBAL hMem) {
  Blocks& table = Table();
  std::lock_guard lock(table.mutex);
  std::vector<char>* block = Find(table, hMem);
  if (!block) return nullptr;
  static char empty = '\0';  // a block of no bytes still locks to a valid address
  // The address comes straight from the vector; nothing here counts locks or pins the block.
  return block->empty() ? &empty : block->data();
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  (void)hMem;
  return FALSE;  // no lock count is kept: the block is unlocked
}

std::size_t GlobalSize(HGLOBAL hMem) {
  Blocks& table = Table();
  std::lock_guard lock(table.mutex);
  std::vector<char>* block = Find(table, hMem);
  // An unknown handle reports zero bytes.
  return block ? block->size() : 0;
}

// Clipboard formats draw their numbers from the same registry as window messages.
UINT RegisterClipboardFormatA(LPCSTR lpszFormat) { return RegisterWindowMessageA(lpszFormat); }
