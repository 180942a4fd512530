#pragma once
// Writes the report: as an A4 PDF with page numbers in the report's own font
// (Qt's rich text and PDF writer; needs a QGuiApplication), or as the HTML
// itself. Either file is written in full or not at all. False when it could
// not be written.

#include <string>

namespace report {

bool writePdf(const std::string& html, const std::string& path);
bool writeHtml(const std::string& html, const std::string& path);

} // namespace report
