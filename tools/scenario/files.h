#pragma once
// Reading and writing the files of a case's working folder byte for byte.

#include <optional>
#include <string>
#include <vector>

namespace scenario {

std::optional<std::string> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes); // throws Failure

// Lines with their line ends ("\r\n", "\n" or none for an unended last line).
std::vector<std::string> splitKeepingEnds(const std::string& bytes);
// A line without its line end.
std::string withoutEnd(const std::string& line);

} // namespace scenario
