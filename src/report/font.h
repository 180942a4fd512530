#pragma once
// The report's font: DejaVu Sans, built into the program with its licence text
// (":/zarvo/fonts/LICENSE-DejaVu.txt"). The report's HTML names it, and the PDF
// and the print preview draw with it, so that a report looks the same and embeds
// the same font on Linux and on Windows, whatever fonts the system has.

namespace report {

extern const char* const fontFamily; // "DejaVu Sans"

// Makes the font known to Qt's font database of the running QGuiApplication
// (once per application object). False when there is none or the font could
// not be loaded.
bool loadFont();

} // namespace report
