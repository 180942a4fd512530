#pragma once
// Editor classes by name: the feature editors of the catalogue and the
// single-register window; how the feature tree and the test scripts construct them.

#include "editors/catalog.h"

#include <string>

namespace app {

using editors::EditorFactory;

// nullptr when no editor of that class exists.
const EditorFactory* findEditor(const std::string& className);

} // namespace app
