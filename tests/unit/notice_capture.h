#pragma once
// Collects the notices of the model's results that a test takes through it.

#include "model/notice.h"

#include <string>
#include <vector>

struct NoticeCapture {
    std::vector<model::Notice> notices;
    // The result's value; its notices are kept, in order.
    template <class T>
    T take(model::Noticed<T> result)
    {
        notices.insert(notices.end(), result.notices.begin(), result.notices.end());
        return std::move(result.value);
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& n : notices)
            out.push_back(n.text);
        return out;
    }
};
