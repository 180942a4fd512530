#pragma once
// What the model has to tell the user, as a value: the caller shows it (a
// message box in the program, a line on stderr in the command-line tools), so
// the model knows nothing of windows and there is no process-wide receiver.

#include <string>
#include <vector>

namespace model {

enum class NoticeIcon { None, Warning };

struct Notice {
    std::string text;
    std::string title;
    NoticeIcon icon = NoticeIcon::None;
};

using Notices = std::vector<Notice>;

// A result and the notices for the user that came with it, in the order given.
template <class T>
struct Noticed {
    T value;
    Notices notices;
};

} // namespace model
