/*
 * Loads XML bytes into a pugixml document and offers small helpers for reading it. LoadBytes takes
 * UTF-8 that carries a byte-order mark as it is, converts anything else from Big5 to UTF-8, keeps
 * the result in m_text and parses it. A failed parse leaves an empty document, so GetRoot and
 * GetElementsByTag then find nothing. The free functions read attributes and names, split text,
 * and turn comma lists into port numbers.
 */
#include "PatchWarden/XMLParser.h"

#include "Win32/CodePage.h"
#include "Win32/NumberText.h"

namespace patchwarden {

void CXMLParser::LoadBytes(const std::string& bytes) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  // Only a leading byte-order mark marks text as UTF-8; UTF-8 text without one goes through the
  // Big5 conversion.
  if (bytes.compare(0, kUtf8Mark.size(), kUtf8Mark) == 0) {
    m_text = bytes.substr(kUtf8Mark.size());
  } else {
    m_text = win32::ConvertCodePageLossy(bytes, win32::kCodePageBig5, CP_UTF8);
  }
  m_document.reset();
  const pugi::xml_parse_result parsed =
      m_document.load_buffer(m_text.data(), m_text.size(), pugi::parse_default, pugi::encoding_utf8);
  // A parse error may leave a partial tree, so the document is emptied again.
  if (!parsed) m_document.reset();
}

pugi::xml_node CXMLParser::GetRoot() const { return m_document.document_element(); }

std::vector<pugi::xml_node> CXMLParser::GetElementsByTag(const char* tag) const {
  std::vector<pugi::xml_node> found;
  struct Collector : pugi::xml_tree_walker {
    const char* tag;
    std::vector<pugi::xml_node>* found;
    // The walk is depth-first in document order, so matches come back in that order; returning
    // true keeps it going.
    bool for_each(pugi::xml_node& node) override {
      if (node.type() == pugi::node_element && std::string_view(node.name()) == tag) found->push_back(node);
      return true;
    }
  } collector;
  collector.tag = tag;
  collector.found = &found;
  pugi::xml_node document = m_document;
  document.traverse(collector);
  return found;
}

std::string GetXmlAttribute(pugi::xml_node node, const char* name) {
  // A non-element node, the null node included, gives empty text, and so does a missing attribute.
  if (node.type() != pugi::node_element) return {};
  return node.attribute(name).value();
}

std::string GetNodeName(pugi::xml_node node) { return node.name(); }

std::vector<std::string> SplitString(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t found = separator.empty() ? std::string::npos : text.find(separator, start);
    if (found == std::string::npos || found == 0) break;
    pieces.push_back(text.substr(start, found - start));
    start = found + separator.size();
  }
  // A trailing separator adds no empty last piece, so "a,b," gives "a" and "b". A doubled one
  // does, so "a,,b" gives "a", "" and "b".
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

std::vector<std::int32_t> PortList(const std::string& text) {
  std::vector<std::int32_t> ports;
  for (const std::string& piece : SplitString(text, ",")) {
    const std::size_t first = piece.find_first_not_of(" \t");
    // Blank pieces are skipped, and a piece whose number reads as 0 is dropped, so " 80, ,8080"
    // gives 80 and 8080.
    if (first == std::string::npos) continue;
    const std::string trimmed = piece.substr(first, piece.find_last_not_of(" \t") - first + 1);
    const std::int32_t port = number_text::LeadingInteger<std::int32_t>(trimmed);
    if (port != 0) ports.push_back(port);
  }
  return ports;
}

}  // namespace patchwarden
