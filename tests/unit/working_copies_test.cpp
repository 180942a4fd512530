// The working copy that fields on one register share: a field that edits bits
// and a field that edits the value or the text see each other's changes, in
// either order, and write back what the last of them left.

#include "editors/working_copies.h"
#include "model/register.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int reg = 0x040;

// The register starts as the loaded text, edit works on the copy alone, and write must then leave
// written in the image and return changed.
struct Case {
    const char* name;
    const char* loaded;
    std::function<void(editors::WorkingCopies&)> edit;
    const char* written; // the register's text after write
    bool changed;        // what write returns
};

TEST(WorkingCopies, BitsValueAndTextShareOneCopy)
{
    using editors::WorkingCopies;
    const Case cases[] = {
        {"bits then value: the value replaces the bits", "31",
         [](WorkingCopies& w) {
             // The bits string lists bit 0 first, so index 7 is the top bit and 0x31 becomes 0xB1.
             w.bits(reg)[7] = '1';
             w.setValue(reg, 5);
         },
         "05", true},
        {"bits then a whole text: the text replaces the bits", "31",
         [](WorkingCopies& w) {
             w.bits(reg)[7] = '1';
             w.text(reg) = "7F";
         },
         "7F", true},
        {"bits then one character: the text shows the bits, the set bit and the foreign bit 0 survive", "31",
         [](WorkingCopies& w) {
             w.bits(reg)[7] = '1';
             EXPECT_EQ(w.text(reg), "B1");
             EXPECT_EQ(w.value(reg), 0xB1);
             w.text(reg)[0] = 'C';
         },
         "C1", true},
        {"value then bits: the bits start from the value", "31",
         [](WorkingCopies& w) {
             w.setValue(reg, 5);
             // 5 is binary 101, so with bit 0 first it reads 10100000. Setting index 7 then adds
             // 0x80, for 0x85.
             EXPECT_EQ(w.bits(reg), "10100000");
             w.bits(reg)[7] = '1';
         },
         "85", true},
        {"text then bits: the bits start from the text, the foreign bit 0 survives", "31",
         [](WorkingCopies& w) {
             w.text(reg)[0] = '0';
             w.bits(reg)[7] = '1';
         },
         "81", true},
        {"bits, text, bits: the second bit edit starts from the text", "31",
         [](WorkingCopies& w) {
             w.bits(reg)[7] = '1';
             // The text is B1 after the first edit. Its low digit set to 0 gives B0, and index 6
             // then adds 0x40, for F0.
             w.text(reg)[1] = '0';
             w.bits(reg)[6] = '1';
         },
         "F0", true},
        {"bits read only: nothing written", "31", [](WorkingCopies& w) { EXPECT_EQ(w.bits(reg), "10001100"); }, "31",
         false},
        {"bits set back as loaded: nothing written", "31",
         [](WorkingCopies& w) {
             // Setting the bit and clearing it again leaves the copy equal to the load, so write
             // reports no change and 31 stays.
             w.bits(reg)[7] = '1';
             w.bits(reg)[7] = '0';
         },
         "31", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::Register image;
        image.setReg(reg, c.loaded);
        WorkingCopies work(image);
        c.edit(work);
        // Edits must stay in the working copy; only write may reach the image.
        EXPECT_EQ(image.reg(reg), c.loaded) << "the image changed before write";
        EXPECT_EQ(work.write(reg), c.changed);
        EXPECT_EQ(image.reg(reg), c.written);
    }
}

} // namespace
