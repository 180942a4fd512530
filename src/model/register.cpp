#include "model/register.h"

namespace model {

Register::Register()
{
    reset();
}

void Register::reset()
{
    changed = false;
    filePath.clear();
    versionText = defaultVersionText;
    model8a = false;
    board = false;
    // The never-existing ranges keep their empty texts.
    for (Block block : {baseBlock, boardBlock, fmsBlock})
        for (int n = block.first; n <= block.last; ++n)
            registers_[n] = "00";
}

} // namespace model
