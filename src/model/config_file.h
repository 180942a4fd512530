#pragma once
// The configuration file "*.rkx4a8a": a header line telling whether the
// switching-matrix board and the FMS option are present, then one line
// "R<nnn> <vv>" per register, each ended by CR LF.

#include "model/notice.h"

#include <string>
#include <vector>

namespace model {

class Register;

// The file's bytes for the image, every register text in upper case.
std::string formatConfig(const Register& image);
// Upper-cases the image's texts that a file of it holds, as formatConfig writes
// them (the window shows what it saved).
void upperCaseFileTexts(Register& image);

// Applies a whole file to the image; false, with the image untouched, when the
// header is unknown or the file ends before the lines its header announces.
// The notices: why it was refused, or that the file holds the FMS option.
// Callers reading files the program wrote itself ignore them.
Noticed<bool> applyConfig(Register& image, const std::string& bytes);

// Atomic write: an existing file is replaced only by a complete new one.
// On failure with the notice "Datei konnte nicht gespeichert werden.".
Noticed<bool> writeConfigFile(const Register& image, const std::string& path);

// On failure with the notice "Datei konnte nicht gelesen werden." and the image untouched.
Noticed<bool> readConfigFile(Register& image, const std::string& path);

// The reader takes each register from its line's position, not from the line's
// label: these are the lines it reads whose label names another register.
struct MislabelledLine {
    int line;          // from 1, the header being line 1
    std::string label; // as in the file, e.g. "R01A"
    int reg;           // the register the line is read into
};
std::vector<MislabelledLine> mislabelledLines(const std::string& bytes);

} // namespace model
