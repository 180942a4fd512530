#pragma once
// Collects the model layer's notices for the duration of a test.

#include "model/notice.h"

#include <string>
#include <vector>

struct NoticeCapture {
    std::vector<model::Notice> notices;
    model::NoticeSink previous;
    NoticeCapture()
    {
        previous = model::setNoticeSink([this](const model::Notice& n) { notices.push_back(n); });
    }
    ~NoticeCapture() { model::setNoticeSink(previous); }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& n : notices)
            out.push_back(n.text);
        return out;
    }
};
