#pragma once
// What the model has to tell the user, as a value: what happened and how
// serious it is. The caller decides how it shows (a message box with its
// title and icon in the program, a line on stderr in the command-line tools),
// so the model knows nothing of windows and there is no process-wide receiver.

#include <string>
#include <vector>

namespace model {

enum class Severity {
    Error,     // refused or failed: bad input, a file that cannot be read or written
    Important, // done, but the user must know something before going on
    Fault,     // a conversion met a value it cannot hold: the program's own fault
};

struct Notice {
    std::string text; // German, for the user
    Severity severity = Severity::Error;
    std::string source{}; // Fault: the conversion that met it ("regHex2str8bit")
    bool operator==(const Notice&) const = default;
};

using Notices = std::vector<Notice>;

// A result and the notices for the user that came with it, in the order given.
template <class T>
struct Noticed {
    T value;
    Notices notices;
};

} // namespace model
