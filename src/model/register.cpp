/*
 * Lists the registers a console's options give it, and brings the image back to its start state.
 */
#include "model/register.h"

namespace model {

std::vector<Block> blocksFor(bool board, bool fms)
{
    std::vector<Block> blocks{baseBlock};
    if (board)
        blocks.push_back(boardBlock);
    if (fms)
        blocks.push_back(fmsBlock);
    return blocks;
}

std::vector<int> registerNumbers(bool board, bool fms)
{
    std::vector<int> numbers;
    // With board and FMS this gives 160 + 160 + 256 = 576 numbers, from 0x000 to 0x2FF with two
    // gaps.
    for (Block block : blocksFor(board, fms))
        for (int n = block.first; n <= block.last; ++n)
            numbers.push_back(n);
    return numbers;
}

Register::Register()
{
    reset();
}

void Register::reset()
{
    // The fms flag is not touched, yet all three blocks get "00" whatever the flags say.
    changed = false;
    filePath.clear();
    versionText = defaultVersionText;
    model8a = false;
    board = false;
    // The never-existing ranges keep their empty texts.
    for (int n : registerNumbers(true, true))
        registers_[n] = "00";
}

} // namespace model
