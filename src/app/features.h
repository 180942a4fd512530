#pragma once
// The feature tree: every entry of the main window's tree, in order, with the
// editor class it opens and the option it needs.

#include <string>
#include <vector>

namespace app {

enum class Requires { Nothing, Board, Fms };

struct Feature {
    int level;             // 0: top level, 1: child of the last top-level item
    const char* text;      // item text, unique
    const char* editor;    // editor class name; nullptr for group items
    Requires requires_;
};

const std::vector<Feature>& features();

// The entry with exactly this text, or nullptr.
const Feature* findFeature(const std::string& text);

} // namespace app
