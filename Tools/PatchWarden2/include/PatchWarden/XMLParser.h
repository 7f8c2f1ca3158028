#pragma once
// The XML reader of the configuration and the control scripts. A file that begins with the
// UTF-8 mark is UTF-8; any other file is in code page 950, the page the updater writes.
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace patchwarden {

class CXMLBase {
 public:
  virtual ~CXMLBase() = default;

 protected:
  pugi::xml_document m_document;
};

class CXMLParser : public CXMLBase {
 public:
  // Loads a file's bytes, read by the caller through the one opener of its files
  // (PatchWarden/InstallationFiles.h). Text that is not well-formed XML gives no root element.
  void LoadBytes(const std::string& bytes);
  // The root element, or an empty node.
  pugi::xml_node GetRoot() const;
  // Every element of the document with this tag name, in document order.
  std::vector<pugi::xml_node> GetElementsByTag(const char* tag) const;
  // The decoded (UTF-8) text of the last file loaded.
  const std::string& GetText() const { return m_text; }

 private:
  std::string m_text;
};

// The attribute's text when `node` is an element that has it; otherwise empty text.
std::string GetXmlAttribute(pugi::xml_node node, const char* name);
std::string GetNodeName(pugi::xml_node node);
// Splits at each `separator` found after the first character; the rest after the last one is a
// piece when not empty. A text that begins with the separator stays one piece.
std::vector<std::string> SplitString(const std::string& text, const std::string& separator);
// The ports of a comma-separated list ("21 , 2121"): blanks around a piece are allowed; a piece
// that reads as no number (0) is left out.
std::vector<std::int32_t> PortList(const std::string& text);

}  // namespace patchwarden
