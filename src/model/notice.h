#pragma once
// How the model layer reports to the user without knowing about windows: the
// program installs a sink that shows each notice as a message box.

#include <functional>
#include <string>

namespace model {

enum class NoticeIcon { None, Warning };

struct Notice {
    std::string text;
    std::string title;
    NoticeIcon icon = NoticeIcon::None;
};

using NoticeSink = std::function<void(const Notice&)>;

// Replaces the sink; returns the previous one. Without a sink notices are dropped.
NoticeSink setNoticeSink(NoticeSink sink);
void notify(const Notice& notice);

} // namespace model
