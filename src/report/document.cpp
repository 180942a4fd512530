/*
 * Builds the printable report as HTML. headerFor gathers the model, options and a checksum of the
 * image, and html writes a styled header table followed by one table per decoded section, taking
 * its page, group and value rows from rows(). Texts from the image and the editors pass through
 * escaped before they enter the markup, while the header keys and the font family name are
 * inserted as they are.
 */
#include "report/document.h"

#include "model/codecs.h"
#include "model/register.h"
#include "report/font.h"
#include "report/text.h"

#include <cstdint>

namespace report {

namespace {

// Replaces &, <, > and double quotes with entities so that editor texts cannot break the markup or
// a double-quoted attribute; every other byte, UTF-8 included, passes unchanged.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320, all-ones start value and final
// complement; the mask 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so
// the polynomial is applied without a branch.
std::uint32_t crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void headerRow(std::string& out, const char* name, const std::string& value)
{
    out += "<tr><td class=\"key\">" + std::string(name) + "</td><td>" + escaped(value) + "</td></tr>\n";
}

} // namespace

std::string checksum(const model::Register& image)
{
    std::string texts;
    // Each register text is followed by a newline so that register boundaries count: "1" then "23"
    // and "12" then "3" give different input.
    for (int reg : model::registerNumbers(image.board, image.fms))
        texts += image.reg(reg) + "\n";
    // The 32-bit value is printed as two four-digit halves, high half first, so each half fits an
    // int and the result always has eight digits with leading zeros kept.
    return model::hexText(static_cast<int>(crc32(texts) >> 16), 4)
           + model::hexText(static_cast<int>(crc32(texts) & 0xFFFF), 4);
}

Header headerFor(const model::Register& image, const std::string& file, const std::string& date)
{
    std::string options;
    if (image.board)
        options = "Koppelfeldplatine";
    // Set options are joined with a comma, e.g. both set gives "Koppelfeldplatine, Option FMS";
    // with none set the header shows "keine".
    if (image.fms)
        options += std::string(options.empty() ? "" : ", ") + "Option FMS";
    return {image.variant().displayName, options.empty() ? "keine" : options, file, date, checksum(image)};
}

std::string html(const Header& header, const std::vector<Section>& sections)
{
    // The font the program carries (report/font.h); a browser showing the HTML falls back to its own.
    std::string out = "<html><head><meta charset=\"utf-8\"><title>Konfigurationsbericht</title><style>\n"
                      "body { font-family: '"
                      + std::string(fontFamily)
                      + "', sans-serif; font-size: 9pt; }\n"
                        "h1 { font-size: 15pt; } h2 { font-size: 11pt; margin-top: 14px; margin-bottom: 4px; }\n"
                        "table { border-collapse: collapse; }\n"
                        "td { padding: 1px 4px; vertical-align: top; border-bottom: 1px solid #d0d0d0; }\n"
                        "td.key { width: 30%; font-weight: bold; }\n"
                        "td.page { font-weight: bold; background-color: #e8e8e8; }\n"
                        "td.group { font-style: italic; }\n"
                        "</style></head><body>\n";
    out += "<h1>Konfigurationsbericht " + escaped(header.model) + "</h1>\n<table class=\"header\" width=\"100%\">\n";
    headerRow(out, "Modell", header.model);
    headerRow(out, "Optionen", header.options);
    headerRow(out, "Datei", header.file.empty() ? "—" : header.file);
    headerRow(out, "Datum", header.date);
    headerRow(out, "Prüfsumme", header.checksum);
    out += "</table>\n";
    for (const Section& section : sections) {
        out += "<h2>" + escaped(section.heading) + "</h2>\n<table width=\"100%\">\n";
        for (const Row& row : rows(section)) {
            // Each nesting level adds 14 px to a 4 px base: level 0 gives 4 px, level 2 gives 32
            // px.
            const std::string indent = "padding-left: " + std::to_string(4 + 14 * row.level) + "px";
            // Page rows span both columns without an indent, group rows span both columns with
            // one, and value rows put the name in the left 62 percent.
            if (row.kind == Row::Page)
                out += "<tr><td colspan=\"2\" class=\"page\">" + escaped(row.name) + "</td></tr>\n";
            else if (row.kind == Row::Group)
                out += "<tr><td colspan=\"2\" class=\"group\" style=\"" + indent + "\">" + escaped(row.name)
                       + "</td></tr>\n";
            else
                out += "<tr><td width=\"62%\" style=\"" + indent + "\">" + escaped(row.name) + "</td><td>"
                       + escaped(row.value) + "</td></tr>\n";
        }
        out += "</table>\n";
    }
    out += "</body></html>\n";
    return out;
}

} // namespace report
