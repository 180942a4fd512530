// Every notice the model gives, from its real producer, as the box the user
// has always seen: text, title and icon.

#include "editors/notice_messages.h"
#include "model/codecs.h"
#include "model/config_file.h"
#include "model/register.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One producer call and the boxes its notices must become, in order; an empty list means no box at
// all.
struct Case {
    const char* what;
    std::function<model::Notices()> produce;
    std::vector<ui::Message> boxes;
};

// Only the notices from applying the bytes to a fresh register matter here; the image itself is
// dropped.
model::Notices fromFile(const std::string& bytes)
{
    model::Register image;
    return model::applyConfig(image, bytes).notices;
}

TEST(NoticeMessages, eachProducersNoticeAsTheBoxUsersKnow)
{
    using ui::Buttons;
    using ui::Icon;
    // A file written from an image with the FMS option set; reading it back raises the FMS
    // warning.
    const std::string fmsFile = [] {
        model::Register image;
        image.fms = true;
        return model::formatConfig(image);
    }();
    // A producer may give more than one notice: the register text that is too long gives two
    // boxes, in this order.
    const Case cases[] = {
        {"register text too long",
         [] { return model::regHex2str8bit("100").notices; },
         {{"hexString war länger als 2 Stellen!!", "Fehler in regHex2str8bit", Icon::None, Buttons::Ok},
          {"Fehler bei Erstellung von str8bit", "Fehler in regHex2str8bit", Icon::None, Buttons::Ok}}},
        {"bit string too short",
         [] { return model::str8bit2regHex("11").notices; },
         {{"Kein str8bit erhalten!", "Fehler in str8bit2regHex", Icon::None, Buttons::Ok}}},
        {"decimal too high",
         [] {
             // Both decimal cases use the same field description, so only the text decides between
             // too high and no number.
             return model::decimalText2reg("5", {1, 2, 195, 2}).notices;
         },
         {{"Ein eingegebener Wert ist zu hoch.", "Fehler", Icon::Warning, Buttons::Ok}}},
        {"no decimal",
         [] {
             return model::decimalText2reg("1,5x", {1, 2, 195, 2}).notices;
         },
         {{"Bitte geben Sie eine Dezimalzahl ein!", "Fehler", Icon::Warning, Buttons::Ok}}},
        {"file unreadable",
         [] { return fromFile("kaputt"); },
         {{"Datei konnte nicht gelesen werden.", "Fehler", Icon::Warning, Buttons::Ok}}},
        {"file with the FMS option",
         [&] { return fromFile(fmsFile); },
         {{"Datei darf nur auf Zarvo BOS 4a/8a mit Option FMS aufgespielt werden.", "Wichtiger Hinweis!", Icon::Warning,
           Buttons::Ok}}},
        {"file not written",
         [] { return model::writeConfigFile(model::Register(), "/nonexistent-folder/a.rkx4a8a").notices; },
         {{"Datei konnte nicht gespeichert werden.", "Fehler", Icon::Warning, Buttons::Ok}}},
        {"file read and applied", [] { return fromFile(model::formatConfig(model::Register())); }, {}},
    };
    // Each notice goes through noticeMessage; the count is asserted first so that the index below
    // stays inside both lists.
    for (const Case& c : cases) {
        std::vector<ui::Message> shown;
        for (const model::Notice& notice : c.produce())
            shown.push_back(editors::noticeMessage(notice));
        ASSERT_EQ(shown.size(), c.boxes.size()) << c.what;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].text, c.boxes[i].text) << c.what;
            EXPECT_EQ(shown[i].title, c.boxes[i].title) << c.what;
            EXPECT_EQ(shown[i].icon, c.boxes[i].icon) << c.what;
            EXPECT_EQ(shown[i].buttons, c.boxes[i].buttons) << c.what;
        }
    }
}

} // namespace
