// zarvo-cli's manual page against its command table: every command the table
// dispatches has a form in the page's SYNOPSIS and the reverse, and each
// command's options are the same in both.

#include "commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

// Each form of the SYNOPSIS: the command's words after "zarvo-cli", and the options written in it.
std::map<std::string, std::set<std::string>> synopsisForms(const std::string& page)
{
    std::map<std::string, std::set<std::string>> forms;
    std::istringstream in(std::regex_replace(page, std::regex(R"(\\-)"), "-"));
    bool inSynopsis = false;
    std::string name;
    const std::regex option("-{1,2}[a-z][a-z-]*");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".SH", 0) == 0) {
            inSynopsis = line == ".SH SYNOPSIS";
            continue;
        }
        if (!inSynopsis || line == ".br")
            continue;
        if (line.rfind(".B zarvo-cli ", 0) == 0) {
            name = line.substr(std::string(".B zarvo-cli ").size());
            forms[name];
            continue;
        }
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            word = std::regex_replace(word, std::regex(R"([\[\]"|])"), "");
            if (std::regex_match(word, option) && !name.empty())
                forms[name].insert(word);
        }
    }
    return forms;
}

TEST(CommandTable, isTheManualPagesSynopsis)
{
    std::ifstream file(ZARVO_CLI_MANUAL);
    ASSERT_TRUE(file) << ZARVO_CLI_MANUAL;
    std::stringstream page;
    page << file.rdbuf();
    const std::map<std::string, std::set<std::string>> manual = synopsisForms(page.str());

    std::set<std::string> tableNames, manualNames;
    std::map<std::string, std::set<std::string>> manualOptions; // by the command's first word
    for (const cli::Command& command : cli::commands())
        tableNames.insert(command.name);
    for (const auto& [name, options] : manual) {
        manualNames.insert(name);
        manualOptions[name.substr(0, name.find(' '))].insert(options.begin(), options.end());
    }
    EXPECT_EQ(tableNames, manualNames);
    for (const auto& [word, options] : manualOptions) {
        const std::vector<std::string> taken = cli::optionsOf(word);
        EXPECT_EQ(std::set<std::string>(taken.begin(), taken.end()), options) << word;
    }
}

} // namespace
