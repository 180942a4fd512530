#pragma once
// Scenario files as lines of words: a word with spaces or special characters is
// written in double quotes with the escapes \n, \r, \" and \\.

#include <string>
#include <vector>

namespace scenario {

struct Word {
    std::string text;
    bool quoted = false; // "none" names an entry, none means no entry
};

struct Line {
    int number = 0;
    std::vector<Word> words;
    std::string error; // why the line could not be split into words
};

// The command lines of a file; blank lines and "#" comment lines are left out.
std::vector<Line> parseScript(const std::string& text);

// A word as a script would write it (for reports).
std::string quote(const std::string& text);

} // namespace scenario
