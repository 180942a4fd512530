#pragma once
// The printable configuration report: a header (model, options, file, date and
// a short checksum of the image) and one table per feature, as HTML that Qt's
// rich text renders for the PDF and the print preview.

#include "report/decoded.h"

#include <string>
#include <vector>

namespace report {

struct Header {
    std::string model;    // "Zarvo BOS 8a"
    std::string options;  // "Koppelfeldplatine, Option FMS" or "keine"
    std::string file;     // the configuration file, "" when none
    std::string date;     // "12.12.2026"
    std::string checksum; // eight hexadecimal digits
};

Header headerFor(const model::Register& image, const std::string& file, const std::string& date);

// CRC-32 over the texts of the registers the image's blocks hold: two reports
// with the same checksum describe the same settings.
std::string checksum(const model::Register& image);

std::string html(const Header& header, const std::vector<Section>& sections);

} // namespace report
