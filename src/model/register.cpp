#include "model/register.h"

#include "model/config_file.h"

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

bool Register::writeFile()
{
    return writeConfigFile(*this, filePath);
}

bool Register::readFile()
{
    return readConfigFile(*this, filePath);
}

} // namespace model
