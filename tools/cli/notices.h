#pragma once
// The model's notices as zarvo-cli prints them: each text as a line on stderr.

#include "model/notice.h"

#include <iostream>

// Prints the result's notices; returns its value.
inline bool said(const model::Noticed<bool>& result)
{
    for (const model::Notice& notice : result.notices)
        std::cerr << notice.text << "\n";
    return result.value;
}
