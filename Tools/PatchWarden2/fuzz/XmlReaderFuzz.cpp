// Arbitrary bytes through the XML reader (UTF-8 with its mark, else code page 950) and the
// port-list splitter. Nothing may crash; elements found by tag bear that tag, an attribute reads
// as the reader holds it, and a split never makes text out of nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "FuzzFolder.h"  // Check
#include "PatchWarden/XMLParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using patchwarden_fuzz::Check;
  FuzzedDataProvider input(data, size);
  const std::string separator = input.ConsumeRandomLengthString(3);
  const std::string tag = input.ConsumeRandomLengthString(12);
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  patchwarden::CXMLParser parser;
  parser.LoadBytes(bytes);
  for (const pugi::xml_node node : parser.GetElementsByTag(tag.c_str())) {
    Check(patchwarden::GetNodeName(node) == tag);
    if (const pugi::xml_attribute first = node.first_attribute()) {
      Check(patchwarden::GetXmlAttribute(node, first.name()) == first.value());
    }
  }
  std::size_t length = 0;
  for (const std::string& piece : patchwarden::SplitString(bytes, separator)) length += piece.size();
  Check(length <= bytes.size());
  return 0;
}
