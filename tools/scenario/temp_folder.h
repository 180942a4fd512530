#pragma once
// A new, empty folder of our own under the system's temporary folder, on
// every platform (mkdtemp is POSIX only).

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

inline std::filesystem::path makeTempFolder(const std::string& prefix)
{
    static std::mt19937_64 random{std::random_device{}()};
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path folder = base / (prefix + std::to_string(random() % 1000000000000ULL));
        std::error_code error;
        if (std::filesystem::create_directory(folder, error)) // false when it exists already
            return folder;
        if (error)
            break;
    }
    throw std::runtime_error("cannot create a temporary folder under " + base.string());
}
