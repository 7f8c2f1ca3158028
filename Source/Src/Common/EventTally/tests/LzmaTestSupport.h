#pragma once
// liblzma's .lzma ("alone") coder as a second opinion on our raw LZMA layer: it reads and writes
// the 13-byte header (properties, 64-bit size) itself, a different path from ours.
#include <lzma.h>

#include <cstdint>
#include <optional>
#include <string>

namespace eventtally_test {

// Decodes a properties block and raw stream of known plain size through the .lzma decoder.
inline std::optional<std::string> AloneDecode(const std::string& props, const std::string& stream,
                                              std::uint64_t plainSize) {
  std::string file = props;
  for (int i = 0; i < 8; ++i) file.push_back(static_cast<char>(plainSize >> (8 * i)));
  file += stream;
  lzma_stream strm = LZMA_STREAM_INIT;
  if (lzma_alone_decoder(&strm, UINT64_MAX) != LZMA_OK) return std::nullopt;
  std::string out(plainSize + 1, '\0');
  strm.next_in = reinterpret_cast<const uint8_t*>(file.data());
  strm.avail_in = file.size();
  strm.next_out = reinterpret_cast<uint8_t*>(out.data());
  strm.avail_out = out.size();
  const lzma_ret ret = lzma_code(&strm, LZMA_FINISH);
  out.resize(strm.total_out);
  lzma_end(&strm);
  if (ret != LZMA_STREAM_END) return std::nullopt;
  return out;
}

// Encodes through the .lzma encoder (which always writes the end marker) and returns the
// properties block followed by the raw stream, the 8-byte size removed.
inline std::string AloneEncode(const std::string& plain, std::uint32_t lc, std::uint32_t lp,
                               std::uint32_t pb) {
  lzma_options_lzma options{};
  lzma_lzma_preset(&options, 6);
  options.lc = lc;
  options.lp = lp;
  options.pb = pb;
  lzma_stream strm = LZMA_STREAM_INIT;
  if (lzma_alone_encoder(&strm, &options) != LZMA_OK) return {};
  std::string out(plain.size() + plain.size() / 2 + 1024, '\0');
  strm.next_in = reinterpret_cast<const uint8_t*>(plain.data());
  strm.avail_in = plain.size();
  strm.next_out = reinterpret_cast<uint8_t*>(out.data());
  strm.avail_out = out.size();
  const lzma_ret ret = lzma_code(&strm, LZMA_FINISH);
  out.resize(strm.total_out);
  lzma_end(&strm);
  if (ret != LZMA_STREAM_END || out.size() < 13) return {};
  return out.substr(0, 5) + out.substr(13);
}

}  // namespace eventtally_test
