// What the history keeps of a send: the model as far as it is known (a board
// file is an 8a's, whatever the caller was told) and where a broken send stopped.

#include "link/transfer_records.h"
#include "link_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

using consolelink::LinkFailure;
using consolelink::RegisterValue;

// One row: whether the file is a board file, the model the caller gave, and the model the record
// must keep.
struct ModelCase {
    const char* name;
    bool board;
    std::optional<bool> given; // zarvo-cli's --model, the window's image
    std::optional<bool> kept;
};

// A board file makes the record an 8a's, with or without a given model; a plain file keeps the
// given model or stays unknown.
const ModelCase modelCases[] = {
    {"boardFileWithoutModelIs8a", true, std::nullopt, true},
    {"boardFileGiven8a", true, true, true},
    {"plainFileWithoutModelStaysUnknown", false, std::nullopt, std::nullopt},
    {"plainFileGiven4a", false, false, false},
    {"plainFileGiven8a", false, true, true},
};

// Lets googletest print a failing case by its name.
void PrintTo(const ModelCase& c, std::ostream* os)
{
    *os << c.name;
}

class SendRecordModel : public ::testing::TestWithParam<ModelCase> {};

TEST_P(SendRecordModel, isWhatTheSenderKnows)
{
    const ModelCase& c = GetParam();
    const std::vector<RegisterValue> registers = {{0x000, "3C"}, {0x001, "00"}};
    const model::HistoryRecord record =
        consolelink::sendRecord(LinkFailure(), registers, c.board, false, c.given, {}, platformPorts.paths[0]);
    EXPECT_EQ(record.model8a, c.kept);
    EXPECT_EQ(record.board, c.board);
    EXPECT_EQ(record.transfer, model::Transfer::Sent);
    // The record holds the port as the list shows it, not the path it was given.
    EXPECT_EQ(record.port, platformPorts.shown[0]);
}

INSTANTIATE_TEST_SUITE_P(Link, SendRecordModel, ::testing::ValuesIn(modelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SendRecord, brokenAtItsFirstRegisterKeepsRegister000)
{
    const std::vector<RegisterValue> registers = {{0x000, "3C"}, {0x001, "00"}};
    // The write failed on the command for register 000, the first one, so the record marks the
    // send broken there.
    const model::HistoryRecord record = consolelink::sendRecord(LinkFailure(LinkFailure::Kind::LineWrite, "P000 3C"),
                                                                registers, false, false, false, {}, "/dev/ttyS0");
    EXPECT_EQ(record.transfer, model::Transfer::SendBroken);
    EXPECT_EQ(record.brokenAt, 0);
    // The history's text for a broken send names the register where it stopped.
    EXPECT_EQ(model::transferText(record), "gesendet, abgebrochen bei Register 000");
}

} // namespace
